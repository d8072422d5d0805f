#include "print/PainterPrinter.h"

#include "print/BarChartPainter.h"
#include "print/FontMapping.h"
#include "print/HeatMapPainter.h"
#include "print/TextWrap.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QTextLayout>

#include <cmath>

namespace brevant {

namespace {

// Text is laid out as the screen lays it out, at 96 dots per inch (15 twips a pixel), and then
// drawn scaled to the device, so that paper breaks lines at the same words as the screen. The
// device's own metrics are a little wider, enough to push a full line over.
constexpr double kScreenDpi = 96.0;

} // namespace

PainterPrinter::PainterPrinter(QPagedPaintDevice& device) : m_device(device) {}

PainterPrinter::PainterPrinter(std::unique_ptr<QPagedPaintDevice> device)
    : m_owned(std::move(device)), m_device(*m_owned)
{
}

PainterPrinter::~PainterPrinter()
{
    if (m_painter.isActive())
        m_painter.end();
}

QPageLayout PainterPrinter::sheetLayout() const
{
    // Portrait, and coordinates from the paper's corner: the report places everything an inch
    // in from the edges itself. The margins stay as the printer has them, to mark the bottom.
    QPageLayout layout = m_device.pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

int PainterPrinter::sheetHeight() const
{
    return sheetLayout().fullRectPixels(m_device.logicalDpiY()).height();
}

int PainterPrinter::printableBottom() const
{
    const int resolution = m_device.logicalDpiY();
    const QPageLayout layout = sheetLayout();
    return layout.fullRectPixels(resolution).height() - layout.marginsPixels(resolution).bottom();
}

bool PainterPrinter::startJob()
{
    m_device.setPageLayout(sheetLayout());
    if (!m_painter.begin(&m_device)) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("the printer could not start the job");
        return false;
    }
    m_painter.setPen(Qt::black);
    setFont(m_font);
    return true;
}

double PainterPrinter::twipsPerPixelX() const
{
    return 1440.0 / m_device.logicalDpiX();
}

double PainterPrinter::twipsPerPixelY() const
{
    return 1440.0 / m_device.logicalDpiY();
}

QFont PainterPrinter::shownFont() const
{
    // Sized so that under the text's scaling it has the pixel size it has on screen.
    QFont shown = toQFont(m_font);
    shown.setPointSizeF(shown.pointSizeF() * kScreenDpi / m_device.logicalDpiY());
    return shown;
}

QRectF PainterPrinter::onScreen(const QRect& rect) const
{
    const double scaleX = m_device.logicalDpiX() / kScreenDpi;
    const double scaleY = m_device.logicalDpiY() / kScreenDpi;
    return {rect.x() / scaleX, rect.y() / scaleY, rect.width() / scaleX, rect.height() / scaleY};
}

void PainterPrinter::setFont(const FontSpec& font)
{
    m_font = font;
    if (m_painter.isActive())
        m_painter.setFont(shownFont());
}

bool PainterPrinter::drawText(const QRect& rect, const QString& text, Alignment alignment)
{
    if (!m_painter.isActive())
        return false;
    m_painter.save();
    m_painter.scale(m_device.logicalDpiX() / kScreenDpi, m_device.logicalDpiY() / kScreenDpi);
    // Qt clips the text to the rectangle unless told otherwise.
    m_painter.drawText(onScreen(rect), Qt::AlignTop | Qt::TextWordWrap | toQtAlignment(alignment), text);
    m_painter.restore();
    return true;
}

int PainterPrinter::textHeight(int width, const QString& text) const
{
    // Laid out as drawText lays it out: at the screen's size, then scaled to the device.
    const QFontMetricsF metrics(shownFont(), &m_device);
    const QRectF box = onScreen(QRect(0, 0, width, 0));
    const QRectF used = metrics.boundingRect(QRectF(0, 0, box.width(), 1e6),
                                             Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, text);
    return static_cast<int>(std::ceil(used.height() * m_device.logicalDpiY() / kScreenDpi));
}

bool PainterPrinter::textFits(const QRect& rect, const QString& text) const
{
    // Measured as drawText draws, like textHeight.
    const QFontMetricsF metrics(shownFont(), &m_device);
    const QRectF box = onScreen(rect);
    const QRectF used = metrics.boundingRect(QRectF(0, 0, box.width(), 1e6),
                                             Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, text);
    return used.width() <= box.width() && used.height() <= box.height();
}

std::vector<TextLine> PainterPrinter::wrapLines(int width, const QString& text) const
{
    // Laid out as drawText lays text out, at the screen's size, but with words wider than the
    // line broken where the line ends. A layout takes a line separator for a line break, not
    // a line feed.
    QString laidOut = text;
    laidOut.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, shownFont(), &m_device);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(typedTextWrap(text));
    layout.setTextOption(option);
    const double lineWidth = onScreen(QRect(0, 0, width, 0)).width();
    const double leading = QFontMetricsF(shownFont(), &m_device).leading();
    const double scaleY = m_device.logicalDpiY() / kScreenDpi;
    std::vector<TextLine> lines;
    double bottom = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        if (!lines.empty())
            bottom += leading;
        bottom += line.height();
        lines.push_back({line.textStart(), line.textLength(), static_cast<int>(std::ceil(bottom * scaleY))});
    }
    layout.endLayout();
    return lines;
}

