/*
 * Lays out the printed plan as a list of sheet blocks: title and summary, the page chart, then one
 * block per question. sheetsOf then splits those blocks into sheets at the bottom margin. Columns
 * sit at fixed twip positions across the page. Every question block points at one shared copy of
 * the table headings, so a sheet that continues the table can repeat them. Blocks are measured
 * with the printer, which changes its font, and sheets puts the font back afterwards.
 */
#include "plan/PlanSheets.h"

#include "content/Questionnaire.h"
#include "plan/PlanFormat.h"
#include "plan/SheetBlocks.h"
#include "widgets/Printer.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace brevant {

namespace {

using namespace sheet_blocks;

// The table's columns, in twips from the left margin.
constexpr int kWidth = kPageWidth;
// The rank ends at 450 twips, the question at 6900 and the score figures at 8300, and the gain
// runs to the right margin. The detail lines indent to the question column.
constexpr int kRankRight = 450;
constexpr int kQuestionRight = 6900;
constexpr int kFiguresRight = 8300;
constexpr int kDetailLeft = kRankRight;
// Room between questions, and the height of each bar of the chart.
constexpr int kItemGap = 180;
// The chart's height is this times the number of pages: four pages make a chart 1920 twips high.
constexpr int kBarRow = 480;

SheetBlock tableHeadings(Printer& printer)
{
    SheetBlock block =
        rows(printer,
             {{{kBold, 0, kRankRight, QStringLiteral("#")},
               {kBold, kRankRight, kQuestionRight, QStringLiteral("Question")},
               {kBold, kQuestionRight, kFiguresRight, QStringLiteral("Score"), Alignment::Right},
               {kBold, kFiguresRight, kWidth, QStringLiteral("To gain"), Alignment::Right}}},
             kGap / 2);
    // Keeps the headings on the same sheet as the first question after them.
    block.keepWithNext = true;
    return block;
}

std::vector<SheetBlock> planBlocks(Printer& printer, const ImprovementPlan& plan, const QLocale& locale)
{
    std::vector<SheetBlock> blocks;
    blocks.push_back(rows(printer,
                          {{{kHeading, 0, kWidth, QStringLiteral("Improvement Plan")}},
                           {{kBody, 0, kWidth, planSummary(plan, locale)}}},
                          kGap * 2));
    blocks.push_back(heading(printer, kSubheading, QStringLiteral("Score by Page")));
    SheetBlock chart;
    chart.chart = pageChart(plan.pages);
    chart.height = kBarRow * static_cast<int>(plan.pages.size());
    chart.gapAfter = kGap * 3;
    blocks.push_back(std::move(chart));

    // One shared copy serves every question block, for repeating at the top of a sheet that
    // continues the table.
    const auto headings = std::make_shared<const SheetBlock>(tableHeadings(printer));
    const QStringList advice = planAdvice(plan);
    for (size_t i = 0; i < plan.items.size(); ++i) {
        const PlanItem& item = plan.items[i];
        const QuestionScore& question = item.question;
        // True at the first strength of a run: either the plan starts with a strength, or the item
        // before it has points to gain. That strength opens the strengths section.
        const bool firstStrength = item.isStrength() && (i == 0 || !plan.items[i - 1].isStrength());
        // The gain section opens only when the plan starts with a question that has points to
        // gain. When the first item is a strength, only the strengths heading is printed.
        if (i == 0 && !item.isStrength()) {
            blocks.push_back(
                heading(printer, kSubheading, QStringLiteral("Questions, Most Points to Gain First")));
            blocks.push_back(tableHeadings(printer));
        }
        if (firstStrength) {
            blocks.push_back(
                heading(printer, kSubheading, QStringLiteral("Strengths: Questions at Full Marks")));
            blocks.push_back(tableHeadings(printer));
        }
        // The first line of each question: the rank, the key and title in bold, the score against
        // the possible points, and the gain as "+N", which is blank for a strength.
        std::vector<std::vector<SheetText>> lines{
            {{kBody, 0, kRankRight, QString::number(i + 1)},
             {kBold, kRankRight, kQuestionRight, question.key + QStringLiteral("  ") + question.title},
             {kBody, kQuestionRight, kFiguresRight,
              barFigures({QString(), question.scored, question.possible}), Alignment::Right},
             {kBold, kFiguresRight, kWidth,
              item.isStrength() ? QString() : QStringLiteral("+%1").arg(item.gain), Alignment::Right}}};
        // Only questions with points to gain get the topic, how-to-gain and advice lines. A
        // strength stays one line, followed by half a gap.
        if (!item.isStrength()) {
            lines.push_back(
                {{kItalic, kDetailLeft, kWidth, question.pageTitle + QStringLiteral(": ") + question.topic}});
            lines.push_back({{kBody, kDetailLeft, kWidth, QStringLiteral("To gain: ") + howToGain(item)}});
            // planAdvice gives one entry per item in the plan's order, so index i belongs to this
            // item.
            lines.push_back({{kBody, kDetailLeft, kWidth,
                              QStringLiteral("What to do: ") + advice.at(static_cast<qsizetype>(i))}});
        }
        SheetBlock block = rows(printer, lines, item.isStrength() ? kGap / 2 : kItemGap);
        block.headings = headings;
        blocks.push_back(std::move(block));
    }
    return blocks;
}

} // namespace

PlanSheets::PlanSheets(std::function<ImprovementPlan()> plan, std::function<QLocale()> locale)
    : m_plan(std::move(plan)), m_locale(std::move(locale))
{
}

QString PlanSheets::title() const
{
    return QStringLiteral("Improvement Plan");
}

std::vector<std::function<void(Printer&)>> PlanSheets::sheets(Printer& printer, int bottom) const
{
    // Measuring rows sets fonts on the printer. The saved font is restored so that whatever prints
    // next starts as before.
    const FontSpec saved = printer.font();
    std::vector<SheetBlock> blocks = planBlocks(printer, m_plan(), m_locale());
    printer.setFont(saved);
    return sheetsOf(std::move(blocks), bottom);
}

} // namespace brevant
