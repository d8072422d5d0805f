#include "report/PrintReport.h"

#include "content/Questionnaire.h"
#include "widgets/Printer.h"
#include "widgets/WidgetTree.h"

#include <algorithm>
#include <cmath>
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
// under the centred headings as it does on screen.
int leftCorrection(const Widget& widget)
{
    const QString& family = widget.family();
    if (family == u"lblRPosScoreHdr" || family == u"lblRYourScoreHdr")
        return -120;
    if (family == u"lblRYourScore") {
        const int index = widget.index();
        if (index == 15 || index == 27 || index == 8 || index == 2)
            return -45;
    }
    if (family == u"lblPercentScore")
        return 45;
    return 0;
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

// Where sheet must be cut so that nothing runs below bottom: the top of the highest record
// that would, unless that record is the sheet's first line, where cutting gains nothing.
std::optional<std::int32_t> runOffCut(const Sheet& sheet, int bottom)
{
    std::optional<std::int32_t> cut;
    for (const PrintStruct& record : sheet) {
        if (record.Position + printedHeight(*record.Control) > bottom && (!cut || record.Position < *cut))
            cut = record.Position;
    }
    if (cut && *cut <= kInch)
        return std::nullopt;
    return cut;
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
    const Widget* vscroll = m_tree.find(QStringLiteral("VScroll1"));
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
        sheets[static_cast<size_t>(sheet)].push_back({widget, position});
    }
    return sheets;
}

std::vector<Sheet> PrintReport::pageSheets(const Widget& page, int bottom) const
{
    std::vector<Sheet> sheets = assignSheets(eligibleWidgets(page));
    for (Sheet& sheet : sheets)
        shiftToTop(sheet);
    if (bottom <= 0)
        return sheets;
    for (size_t k = 0; k < sheets.size(); ++k) {
        const auto cut = runOffCut(sheets[k], bottom);
        if (!cut)
            continue;
        Sheet below;
        std::erase_if(sheets[k], [&](const PrintStruct& record) {
            if (record.Position < *cut)
                return false;
            below.push_back(record);
            return true;
        });
        shiftToTop(below);
        sheets.insert(sheets.begin() + static_cast<std::ptrdiff_t>(k) + 1, std::move(below));
    }
    return sheets;
}

bool PrintReport::printPage(Printer& printer, const Widget& page, QString* error) const
{
    std::vector<PrintedSheet> sheets;
    const int bottom = toTwips(printer.printableBottom(), printer.twipsPerPixelY());
    for (Sheet& records : pageSheets(page, bottom))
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
        for (Sheet& records : pageSheets(*page, bottom))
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
    int left = (control.isPage() ? 0 : control.left()) + kInch + leftCorrection(control);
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
    (void)printer.drawText(deviceRect(printer, left, top, right, bottom),
                           control.kind() == WidgetKind::TextBox ? control.text() : control.caption(),
                           Alignment::Left);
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