bool PainterPrinter::drawBarChart(const QRect& rect, const BarChart& chart)
{
    if (!m_painter.isActive())
        return false;
    m_painter.save();
    m_painter.scale(m_device.logicalDpiX() / kScreenDpi, m_device.logicalDpiY() / kScreenDpi);
    paintBarChart(m_painter, onScreen(rect), chart, shownFont());
    m_painter.restore();
    return true;
}

bool PainterPrinter::drawHeatMap(const QRect& rect, const HeatMap& map)
{
    if (!m_painter.isActive())
        return false;
    m_painter.save();
    m_painter.scale(m_device.logicalDpiX() / kScreenDpi, m_device.logicalDpiY() / kScreenDpi);
    paintHeatMap(m_painter, onScreen(rect), map, shownFont());
    m_painter.restore();
    return true;
}

bool PainterPrinter::drawMark(const QRect& rect, AnswerMark mark)
{
    if (!m_painter.isActive())
        return false;
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    const double line = m_device.logicalDpiX() / 150.0;
    const QRectF box = QRectF(rect).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    m_painter.setPen(QPen(Qt::black, line));
    m_painter.setBrush(Qt::NoBrush);
    switch (mark) {
    case AnswerMark::Option:
    case AnswerMark::SelectedOption:
        m_painter.drawEllipse(box);
        if (mark == AnswerMark::SelectedOption) {
            m_painter.setBrush(Qt::black);
            m_painter.drawEllipse(box.center(), box.width() / 4, box.height() / 4);
        }
        break;
    case AnswerMark::CheckBox:
    case AnswerMark::TickedCheckBox:
        m_painter.drawRect(box);
        if (mark == AnswerMark::TickedCheckBox) {
            const QRectF inner =
                box.adjusted(box.width() / 5, box.height() / 5, -box.width() / 5, -box.height() / 5);
            m_painter.drawLine(inner.topLeft(), inner.bottomRight());
            m_painter.drawLine(inner.bottomLeft(), inner.topRight());
        }
        break;
    }
    m_painter.restore();
    return true;
}

bool PainterPrinter::newSheet()
{
    if (!m_painter.isActive() || !m_device.newPage()) {
        m_error = QStringLiteral("the printer could not start a new sheet");
        return false;
    }
    return true;
}

bool PainterPrinter::endJob()
{
    if (!m_painter.isActive() || !m_painter.end()) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("the printer did not take the job");
        return false;
    }
    return true;
}

QPageSize::PageSizeId usualPaper(const QLocale& locale)
{
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}

std::unique_ptr<Printer> makePdfPrinter(QIODevice& output, const QString& title, QPageSize::PageSizeId paper)
{
    auto writer = std::make_unique<QPdfWriter>(&output);
    writer->setTitle(title);
    writer->setCreator(QStringLiteral("Steam System Brevant"));
    writer->setPageSize(QPageSize(paper));
    return std::make_unique<PainterPrinter>(std::move(writer));
}

} // namespace brevant
