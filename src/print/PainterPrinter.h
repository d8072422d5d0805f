#pragma once

#include "widgets/Printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>

#include <memory>

class QIODevice;
class QLocale;
class QPagedPaintDevice;

namespace brevant {

// A printer that paints with QPainter on a paged device: a QPrinter for paper and previews, or
// a QPdfWriter. Sheets are portrait and measured from the paper's corner; the device's margins
// only say where the printable area ends. Text takes the faces the screen shows.
class PainterPrinter : public Printer {
public:
    // Paints on device, which must outlive the printer.
    explicit PainterPrinter(QPagedPaintDevice& device);
    // Paints on device and owns it.
    explicit PainterPrinter(std::unique_ptr<QPagedPaintDevice> device);
    ~PainterPrinter() override;
    PainterPrinter(const PainterPrinter&) = delete;
    PainterPrinter& operator=(const PainterPrinter&) = delete;

    bool startJob() override;
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;
    // Known before the job starts, so that a report can be laid out for the paper first.
    int sheetHeight() const override;
    int printableBottom() const override;
    FontSpec font() const override { return m_font; }
    void setFont(const FontSpec& font) override;
    bool drawText(const QRect& rect, const QString& text, Alignment alignment) override;
    int textHeight(int width, const QString& text) const override;
    bool textFits(const QRect& rect, const QString& text) const override;
    std::vector<TextLine> wrapLines(int width, const QString& text) const override;
    bool drawMark(const QRect& rect, AnswerMark mark) override;
    bool drawBarChart(const QRect& rect, const BarChart& chart) override;
    bool drawHeatMap(const QRect& rect, const HeatMap& map) override;
    bool newSheet() override;
    bool endJob() override;
    QString errorString() const override { return m_error; }

protected:
    QPagedPaintDevice& device() { return m_device; }
    void setErrorString(const QString& error) { m_error = error; }

private:
    // The sheet as the job prints it: portrait, measured from the paper's corner.
    QPageLayout sheetLayout() const;
    // The font of the text, sized for drawing at the screen's resolution and scaling up.
    QFont shownFont() const;
    // rect in device units as the screen's pixels, which drawing scales back up to the device.
    QRectF onScreen(const QRect& rect) const;

    std::unique_ptr<QPagedPaintDevice> m_owned;
    QPagedPaintDevice& m_device;
    QPainter m_painter;
    FontSpec m_font;
    QString m_error;
};

// The paper most used where locale is: Letter with US measures, A4 elsewhere.
QPageSize::PageSizeId usualPaper(const QLocale& locale);

// A printer that writes a job titled title as a PDF onto output, on paper at the default
// margins.
std::unique_ptr<Printer> makePdfPrinter(QIODevice& output, const QString& title, QPageSize::PageSizeId paper);

} // namespace brevant
