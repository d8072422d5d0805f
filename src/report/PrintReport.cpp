#include "report/PrintReport.h"

#include "content/Families.h"
#include "content/Questionnaire.h"
#include "widgets/Printer.h"
#include "widgets/WidgetTree.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace brevant {

namespace {

// One inch: the left and top margins of every sheet.
constexpr int kInch = 1440;
// A frame prints its caption line only.
constexpr int kFrameCaptionHeight = 360;
// The record marks an answer in a square this wide, level with the small letters of the
// caption's first line, and moves the caption right by the indent, as the screen has it after
// an option's circle or a check box's box.
constexpr int kMarkSize = 165;
constexpr int kMarkTop = 22;
constexpr int kMarkIndent = 270;
// The record's footer: one line of small text at the foot of the printable area, with a gap
// above it that the page keeps clear. The file name takes the left, the page's title and the
// sheet number the right.
constexpr int kFooterHeight = 240;
constexpr int kFooterGap = 120;
constexpr int kFooterSplit = 35; // per cent of the width for the file name
const FontSpec kFooterFont{QStringLiteral("MS Sans Serif"), 8, false, false};

bool printsText(WidgetKind kind)
{
    switch (kind) {
    case WidgetKind::Frame:
    case WidgetKind::OptionButton:
    case WidgetKind::CheckBox:
    case WidgetKind::Label:
    case WidgetKind::TextBox:
        return true;
    default:
        return false;
    }
}

// A tag whose last "_"-separated part is exactly "page" starts a new sheet.
bool isBreakTag(const QString& tag)
{
    return !tag.isEmpty() && tag.section(u'_', -1) == u"page";
}

int printedHeight(const Widget& widget)
{
    return widget.kind() == WidgetKind::Frame ? kFrameCaptionHeight : widget.height();
}

// How far the summary page moves a few of its cells, so that their left-aligned text sits
// under the centred headings as it does on screen. The picture of the page also moves the
// pages' totals left and the percentage right; the record keeps them in their columns, at the
// left of every other cell of the column, as the screen has them.
int leftCorrection(const Widget& widget, ReportStyle style)
{
    const QString& family = widget.family();
    if (family == family::lblRPosScoreHdr || family == family::lblRYourScoreHdr)
        return -120;
    if (style == ReportStyle::AnswerRecord)
        return 0;
    if (family == family::lblRYourScore) {
        const int index = widget.index();
        if (index == 15 || index == 27 || index == 8 || index == 2)
            return -45;
    }
    if (family == family::lblPercentScore)
        return 45;
    return 0;
}

// How far below its box's top a typed text prints in the record: to the top of the labels on
// its row (a fuel's name and its "%", a figure's unit), which stand a little lower than the box,
// so that the text sits on their baseline as the screen's box shows it. 0 for a box with no
// label beside it.
int rowLabelOffset(const Widget& box)
{
    int offset = 0;
    if (const Widget* frame = box.container()) {
        for (const Widget* label : frame->children()) {
            const int below = label->top() - box.top();
            if (label->kind() == WidgetKind::Label && label->isVisible() && below > 0 &&
                below < box.height() && (offset == 0 || below < offset))
                offset = below;
        }
    }
    return offset;
}

int toDevice(int twips, double twipsPerPixel)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

int toTwips(int pixels, double twipsPerPixel)
{
    return static_cast<int>(std::lround(pixels * twipsPerPixel));
}

// The top of the record's footer, in twips from the top edge of the sheet.
int footerTop(const Printer& printer)
{
    return toTwips(printer.printableBottom(), printer.twipsPerPixelY()) - kFooterHeight;
}

// Moves every record of sheet up or down so that the top one lands an inch below the top edge.
void shiftToTop(Sheet& sheet)
{
    if (sheet.empty())
        return;
    const auto top = std::min_element(sheet.cbegin(), sheet.cend(), [](const auto& a, const auto& b) {
                         return a.Position < b.Position;
                     })->Position;
    for (PrintStruct& record : sheet)
        record.Position -= top - kInch;
}

// The left edge of a widget's text on paper: its own left in its container, an inch in.
int printedLeft(const Widget& widget, ReportStyle style)
{
    return (widget.isPage() ? 0 : widget.left()) + kInch + leftCorrection(widget, style);
}

int printedHeight(const PrintStruct& record)
{
    return record.Lines.empty() ? printedHeight(*record.Control) : record.Lines.back().bottom;
}

// text wrapped within width twips in printer's current font, line by line.
std::vector<PrintedLine> printedLines(const Printer& printer, int width, const QString& text)
{
    std::vector<PrintedLine> lines;
    for (const TextLine& line : printer.wrapLines(deviceRect(printer, 0, 0, width, 0).width(), text)) {
        QString shown = text.mid(line.start, line.length);
        if (shown.endsWith(u'\n'))
            shown.chop(1);
        lines.push_back({shown, static_cast<int>(std::ceil(line.bottom * printer.twipsPerPixelY()))});
    }
    return lines;
}

// Gives every typed text of sheet that does not fit its box the lines it needs, and moves
// what lies below a box that grows down by as much as it grows: below two boxes side by
// side, by the more; below two boxes one under the other, by both.
void layOutTypedTexts(Printer& printer, Sheet& sheet, ReportStyle style)
{
    // Where a box that grows ends on screen, and how far what lies below it moves.
    struct Growth {
        std::int32_t bottom = 0;
        int by = 0;
    };
    std::vector<Growth> growths;
    const auto movedBy = [&growths](std::int32_t top) {
        int by = 0;
        for (const Growth& growth : growths) {
            if (growth.bottom <= top)
                by = std::max(by, growth.by);
        }
        return by;
    };
    std::vector<PrintStruct*> texts;
    for (PrintStruct& record : sheet) {
        if (record.Control->kind() == WidgetKind::TextBox && !record.Control->text().isEmpty())
            texts.push_back(&record);
    }
    std::stable_sort(texts.begin(), texts.end(),
                     [](const auto* a, const auto* b) { return a->Position < b->Position; });
    const FontSpec saved = printer.font();
    for (PrintStruct* record : texts) {
        const Widget& box = *record->Control;
        printer.setFont(box.font());
        const int left = printedLeft(box, style);
        if (printer.textFits(deviceRect(printer, left, record->Position, left + box.width(),
                                        record->Position + box.height()),
                             box.text()))
            continue;
        record->Lines = printedLines(printer, box.width(), box.text());
        if (record->Lines.empty())
            continue;
        if (const int growth = record->Lines.back().bottom - box.height(); growth > 0)
            growths.push_back({record->Position + box.height(), movedBy(record->Position) + growth});
    }
    printer.setFont(saved);
    for (PrintStruct& record : sheet)
        record.Position += movedBy(record.Position);
}

// Takes off sheet what goes on the next one so that nothing runs below bottom: the highest
// record that would, and everything at or below its top, unless that record is the sheet's
// first line, where cutting gains nothing. A typed text printing line by line keeps the lines
// that fit (at least one at the top of the sheet), and its next line starts the next sheet.
Sheet cutOff(Sheet& sheet, int bottom)
{
    auto first = sheet.end();
    for (auto it = sheet.begin(); it != sheet.end(); ++it) {
        if (it->Position + printedHeight(*it) > bottom &&
            (first == sheet.end() || it->Position < first->Position))
            first = it;
    }
    if (first == sheet.end())
        return {};
    std::int32_t cut = first->Position;
    std::optional<PrintStruct> rest;
    if (std::vector<PrintedLine>& lines = first->Lines; !lines.empty()) {
        const std::int32_t top = first->Position;
        auto kept = std::partition_point(
            lines.begin(), lines.end(), [&](const PrintedLine& line) { return top + line.bottom <= bottom; });
        if (kept == lines.begin() && top <= kInch)
            ++kept;
        if (kept != lines.begin() && kept != lines.end()) {
            const int keptHeight = std::prev(kept)->bottom;
            rest = PrintStruct{first->Control, top + keptHeight, {}};
            for (auto line = kept; line != lines.end(); ++line)
                rest->Lines.push_back({std::move(line->text), line->bottom - keptHeight});
            lines.erase(kept, lines.end());
            cut = rest->Position;
        }
    }
    if (!rest && cut <= kInch)
        return {};
    // Both sheets keep the order of the records.
    Sheet above;
    Sheet below;
    for (auto it = sheet.begin(); it != sheet.end(); ++it) {
        if (it == first && rest) {
            above.push_back(std::move(*it));
            below.push_back(std::move(*rest));
        } else {
            (it->Position < cut ? above : below).push_back(std::move(*it));
        }
    }
    sheet = std::move(above);
    return below;
}

QString pageTitle(const Widget& page)
{
    return page.caption().trimmed();
}

} // namespace

