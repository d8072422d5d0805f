#pragma once

#include "widgets/BarChart.h"
#include "widgets/HeatMap.h"
#include "widgets/ResultsSource.h"
#include "widgets/Widget.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brevant {

class Printer;

namespace sheet_blocks {

// Everything sits an inch in from the left and top edges, as on the pages of the record, and
// is as wide as a page. Room between blocks.
inline constexpr int kInch = 1440;
inline constexpr int kGap = 120;

extern const FontSpec kBody;
extern const FontSpec kBold;
extern const FontSpec kItalic;
extern const FontSpec kSubheading;
extern const FontSpec kHeading;
// The figures in the cells of a heat map.
extern const FontSpec kSmall;

// One text of a block: its font, its box across (twips from the left margin), its alignment.
struct SheetText {
    FontSpec font;
    int left = 0;
    int right = 0; // 0: as wide as a page
    QString text;
    Alignment alignment = Alignment::Left;
    int top = 0;    // below the block's top, and
    int height = 0; // measured, both set by the layout
};

// A part of a sheet that is never split: texts in rows, a chart or a heat map.
struct SheetBlock {
    std::vector<SheetText> texts;
    std::optional<BarChart> chart;
    std::optional<HeatMap> heatMap;
    int height = 0;
    int gapAfter = kGap;
    // The headings of the table this block is a row of, repeated above it at the top of a sheet.
    std::shared_ptr<const SheetBlock> headings;
    bool keepWithNext = false; // a heading: never the last block of a sheet
};

// A block of rows, each row one or more texts side by side, each row as high as its tallest.
SheetBlock rows(Printer& printer, const std::vector<std::vector<SheetText>>& rows, int gapAfter = kGap);
// A heading that stays with what follows it.
SheetBlock heading(Printer& printer, const FontSpec& font, const QString& text, int gapAfter = kGap);

// table on paper: its caption as a heading, its column headings, then a block for each row, which
// a sheet that goes on with the table heads with the column headings again. A column of figures
// is figureWidth wide and the others share what is left; each cell is aligned as its column.
std::vector<SheetBlock> tableBlocks(Printer& printer, const ResultsTable& table, int figureWidth);

// blocks on sheets: they fill a sheet from the top margin down, and one that would reach below
// bottom (it, or a heading with what it heads) starts the next sheet, unless it is first on its
// sheet. One drawing for each sheet; each leaves the printer's font as it was.
std::vector<std::function<void(Printer&)>> sheetsOf(std::vector<SheetBlock> blocks, int bottom);

} // namespace sheet_blocks

} // namespace brevant
