#include "plan/PlanSheets.h"

#include "content/Questionnaire.h"
#include "plan/PlanFormat.h"
#include "widgets/Printer.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace brevant {

namespace {

// Everything sits an inch in from the left and top edges, as on the pages of the record, and
// is as wide as a page. The table's columns, in twips from the left margin.
constexpr int kInch = 1440;
constexpr int kWidth = kPageWidth;
constexpr int kRankRight = 450;
constexpr int kQuestionRight = 6900;
constexpr int kFiguresRight = 8300;
constexpr int kDetailLeft = kRankRight;
// Room between blocks, and the height of each bar of the chart.
constexpr int kGap = 120;
constexpr int kItemGap = 180;
constexpr int kBarRow = 480;

const FontSpec kBody{QStringLiteral("MS Sans Serif"), 8.25, false, false};
const FontSpec kBold{QStringLiteral("MS Sans Serif"), 8.25, true, false};
const FontSpec kItalic{QStringLiteral("MS Sans Serif"), 8.25, false, true};
const FontSpec kSubheading{QStringLiteral("MS Sans Serif"), 10.5, true, false};
const FontSpec kHeading{QStringLiteral("MS Sans Serif"), 13.5, true, false};

// One text of a block: its font, its box across (twips from the left margin), its alignment.
struct Text {
    FontSpec font;
    int left = 0;
    int right = kWidth;
    QString text;
    Alignment alignment = Alignment::Left;
    int top = 0;    // below the block's top, and
    int height = 0; // measured, both set by the layout
};

// A part of a sheet that is never split: texts in rows, or the chart.
struct Block {
    std::vector<Text> texts;
    std::optional<BarChart> chart;
    int height = 0;
    int gapAfter = kGap;
    bool tableRow = false;     // repeats the table's headings above it at the top of a sheet
    bool keepWithNext = false; // a heading: never the last block of a sheet
};

int measured(Printer& printer, const Text& text)
{
    printer.setFont(text.font);
    return textHeightInTwips(printer, text.right - text.left, text.text);
}

// A block of rows, each row one or more texts side by side, each row as high as its tallest.
Block rows(Printer& printer, const std::vector<std::vector<Text>>& rows, int gapAfter = kGap)
{
    Block block;
    block.gapAfter = gapAfter;
    for (const std::vector<Text>& row : rows) {
        int height = 0;
        for (Text text : row) {
            text.top = block.height;
            text.height = measured(printer, text);
            height = std::max(height, text.height);
            block.texts.push_back(std::move(text));
        }
        block.height += height;
    }
    return block;
}

Block tableHeadings(Printer& printer)
{
    Block block = rows(printer,
                       {{{kBold, 0, kRankRight, QStringLiteral("#")},
                         {kBold, kRankRight, kQuestionRight, QStringLiteral("Question")},
                         {kBold, kQuestionRight, kFiguresRight, QStringLiteral("Score"), Alignment::Right},
                         {kBold, kFiguresRight, kWidth, QStringLiteral("To gain"), Alignment::Right}}},
                       kGap / 2);
    block.keepWithNext = true;
    return block;
}

// A heading that stays with what follows it.
Block heading(Printer& printer, const FontSpec& font, const QString& text, int gapAfter = kGap)
{
    Block block = rows(printer, {{{font, 0, kWidth, text}}}, gapAfter);
    block.keepWithNext = true;
    return block;
}

void draw(Printer& printer, const Block& block, int top)
{
    for (const Text& text : block.texts) {
        printer.setFont(text.font);
        const int textTop = top + text.top;
        (void)printer.drawText(
            deviceRect(printer, kInch + text.left, textTop, kInch + text.right, textTop + text.height),
            text.text, text.alignment);
    }
    if (block.chart) {
        printer.setFont(kBody);
        (void)printer.drawBarChart(deviceRect(printer, kInch, top, kInch + kWidth, top + block.height),
                                   *block.chart);
    }
}

std::vector<Block> planBlocks(Printer& printer, const ImprovementPlan& plan, const QLocale& locale)
{
    std::vector<Block> blocks;
    blocks.push_back(rows(printer,
                          {{{kHeading, 0, kWidth, QStringLiteral("Improvement Plan")}},
                           {{kBody, 0, kWidth, planSummary(plan, locale)}}},
                          kGap * 2));
    blocks.push_back(heading(printer, kSubheading, QStringLiteral("Score by Page")));
    Block chart;
    chart.chart = pageChart(plan.pages);
    chart.height = kBarRow * static_cast<int>(plan.pages.size());
    chart.gapAfter = kGap * 3;
    blocks.push_back(std::move(chart));

    const QStringList advice = planAdvice(plan);
    for (size_t i = 0; i < plan.items.size(); ++i) {
        const PlanItem& item = plan.items[i];
        const QuestionScore& question = item.question;
        const bool firstStrength = item.isStrength() && (i == 0 || !plan.items[i - 1].isStrength());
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
        std::vector<std::vector<Text>> lines{
            {{kBody, 0, kRankRight, QString::number(i + 1)},
             {kBold, kRankRight, kQuestionRight, question.key + QStringLiteral("  ") + question.title},
             {kBody, kQuestionRight, kFiguresRight,
              barFigures({QString(), question.scored, question.possible}), Alignment::Right},
             {kBold, kFiguresRight, kWidth,
              item.isStrength() ? QString() : QStringLiteral("+%1").arg(item.gain), Alignment::Right}}};
        if (!item.isStrength()) {
            lines.push_back(
                {{kItalic, kDetailLeft, kWidth, question.pageTitle + QStringLiteral(": ") + question.topic}});
            lines.push_back({{kBody, kDetailLeft, kWidth, QStringLiteral("To gain: ") + howToGain(item)}});
            lines.push_back({{kBody, kDetailLeft, kWidth,
                              QStringLiteral("What to do: ") + advice.at(static_cast<qsizetype>(i))}});
        }
        Block block = rows(printer, lines, item.isStrength() ? kGap / 2 : kItemGap);
        block.tableRow = true;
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
    const FontSpec saved = printer.font();
    const std::vector<Block> blocks = planBlocks(printer, m_plan(), m_locale());
    const Block headings = tableHeadings(printer);
    printer.setFont(saved);

    // Blocks fill a sheet from the top margin down; one that would reach below bottom, it or
    // the headings with what they head, starts the next sheet, unless it is first on its sheet.
    const auto needed = [&](size_t i) {
        int height = blocks[i].height;
        for (; blocks[i].keepWithNext && i + 1 < blocks.size(); ++i)
            height += blocks[i].gapAfter + blocks[i + 1].height;
        return height;
    };
    using Placed = std::vector<std::pair<int, Block>>;
    auto placed = std::make_shared<std::vector<Placed>>(1);
    int top = kInch;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block& block = blocks[i];
        if (top > kInch && top + needed(i) > bottom) {
            placed->emplace_back();
            top = kInch;
            if (block.tableRow) {
                placed->back().emplace_back(top, headings);
                top += headings.height + headings.gapAfter;
            }
        }
        placed->back().emplace_back(top, block);
        top += block.height + block.gapAfter;
    }

    std::vector<std::function<void(Printer&)>> sheets;
    for (size_t k = 0; k < placed->size(); ++k) {
        sheets.emplace_back([placed, k](Printer& paper) {
            const FontSpec before = paper.font();
            for (const auto& [blockTop, block] : (*placed)[k])
                draw(paper, block, blockTop);
            paper.setFont(before);
        });
    }
    return sheets;
}

} // namespace brevant