QRect deviceRect(const Printer& printer, int left, int top, int right, int bottom)
{
    const double x = printer.twipsPerPixelX();
    const double y = printer.twipsPerPixelY();
    const int deviceLeft = toDevice(left, x);
    const int deviceTop = toDevice(top, y);
    return {deviceLeft, deviceTop, toDevice(right, x) - deviceLeft, toDevice(bottom, y) - deviceTop};
}

int textHeightInTwips(const Printer& printer, int width, const QString& text)
{
    const int height = printer.textHeight(toDevice(width, printer.twipsPerPixelX()), text);
    return static_cast<int>(std::ceil(height * printer.twipsPerPixelY()));
}

bool Ancestor(const Widget& parent, const Widget& child)
{
    return parent.isAncestorOf(child);
}

PrintReport::PrintReport(const WidgetTree& tree) : m_tree(tree) {}

std::int32_t PrintReport::absoluteTop(const Widget& widget) const
{
    std::int32_t top = 0;
    const Widget* at = &widget;
    for (; at->container(); at = at->container())
        top += at->top();
    // The page frame sits on the window, moved up by the scroll value: adding it back makes
    // positions independent of how far the page is scrolled.
    const Widget* vscroll = m_tree.find(family::VScroll1);
    return top + at->top() + (vscroll ? vscroll->scrollValue() : 0);
}

