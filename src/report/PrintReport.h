#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace brevant {

class Printer;
class Widget;
class WidgetTree;

// A line of a typed text that prints line by line: what it shows, and its bottom in twips
// below the top of the record it belongs to.
struct PrintedLine {
    QString text;
    int bottom = 0;
};

// One widget to print and its vertical place on paper in twips: the widget's absolute top on
// its page plus 1440, later shifted so that each sheet starts 1440 below the top edge.
struct PrintStruct {
    const Widget* Control = nullptr;
    std::int32_t Position = 0;
    // A typed text that does not fit its box prints line by line from Position down, as far
    // as it needs, and goes on at the top of the next sheet where the paper ends: these are
    // the lines that this record prints. Empty for every other record, which prints into the
    // widget's box.
    std::vector<PrintedLine> Lines;
};

// The records of one sheet of paper, in the order they print.
using Sheet = std::vector<PrintStruct>;

// A rectangle given by its edges in twips from the sheet's corner, in printer's device units.
QRect deviceRect(const Printer& printer, int left, int top, int right, int bottom);
// The height in twips that text takes in printer's current font, wrapped within width twips.
int textHeightInTwips(const Printer& printer, int width, const QString& text);

// True when child sits inside parent: in it, or in a frame inside it, and so on up to the window.
bool Ancestor(const Widget& parent, const Widget& child);

// Sheets that follow the pages of a record of the answers, laid out and drawn by another part
// of the program. They get the record's footer like every other sheet.
class RecordAppendix {
public:
    virtual ~RecordAppendix() = default;

    // The title that the footers of these sheets show.
    virtual QString title() const = 0;
    // One drawing for each sheet, laid out for printer's paper an inch in from the left and top
    // edges, with nothing below bottom (twips from the top edge). printer's font is left as it was.
    virtual std::vector<std::function<void(Printer&)>> sheets(Printer& printer, int bottom) const = 0;
};

// How a report looks: the page as the screen shows it, or a record of the answers, which marks
// each answer chosen before its caption and names the file, the page and the sheet in a footer.
enum class ReportStyle { Picture, AnswerRecord };

// The printed report: every visible caption and text of a page drawn at its place on screen, one
// inch in from the left and top edges of the paper. A page is cut into sheets at the widgets
// whose tag ends in "_page", and where a part between two cuts is taller than the paper, before
// the first widget that would run off it.
class PrintReport {
public:
    explicit PrintReport(const WidgetTree& tree);

    // The widgets of page that print, in the window's order: the page and what it holds, of a
    // kind that shows text, and visible.
    std::vector<const Widget*> eligibleWidgets(const Widget& page) const;
    // The sheets that widgets fall on, cut at their break widgets, positions not yet shifted.
    std::vector<Sheet> assignSheets(std::span<const Widget* const> widgets) const;
    // The sheets of page, each shifted to start 1440 twips down the paper, with no widget
    // reaching below bottom (twips from the top edge) unless it is the top one of its sheet.
    // Given the printer, a typed text that does not fit its box in the box's font there takes
    // the lines it needs: what lies below the box moves down by as much, and the text goes on
    // on the next sheet where it would reach below bottom. As a record of the answers, a typed
    // text prints level with the labels on its row.
    std::vector<Sheet> pageSheets(const Widget& page, int bottom, Printer* printer = nullptr,
                                  ReportStyle style = ReportStyle::Picture) const;

    // Prints page as one job, as the screen shows it. False, with error saying why, when the
    // printer failed.
    bool printPage(Printer& printer, const Widget& page, QString* error) const;
    // Prints pages in order as one job, as a record of the answers, and after them the sheets
    // of appendix when there is one; fileName names the assessment in every footer.
    bool printAnswerRecord(Printer& printer, std::span<const Widget* const> pages, const QString& fileName,
                           QString* error, const RecordAppendix* appendix = nullptr) const;

private:
    // A sheet of a page's widgets, or one that an appendix draws.
    struct PrintedSheet {
        const Widget* page = nullptr;
        Sheet records;
        std::function<void(Printer&)> draw;
        QString title; // of an appendix's sheet
    };

    std::int32_t absoluteTop(const Widget& widget) const;
    bool printSheets(Printer& printer, const std::vector<PrintedSheet>& sheets, ReportStyle style,
                     const QString& fileName, QString* error) const;
    void printRecord(Printer& printer, const PrintStruct& record, ReportStyle style) const;
    void printFooter(Printer& printer, const PrintedSheet& sheet, const QString& fileName, size_t number,
                     size_t count) const;

    const WidgetTree& m_tree;
};

} // namespace brevant
