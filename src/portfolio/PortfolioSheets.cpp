/*
 * Lays the portfolio out for printing as one flat list of sheet blocks, and sheetsOf cuts that
 * list into sheets at bottom. The sections are added in this order: the summary with its ranked
 * table and undated notes, a trend chart per site, the heat map in parts, then the question table.
 * Each table's heading block is shared by pointer with all of that table's rows. trendChart and
 * questionHeatMap are also used by the dialog's results.
 */
#include "portfolio/PortfolioSheets.h"

#include "content/Questionnaire.h"
#include "plan/PlainText.h"
#include "plan/Scorecard.h"
#include "plan/SheetBlocks.h"
#include "portfolio/PortfolioFormat.h"
#include "widgets/Printer.h"

#include <QDir>

#include <algorithm>
#include <memory>

namespace brevant {

namespace {

using namespace sheet_blocks;

// The columns of the tables, in twips from the left margin.
constexpr int kWidth = kPageWidth;
// These are the right edges of the sites table's columns, and the last column runs to kWidth. The
// question table's advice lines are indented by kRankRight.
constexpr int kRankRight = 450;
constexpr int kSiteRight = 5200;
constexpr int kLatestRight = 6600;
constexpr int kPercentRight = 7500;
constexpr int kChangeRight = 8300;
// These are the right edges of the question table's first three columns. "Sites below" runs from
// kGainRight to kWidth.
constexpr int kQuestionRight = 6300;
constexpr int kPossibleRight = 7300;
constexpr int kGainRight = 8200;
// The height of a bar of a trend chart, of a row of the heat map and of its column headings.
constexpr int kBarRow = 360;
// A heat map part is kHeatHeader tall plus kHeatRow per site row.
constexpr int kHeatRow = 270;
constexpr int kHeatHeader = 300;

// The heading row is marked to stay with the block after it.
SheetBlock tableHeadings(Printer& printer, const std::vector<SheetText>& texts)
{
    SheetBlock block = rows(printer, {texts}, kGap / 2);
    block.keepWithNext = true;
    return block;
}

// The title and summary are always added. The sites table is added only when there are sites, and
// the notes section only when some dates did not read.
void addSummary(std::vector<SheetBlock>& blocks, Printer& printer, const Portfolio& portfolio,
                const QLocale& locale)
{
    blocks.push_back(rows(printer,
                          {{{kHeading, 0, kWidth, QStringLiteral("Portfolio of Sites")}},
                           {{kBody, 0, kWidth, portfolioSummary(portfolio)}}},
                          kGap * 2));
    if (portfolio.sites.empty())
        return;
    blocks.push_back(heading(printer, kSubheading, QStringLiteral("Sites, Highest Latest Total First")));
    // The heading block is pushed once and also shared with every row through row.headings.
    const auto headings = std::make_shared<const SheetBlock>(tableHeadings(
        printer, {{kBold, 0, kRankRight, QStringLiteral("#")},
                  {kBold, kRankRight, kSiteRight, QStringLiteral("Site")},
                  {kBold, kSiteRight, kLatestRight, QStringLiteral("Latest"), Alignment::Right},
                  {kBold, kLatestRight, kPercentRight, QStringLiteral("Share"), Alignment::Right},
                  {kBold, kPercentRight, kChangeRight, QStringLiteral("Change"), Alignment::Right},
                  {kBold, kChangeRight, kWidth, QStringLiteral("Assessed"), Alignment::Right}}));
    blocks.push_back(*headings);
    int rank = 0;
    for (const SiteHistory* site : portfolio.ranked()) {
        const AssessmentRecord& newest = site->newest();
        const auto change = site->change();
        SheetBlock row = rows(
            printer,
            {{{kBody, 0, kRankRight, QString::number(++rank)},
              {kBold, kRankRight, kSiteRight, site->site},
              {kBody, kSiteRight, kLatestRight, barFigures({QString(), newest.total, newest.possible}),
               Alignment::Right},
              {kBody, kLatestRight, kPercentRight, percentText(newest.total, newest.possible, locale),
               Alignment::Right},
              {kBody, kPercentRight, kChangeRight,
               change ? plain_text::signedNumber(*change) : QStringLiteral("-"), Alignment::Right},
              {kBody, kChangeRight, kWidth, QString::number(site->assessments.size()), Alignment::Right}}},
            kGap / 3);
        row.headings = headings;
        blocks.push_back(std::move(row));
    }
    // Sites is not empty here, so the last block is a row or the heading. It gets the wider gap
    // before the next section.
    blocks.back().gapAfter = kGap * 3;
    const QStringList notes = undatedNotes(portfolio);
    if (notes.isEmpty())
        return;
    blocks.push_back(heading(printer, kSubheading, QStringLiteral("Dates That Did Not Read")));
    blocks.push_back(rows(printer, {{{kItalic, 0, kWidth,
                                      QStringLiteral("These assessments come last in their site's trend, "
                                                     "by file name.")}}}));
    for (const QString& note : notes)
        blocks.push_back(rows(printer, {{{kBody, 0, kWidth, note}}}, kGap / 3));
    // The list of notes is not empty, so the last block is a note.
    blocks.back().gapAfter = kGap * 3;
}

void addTrends(std::vector<SheetBlock>& blocks, Printer& printer, const Portfolio& portfolio)
{
    // The subheading is added only before the first site, so with no sites this section adds
    // nothing.
    bool first = true;
    for (const SiteHistory* site : portfolio.ranked()) {
        if (first)
            blocks.push_back(heading(printer, kSubheading, QStringLiteral("Trend of Each Site")));
        first = false;
        SheetBlock name = rows(printer, {{{kBold, 0, kWidth, site->site}}}, kGap / 2);
        name.keepWithNext = true;
        blocks.push_back(std::move(name));
        SheetBlock chart;
        chart.chart = trendChart(*site);
        // There is one bar row per assessment: three assessments give 3 × 360 = 1080 twips.
        chart.height = kBarRow * static_cast<int>(site->assessments.size());
        chart.gapAfter = kGap * 2;
        blocks.push_back(std::move(chart));
    }
}

// The heat map, cut into parts under headings of their own that each fill a sheet down to
// bottom; the first part leaves room for the heading and the scale above it.
void addHeatMap(std::vector<SheetBlock>& blocks, Printer& printer, const Portfolio& portfolio, int bottom)
{
    if (portfolio.sites.empty())
        return;
    // start marks where this section begins, so the blocks above the first part can be measured.
    const size_t start = blocks.size();
    blocks.push_back(heading(printer, kSubheading,
                             QStringLiteral("Questions by Site: Share of Possible Points, in Percent")));
    blocks.push_back(rows(printer, {{{kItalic, 0, kWidth,
                                      QStringLiteral("Each site's newest assessment. Dark cells are the "
                                                     "questions a site scores least on; the scale runs from "
                                                     "0 (dark violet) to 100 (yellow).")}}}));
    blocks.back().keepWithNext = true;
    SheetBlock scale;
    // The scale is one row labelled "Scale" with eleven unlabelled cells scoring 0, 10, … 100 out
    // of 100.
    scale.heatMap = HeatMap{{QStringLiteral("Scale")}, {}, {}};
    for (int share = 0; share <= 100; share += 10) {
        scale.heatMap->columns << QString();
        scale.heatMap->cells.push_back({share, 100});
    }
    scale.height = kHeatRow;
    scale.gapAfter = kGap * 2;
    scale.keepWithNext = true;
    blocks.push_back(std::move(scale));
    // The rows here follow the order of portfolio.sites, not the ranking.
    std::vector<const SiteHistory*> sites;
    for (const SiteHistory& site : portfolio.sites)
        sites.push_back(&site);
    const HeatMap map = questionHeatMap(portfolio, sites);
    // above is the height and gaps of the heading, the note and the scale, which the first part
    // must fit under.
    int above = 0;
    for (size_t i = start; i < blocks.size(); ++i)
        above += blocks[i].height + blocks[i].gapAfter;
    // This gives the site rows that fit under one column heading, at least 1 so the loop always
    // advances. A height of 13000 gives (13000 − 300) / 270 = 47 rows.
    const auto rowsIn = [](int height) { return std::max<qsizetype>(1, (height - kHeatHeader) / kHeatRow); };
    for (qsizetype first = 0; first < map.rows.size();) {
        SheetBlock part;
        // Each part fills the sheet down to bottom less an inch. The first part also leaves room
        // for the blocks counted in above.
        const qsizetype rows = rowsIn(bottom - kInch - (first == 0 ? above : 0));
        part.heatMap = map.rowsFrom(first, rows);
        first += rows;
        // The height follows the rows the part actually got, since the last part may be shorter
        // than rows.
        part.height = kHeatHeader + kHeatRow * static_cast<int>(part.heatMap->rows.size());
        blocks.push_back(std::move(part));
    }
    blocks.back().gapAfter = kGap * 3;
}

void addQuestions(std::vector<SheetBlock>& blocks, Printer& printer, const Portfolio& portfolio,
                  const QuestionCatalogue& catalogue)
{
    if (portfolio.questions.empty())
        return;
    blocks.push_back(
        heading(printer, kSubheading, QStringLiteral("Across the Company: Most Points to Gain First")));
    const auto headings = std::make_shared<const SheetBlock>(tableHeadings(
        printer, {{kBold, 0, kQuestionRight, QStringLiteral("Question")},
                  {kBold, kQuestionRight, kPossibleRight, QStringLiteral("Possible"), Alignment::Right},
                  {kBold, kPossibleRight, kGainRight, QStringLiteral("Gain"), Alignment::Right},
                  {kBold, kGainRight, kWidth, QStringLiteral("Sites below"), Alignment::Right}}));
    blocks.push_back(*headings);
    const QString sites = QString::number(portfolio.sites.size());
    for (const QuestionGain& question : portfolio.questions) {
        const QuestionInfo* info = catalogue.question(question.key);
        // The first line holds the question's own columns. A catalogued question adds two lines
        // indented to kRankRight: its page and topic, then its advice.
        std::vector<std::vector<SheetText>> lines{
            {{kBold, 0, kQuestionRight,
              question.key + QStringLiteral("  ") + (info ? info->title : QString())},
             {kBody, kQuestionRight, kPossibleRight, QString::number(question.possible), Alignment::Right},
             {kBold, kPossibleRight, kGainRight, QString::number(question.gain), Alignment::Right},
             {kBody, kGainRight, kWidth, QStringLiteral("%1 of %2").arg(question.sites).arg(sites),
              Alignment::Right}}};
        if (info) {
            lines.push_back(
                {{kItalic, kRankRight, kWidth, info->pageTitle + QStringLiteral(": ") + info->topic}});
            lines.push_back({{kBody, kRankRight, kWidth, QStringLiteral("What to do: ") + info->whatToDo}});
        }
        SheetBlock row = rows(printer, lines, kGap * 3 / 2);
        row.headings = headings;
        blocks.push_back(std::move(row));
    }
}

} // namespace

BarChart trendChart(const SiteHistory& site)
{
    BarChart chart;
    for (const DatedAssessment& each : site.assessments) {
        // An undated assessment is labelled by the last part of its file's path, e.g. "a.brv
        // (undated)".
        const QString label = each.date ? isoDate(each)
                                        : QDir::fromNativeSeparators(each.record.file).section(u'/', -1) +
                                              QStringLiteral(" (undated)");
        chart.bars.push_back({label, each.record.total, each.record.possible});
    }
    return chart;
}

HeatMap questionHeatMap(const Portfolio& portfolio, const std::vector<const SiteHistory*>& sites)
{
    HeatMap map;
    if (portfolio.sites.empty())
        return map;
    // The columns come from the first site's newest assessment. A site with fewer questions gets
    // empty cells at the end of its row, and extra questions are left out.
    for (const PointsOf& question : portfolio.sites.front().newest().questions)
        map.columns << question.key;
    for (const SiteHistory* site : sites) {
        map.rows << site->site;
        const std::vector<PointsOf>& questions = site->newest().questions;
        for (qsizetype column = 0; column < map.columns.size(); ++column) {
            const auto i = static_cast<size_t>(column);
            // cells is filled row by row, one cell per column for each site, so it holds the sites
            // times the columns.
            map.cells.push_back(i < questions.size()
                                    ? HeatMap::Cell{questions[i].points, questions[i].possible}
                                    : HeatMap::Cell{});
        }
    }
    return map;
}

PortfolioSheets::PortfolioSheets(const Portfolio& portfolio, const QuestionCatalogue& catalogue,
                                 QLocale locale)
    : m_portfolio(portfolio), m_catalogue(catalogue), m_locale(std::move(locale))
{
}

QString PortfolioSheets::title() const
{
    return QStringLiteral("Portfolio of Sites");
}

std::vector<std::function<void(Printer&)>> PortfolioSheets::sheets(Printer& printer, int bottom) const
{
    // The block builders are given the printer and may change its font, so the font is restored
    // before the sheets are made.
    const FontSpec saved = printer.font();
    std::vector<SheetBlock> blocks;
    addSummary(blocks, printer, m_portfolio, m_locale);
    addTrends(blocks, printer, m_portfolio);
    addHeatMap(blocks, printer, m_portfolio, bottom);
    addQuestions(blocks, printer, m_portfolio, m_catalogue);
    printer.setFont(saved);
    // sheetsOf cuts the blocks into sheets that end at bottom.
    return sheetsOf(std::move(blocks), bottom);
}

} // namespace brevant