std::vector<const Widget*> PrintReport::eligibleWidgets(const Widget& page) const
{
    std::vector<const Widget*> widgets;
    for (const Widget* widget : m_tree.all()) {
        if (printsText(widget->kind()) && (widget == &page || Ancestor(page, *widget)) && widget->isVisible())
            widgets.push_back(widget);
    }
    return widgets;
}

std::vector<Sheet> PrintReport::assignSheets(std::span<const Widget* const> widgets) const
{
    std::vector<std::int32_t> breaks;
    for (const Widget* widget : widgets) {
        if (isBreakTag(widget->tag()))
            breaks.push_back(absoluteTop(*widget) + kInch);
    }
    std::sort(breaks.begin(), breaks.end());

    std::vector<Sheet> sheets(breaks.size() + 1);
    for (const Widget* widget : widgets) {
        const std::int32_t position = absoluteTop(*widget) + kInch;
        // The sheet of the first break below the widget; a widget at a break starts the next.
        const auto sheet = std::upper_bound(breaks.cbegin(), breaks.cend(), position) - breaks.cbegin();
        sheets[static_cast<size_t>(sheet)].push_back({widget, position, {}});
    }
    return sheets;
}

std::vector<Sheet> PrintReport::pageSheets(const Widget& page, int bottom, Printer* printer,
                                           ReportStyle style) const
{
    std::vector<Sheet> sheets = assignSheets(eligibleWidgets(page));
    for (Sheet& sheet : sheets) {
        if (style == ReportStyle::AnswerRecord) {
            for (PrintStruct& record : sheet) {
                if (record.Control->kind() == WidgetKind::TextBox)
                    record.Position += rowLabelOffset(*record.Control);
            }
        }
        shiftToTop(sheet);
        if (printer)
            layOutTypedTexts(*printer, sheet, style);
    }
    if (bottom <= 0)
        return sheets;
    for (size_t k = 0; k < sheets.size(); ++k) {
        Sheet below = cutOff(sheets[k], bottom);
        if (below.empty())
            continue;
        shiftToTop(below);
        sheets.insert(sheets.begin() + static_cast<std::ptrdiff_t>(k) + 1, std::move(below));
    }
    return sheets;
}

bool PrintReport::printPage(Printer& printer, const Widget& page, QString* error) const
{
    std::vector<PrintedSheet> sheets;
    const int bottom = toTwips(printer.printableBottom(), printer.twipsPerPixelY());
    for (Sheet& records : pageSheets(page, bottom, &printer))
        sheets.push_back({&page, std::move(records), {}, {}});
    return printSheets(printer, sheets, ReportStyle::Picture, QString(), error);
}

