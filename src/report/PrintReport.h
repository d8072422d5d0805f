#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace brevant {

class Printer;
class Widget;
class WidgetTree;

// One widget to print and its vertical place on paper in twips: the widget's absolute top on
// its page plus 1440, later shifted so that each sheet starts 1440 below the top edge.
struct PrintStruct {
    const Widget* Control = nullptr;
    std::int32_t Position = 0;
};

// The records of one sheet of paper, in the order they print.
using Sheet = std::vector<PrintStruct>;

// True when child sits inside parent: in it, or in a frame inside it, and so on up to the window.
bool Ancestor(const Widget& parent, const Widget& child);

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
    std::vector<Sheet> pageSheets(const Widget& page, int bottom) const;

    // Prints page as one job, as the screen shows it. False, with error saying why, when the
    // printer failed.
    bool printPage(Printer& printer, const Widget& page, QString* error) const;
    // Prints pages in order as one job, as a record of the answers; fileName names the
    // assessment in every footer.
    bool printAnswerRecord(Printer& printer, std::span<const Widget* const> pages, const QString& fileName,
                           QString* error) const;

private:
    struct PrintedSheet {
        const Widget* page = nullptr;
        Sheet records;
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
