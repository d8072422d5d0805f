/*
 * Lays a comparison out on printed sheets. sheets() fetches the comparison and the after side's
 * name when it is called, not at construction, so the printout matches the answers at print time.
 * It builds a heading block with the title and summary, then the blocks of each table from
 * comparisonTables. sheetsOf splits all the blocks into sheets that end at bottom.
 */
#include "plan/ComparisonSheets.h"

#include "plan/ComparisonFormat.h"
#include "plan/ComparisonResults.h"
#include "plan/SheetBlocks.h"
#include "widgets/Printer.h"

namespace brevant {

namespace {

using namespace sheet_blocks;

// The columns of scores: room for a file's name of some twenty letters above them.
constexpr int kFigureWidth = 1500;

} // namespace

ComparisonSheets::ComparisonSheets(std::function<ScoreComparison()> comparison, QString before,
                                   std::function<QString()> after)
    : m_comparison(std::move(comparison)), m_before(std::move(before)), m_after(std::move(after))
{
}

QString ComparisonSheets::title() const
{
    return QStringLiteral("Comparison with %1").arg(m_before);
}

std::vector<std::function<void(Printer&)>> ComparisonSheets::sheets(Printer& printer, int bottom) const
{
    const ScoreComparison comparison = m_comparison();
    const QString after = m_after();
    // Whatever font the block builders leave set on the printer is put back before the sheets are
    // returned.
    const FontSpec saved = printer.font();
    std::vector<SheetBlock> blocks;
    blocks.push_back(rows(
        printer,
        {{{kHeading, 0, 0, QStringLiteral("Comparison of %1 (before) with %2 (after)").arg(m_before, after)}},
         {{kBody, 0, 0, comparisonSummary(comparison, m_before, after)}}},
        kGap * 2));
    for (const ResultsTable& table : comparisonTables(comparison, m_before, after)) {
        // kFigureWidth sets the width of each score column, so that a side's name fits above its
        // figures.
        std::vector<SheetBlock> tableRows = tableBlocks(printer, table, kFigureWidth);
        blocks.insert(blocks.end(), std::make_move_iterator(tableRows.begin()),
                      std::make_move_iterator(tableRows.end()));
    }
    printer.setFont(saved);
    // Blocks go in order: the heading first, then the questions table, then the pages table.
    return sheetsOf(std::move(blocks), bottom);
}

} // namespace brevant
