#pragma once

#include "widgets/Printer.h"

#include <QRect>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QIODevice;

namespace brevant {

// One drawing call that a recording printer took: a text, an answer's mark or a chart.
struct PrintedItem {
    QRect rect;
    QString text;
    FontSpec font;
    Alignment alignment = Alignment::Left;
    std::optional<AnswerMark> mark;
    std::optional<BarChart> chart;
    std::optional<HeatMap> heatMap;
};

// What one print job put on paper, sheet after sheet.
struct PrintJob {
    QString title;
    std::vector<std::vector<PrintedItem>> sheets;
    bool ended = false; // the job ended and the printer took it

    // The texts in drawing order, one a line, each sheet after a "--- sheet k" line; a chart
    // gives a line per bar, its label and figures, and a heat map its columns and a line per
    // row, its label and figures.
    QString transcript() const;
};

// The paper of a recording printer, in twips, and where it fails as a real printer might.
struct RecordingSetup {
    enum class Failure { None, AtStart, AtNewSheet, AtEnd, Drawing };

    double twipsPerPixelX = 1;
    double twipsPerPixelY = 1;
    int sheetHeight = 15840;     // Letter
    int printableBottom = 15640; // a bottom margin of 10 points
    Failure failure = Failure::None;
    QString reason = QStringLiteral("the printer is out of paper");
};

// A printer that records each drawing call instead of printing it: the tests' paper, and the
// scripted services' printer.
class RecordingPrinter : public Printer {
public:
    // A job titled title; when output is given, the transcript is written there once the job
    // has ended.
    explicit RecordingPrinter(RecordingSetup setup = RecordingSetup(), const QString& title = QString(),
                              QIODevice* output = nullptr);

    // The job as recorded so far; it outlives the printer.
    const std::shared_ptr<PrintJob>& job() const { return m_job; }

    bool startJob() override;
    double twipsPerPixelX() const override { return m_setup.twipsPerPixelX; }
    double twipsPerPixelY() const override { return m_setup.twipsPerPixelY; }
    int sheetHeight() const override;
    int printableBottom() const override;
    FontSpec font() const override { return m_font; }
    void setFont(const FontSpec& font) override { m_font = font; }
    bool drawText(const QRect& rect, const QString& text, Alignment alignment) override;
    // Measured as if every character of the font were as wide as the font is high, in points
    // times 10 twips, and a line 1.25 times the font high: a stand-in for real metrics.
    int textHeight(int width, const QString& text) const override;
    // By the same measure; a word longer than a line is cut into lines of its own.
    bool textFits(const QRect& rect, const QString& text) const override;
    std::vector<TextLine> wrapLines(int width, const QString& text) const override;
    bool drawMark(const QRect& rect, AnswerMark mark) override;
    bool drawBarChart(const QRect& rect, const BarChart& chart) override;
    bool drawHeatMap(const QRect& rect, const HeatMap& map) override;
    bool newSheet() override;
    bool endJob() override;
    QString errorString() const override { return m_error; }

private:
    bool fail(RecordingSetup::Failure where);
    // How many characters a line of width device units holds, and how high lines of them are.
    qsizetype charsPerLine(int width) const;
    int linesHeight(qsizetype lines) const;
    bool record(PrintedItem item);

    RecordingSetup m_setup;
    QIODevice* m_output;
    std::shared_ptr<PrintJob> m_job;
    FontSpec m_font;
    QString m_error;
};

} // namespace brevant
