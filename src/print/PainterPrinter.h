#pragma once

#include "widgets/Printer.h"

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
    int sheetHeight() const override { return m_sheetHeight; }
    int printableBottom() const override { return m_printableBottom; }
    FontSpec font() const override { return m_font; }
    void setFont(const FontSpec& font) override;
    bool drawText(const QRect& rect, const QString& text, Alignment alignment) override;
    bool drawMark(const QRect& rect, AnswerMark mark) override;
    bool newSheet() override;
    bool endJob() override;
    QString errorString() const override { return m_error; }

protected:
    QPagedPaintDevice& device() { return m_device; }
    void setErrorString(const QString& error) { m_error = error; }

private:
    std::unique_ptr<QPagedPaintDevice> m_owned;
    QPagedPaintDevice& m_device;
    QPainter m_painter;
    FontSpec m_font;
    QString m_error;
    int m_sheetHeight = 0;
    int m_printableBottom = 0;
};

// The paper most used where locale is: Letter with US measures, A4 elsewhere.
QPageSize::PageSizeId usualPaper(const QLocale& locale);

// A printer that writes a job titled title as a PDF onto output, on paper at the default
// margins.
std::unique_ptr<Printer> makePdfPrinter(QIODevice& output, const QString& title, QPageSize::PageSizeId paper);

} // namespace brevant