bool PrintReport::printAnswerRecord(Printer& printer, std::span<const Widget* const> pages,
                                    const QString& fileName, QString* error,
                                    const RecordAppendix* appendix) const
{
    std::vector<PrintedSheet> sheets;
    const int bottom = footerTop(printer) - kFooterGap;
    for (const Widget* page : pages) {
        for (Sheet& records : pageSheets(*page, bottom, &printer, ReportStyle::AnswerRecord))
            sheets.push_back({page, std::move(records), {}, {}});
    }
    if (appendix) {
        for (auto& draw : appendix->sheets(printer, bottom))
            sheets.push_back({nullptr, {}, std::move(draw), appendix->title()});
    }
    return printSheets(printer, sheets, ReportStyle::AnswerRecord, fileName, error);
}

bool PrintReport::printSheets(Printer& printer, const std::vector<PrintedSheet>& sheets, ReportStyle style,
                              const QString& fileName, QString* error) const
{
    const auto fail = [&] {
        if (error)
            *error = printer.errorString();
        return false;
    };
    if (!printer.startJob())
        return fail();
    for (size_t k = 0; k < sheets.size(); ++k) {
        if (k > 0 && !printer.newSheet())
            return fail();
        for (const PrintStruct& record : sheets[k].records)
            printRecord(printer, record, style);
        if (sheets[k].draw)
            sheets[k].draw(printer);
        if (style == ReportStyle::AnswerRecord)
            printFooter(printer, sheets[k], fileName, k + 1, sheets.size());
    }
    return printer.endJob() || fail();
}

void PrintReport::printRecord(Printer& printer, const PrintStruct& record, ReportStyle style) const
{
    const Widget& control = *record.Control;
    int left = printedLeft(control, style);
    const int right = left + control.width();
    const int top = record.Position;
    const int bottom = top + printedHeight(control);
    const bool answer = control.kind() == WidgetKind::OptionButton || control.kind() == WidgetKind::CheckBox;

    const FontSpec saved = printer.font();
    printer.setFont(control.font());
    // A failure to draw one record loses that record only: the rest of the page still prints.
    if (style == ReportStyle::AnswerRecord && answer) {
        const bool option = control.kind() == WidgetKind::OptionButton;
        const AnswerMark mark = option
                                    ? (control.value() ? AnswerMark::SelectedOption : AnswerMark::Option)
                                    : (control.value() ? AnswerMark::TickedCheckBox : AnswerMark::CheckBox);
        const int markTop = top + kMarkTop;
        (void)printer.drawMark(deviceRect(printer, left, markTop, left + kMarkSize, markTop + kMarkSize),
                               mark);
        left += kMarkIndent;
    }
    if (record.Lines.empty()) {
        (void)printer.drawText(deviceRect(printer, left, top, right, bottom),
                               control.kind() == WidgetKind::TextBox ? control.text() : control.caption(),
                               Alignment::Left);
    }
    int lineTop = top;
    for (const PrintedLine& line : record.Lines) {
        (void)printer.drawText(deviceRect(printer, left, lineTop, right, top + line.bottom), line.text,
                               Alignment::Left);
        lineTop = top + line.bottom;
    }
    printer.setFont(saved);
}

void PrintReport::printFooter(Printer& printer, const PrintedSheet& sheet, const QString& fileName,
                              size_t number, size_t count) const
{
    const int top = footerTop(printer);
    const int bottom = top + kFooterHeight;
    const int width = sheet.page ? sheet.page->width() : kPageWidth;
    const int right = kInch + width;
    const int split = kInch + width * kFooterSplit / 100;
    const FontSpec saved = printer.font();
    printer.setFont(kFooterFont);
    (void)printer.drawText(deviceRect(printer, kInch, top, split, bottom), fileName, Alignment::Left);
    (void)printer.drawText(deviceRect(printer, split, top, right, bottom),
                           QStringLiteral("%1 - sheet %2 of %3")
                               .arg(sheet.page ? pageTitle(*sheet.page) : sheet.title)
                               .arg(number)
                               .arg(count),
                           Alignment::Right);
    printer.setFont(saved);
}

} // namespace brevant
