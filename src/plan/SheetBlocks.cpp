/*
 * Lays out text, bar charts and heat maps in twips as blocks that are never split, then deals them
 * onto printed sheets. rows measures each text with the printer passed to it, which fixes every
 * block's height; heading and tableBlocks build on rows, and tableBlocks gives every row block a
 * shared pointer to one block of column headings. sheetsOf places the blocks from the top margin
 * down, starting a new sheet when one would pass bottom, and returns one drawing per sheet that
 * calls draw for each placed block at its stored top. Heights are measured before any drawing, so
 * they hold only for the printer and fonts used to measure them.
 */
#include "plan/SheetBlocks.h"

#include "content/Questionnaire.h"
#include "report/PrintReport.h"
#include "widgets/Printer.h"

#include <algorithm>

namespace brevant::sheet_blocks {

// Only the size and the two flags differ among these fonts; kBold sets the first flag and kItalic
// the second.
const FontSpec kBody{QStringLiteral("MS Sans Serif"), 8.25, false, false};
const FontSpec kBold{QStringLiteral("MS Sans Serif"), 8.25, true, false};
const FontSpec kItalic{QStringLiteral("MS Sans Serif"), 8.25, false, true};
const FontSpec kSubheading{QStringLiteral("MS Sans Serif"), 10.5, true, false};
const FontSpec kHeading{QStringLiteral("MS Sans Serif"), 13.5, true, false};
const FontSpec kSmall{QStringLiteral("MS Sans Serif"), 6.75, false, false};

namespace {

// A right edge of 0 means the text runs to the full page width, so a text with left 200 and no
// right is kPageWidth - 200 wide.
int rightOf(const SheetText& text)
{
    return text.right > 0 ? text.right : kPageWidth;
}

// The font is set before measuring so the height is that of the text's own font at the width of
// its box.
int measured(Printer& printer, const SheetText& text)
{
    printer.setFont(text.font);
    return textHeightInTwips(printer, rightOf(text) - text.left, text.text);
}

// top already includes the top margin, while left and right are relative to the margin, so only
// kInch is added across; each text sits at its row's offset within the block.
void draw(Printer& printer, const SheetBlock& block, int top)
{
    for (const SheetText& text : block.texts) {
        printer.setFont(text.font);
        const int textTop = top + text.top;
        (void)printer.drawText(
            deviceRect(printer, kInch + text.left, textTop, kInch + rightOf(text), textTop + text.height),
            text.text, text.alignment);
    }
    // A chart or heat map fills the whole block: the page width across and the block's height
    // down, drawn in kBody and kSmall respectively.
    const QRect area = deviceRect(printer, kInch, top, kInch + kPageWidth, top + block.height);
    if (block.chart) {
        printer.setFont(kBody);
        (void)printer.drawBarChart(area, *block.chart);
    }
    if (block.heatMap) {
        printer.setFont(kSmall);
        (void)printer.drawHeatMap(area, *block.heatMap);
    }
}

} // namespace

// Each row starts where the rows above it end; every text in it gets that top and its own measured
// height, and the row adds its tallest text to the block. For example, a row of texts 240 and 480
// high followed by a row 240 high gives tops 0, 0 and 480 and a block 720 high; an empty row adds
// nothing.
SheetBlock rows(Printer& printer, const std::vector<std::vector<SheetText>>& rows, int gapAfter)
{
    SheetBlock block;
    block.gapAfter = gapAfter;
    for (const std::vector<SheetText>& row : rows) {
        int height = 0;
        for (SheetText text : row) {
            text.top = block.height;
            text.height = measured(printer, text);
            height = std::max(height, text.height);
            block.texts.push_back(std::move(text));
        }
        block.height += height;
    }
    return block;
}

SheetBlock heading(Printer& printer, const FontSpec& font, const QString& text, int gapAfter)
{
    // One full-width text; keepWithNext makes sheetsOf count the next block with it, so the
    // heading is not left alone at the foot of a sheet.
    SheetBlock block = rows(printer, {{{font, 0, 0, text}}}, gapAfter);
    block.keepWithNext = true;
    return block;
}

std::vector<SheetBlock> tableBlocks(Printer& printer, const ResultsTable& table, int figureWidth)
{
    // The edges of each column across the page; a column of text leaves a gap before the next.
    const auto figures = std::count_if(table.columns.cbegin(), table.columns.cend(),
                                       [](const ResultsTable::Column& column) { return column.numeric; });
    const auto texts = static_cast<int>(table.columns.size()) - static_cast<int>(figures);
    // Text columns share evenly what the figure columns leave, integer division dropping any
    // remainder; with no text columns the width is 0 and figures alone fill the row.
    const int textWidth = texts > 0 ? (kPageWidth - static_cast<int>(figures) * figureWidth) / texts : 0;
    std::vector<std::pair<int, int>> edges;
    int left = 0;
    for (const ResultsTable::Column& column : table.columns) {
        const int width = column.numeric ? figureWidth : textWidth;
        // A text column's right edge is pulled in by kGap to part it from the next column; a
        // figure column keeps its full width. A text column 4000 wide starting at 0 spans 0 to
        // 3880.
        edges.emplace_back(left, left + width - (column.numeric ? 0 : kGap));
        left += width;
    }
    // One text per column in the given font; cells.value gives an empty string for a missing cell,
    // so a short row is padded, and cells beyond the columns are dropped.
    const auto row = [&](const QStringList& cells, const FontSpec& font) {
        std::vector<SheetText> line;
        for (size_t i = 0; i < table.columns.size(); ++i) {
            line.push_back({font, edges[i].first, edges[i].second, cells.value(static_cast<qsizetype>(i)),
                            table.columns[i].alignment});
        }
        return line;
    };

    std::vector<SheetBlock> blocks;
    if (!table.caption.isEmpty())
        blocks.push_back(heading(printer, kSubheading, table.caption));
    QStringList headingTexts;
    for (const ResultsTable::Column& column : table.columns)
        headingTexts << column.heading;
    // The same headings block goes into the list once and is pointed to by every row block, so
    // sheetsOf can repeat it on each sheet the table continues on.
    auto headings = std::make_shared<SheetBlock>(rows(printer, {row(headingTexts, kBold)}, kGap / 2));
    headings->keepWithNext = true;
    blocks.push_back(*headings);
    for (const QStringList& cells : table.rows) {
        SheetBlock block = rows(printer, {row(cells, kBody)}, kGap / 2);
        block.headings = headings;
        blocks.push_back(std::move(block));
    }
    // The last row gets a wider gap to part the table from what follows; with no rows the headings
    // keep their half gap.
    if (!table.rows.empty())
        blocks.back().gapAfter = kGap * 3;
    return blocks;
}

std::vector<std::function<void(Printer&)>> sheetsOf(std::vector<SheetBlock> blocks, int bottom)
{
    // The room block i needs: its height plus, while each block in the chain keeps with the next,
    // that block's gap and the next one's height. A caption 300 high with gap 120, headings 240
    // high with gap 60 and a first row 240 high need 960 together.
    const auto needed = [&](size_t i) {
        int height = blocks[i].height;
        for (; blocks[i].keepWithNext && i + 1 < blocks.size(); ++i)
            height += blocks[i].gapAfter + blocks[i + 1].height;
        return height;
    };
    using Placed = std::vector<std::pair<int, SheetBlock>>;
    // Shared so that every drawing closure refers to one list that outlives this call; it starts
    // with one empty sheet.
    auto placed = std::make_shared<std::vector<Placed>>(1);
    int top = kInch;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const SheetBlock& block = blocks[i];
        // The top > kInch test places a block that is first on its sheet even when it is too tall,
        // which keeps an oversized block from starting sheet after sheet. A table row that starts
        // a sheet gets its column headings above it first.
        if (top > kInch && top + needed(i) > bottom) {
            placed->emplace_back();
            top = kInch;
            if (block.headings) {
                placed->back().emplace_back(top, *block.headings);
                top += block.headings->height + block.headings->gapAfter;
            }
        }
        placed->back().emplace_back(top, block);
        top += block.height + block.gapAfter;
    }

    std::vector<std::function<void(Printer&)>> sheets;
    for (size_t k = 0; k < placed->size(); ++k) {
        // Each closure holds the shared list and its sheet's index, and puts back the printer's
        // font after drawing.
        sheets.emplace_back([placed, k](Printer& paper) {
            const FontSpec before = paper.font();
            for (const auto& [blockTop, block] : (*placed)[k])
                draw(paper, block, blockTop);
            paper.setFont(before);
        });
    }
    return sheets;
}

} // namespace brevant::sheet_blocks
