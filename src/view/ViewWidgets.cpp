#include "view/ViewWidgets.h"

#include "view/Artwork.h"

#include "print/TextWrap.h"
#include "widgets/NumberText.h"

#include <QAccessible>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QResource>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <cctype>
#include <utility>

namespace brevant {

namespace {

// The caption starts this far from the frame's left edge, with a little clear space around it.
constexpr int kCaptionIndent = 6;
constexpr int kCaptionPadding = 2;
constexpr int kIndicatorGap = 4;
// The focus frame stands this far clear of the caption's text at its sides.
constexpr int kFocusPadding = 2;

// A button that shows only its indicator and takes a click anywhere in its own box, not only
// on the drawn circle or square.
template <typename Button> class IndicatorButton : public Button {
public:
    explicit IndicatorButton(QWidget* parent) : Button(parent) {}

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// A binary PPM of 8-bit samples built into the program uncompressed is taken as it lies in
// memory, with nothing to decode; any other picture is read by Qt's image readers.
QImage readPicture(const QString& fileName)
{
    loadArtwork();
    const QResource resource(fileName);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        const QByteArrayView bytes(resource.data(), resource.size());
        // "P6", then width, height and the largest sample, each after white space, and one
        // white space before the pixels. (Comments in the header are left to the readers.)
        qsizetype at = 2;
        const auto number = [&]() -> int {
            while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at])))
                ++at;
            int value = 0;
            const qsizetype start = at;
            while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])) && value < 100000)
                value = value * 10 + (bytes[at++] - '0');
            return at > start ? value : -1;
        };
        if (bytes.startsWith("P6")) {
            const int width = number();
            const int height = number();
            const int largest = number();
            if (width > 0 && height > 0 && largest == 255 && at < bytes.size() &&
                std::isspace(static_cast<unsigned char>(bytes[at])) &&
                bytes.size() - at - 1 >= qsizetype{3} * width * height) {
                return QImage(reinterpret_cast<const uchar*>(bytes.data() + at + 1), width, height,
                              qsizetype{3} * width, QImage::Format_RGB888);
            }
        }
    }
    return QImage(fileName);
}

} // namespace

FrameBox::FrameBox(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void FrameBox::setCaption(const QString& caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    update();
}

QRect FrameBox::captionRect() const
{
    if (m_caption.isEmpty())
        return {};
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(m_caption);
    const QRect textRect(kCaptionIndent, 0, textWidth + 2 * kCaptionPadding, metrics.height());
    return textRect.intersected(rect().adjusted(0, 0, -kCaptionIndent, 0));
}

void FrameBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // The border runs through the middle of the caption line.
    const int lineY = m_caption.isEmpty() ? 0 : metrics.height() / 2;
    const QRect box = rect().adjusted(0, lineY, -1, -1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(box.adjusted(1, 1, 0, 0));

    if (m_caption.isEmpty())
        return;
    const QRect textRect = captionRect();
    painter.fillRect(textRect, palette().brush(backgroundRole()));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect.adjusted(kCaptionPadding, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
}

TextLabel::TextLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void TextLabel::setCaption(const QString& caption)
{
    if (text() == caption)
        return;
    setText(caption);
    // Only a screen reader listens.
    if (m_value && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, valueOfText(caption));
        QAccessible::updateAccessibility(&event);
    }
}

TextArea::TextArea(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_setting)
            return;
        wrapLike(toPlainText());
        emit edited();
    });
}

QString TextArea::text() const
{
    return showsPart() ? m_whole : toPlainText();
}

void TextArea::setText(const QString& text)
{
    if (text.size() <= kLongText || hasFocus()) {
        m_whole = QString();
        setReadOnly(false);
        showText(text);
        return;
    }
    // The beginning ends at a space where there is one near the cut, and never inside a
    // character written as two code units.
    qsizetype cut = kLongText;
    const qsizetype space = text.lastIndexOf(u' ', cut);
    if (space > cut - 200)
        cut = space + 1;
    else if (text.at(cut - 1).isHighSurrogate())
        --cut;
    m_whole = text;
    // Read-only, so that nothing but the whole text is ever edited.
    setReadOnly(true);
    showText(text.left(cut) +
             QStringLiteral("\n[%L1 more characters: click or tab into the box to see the whole text]")
                 .arg(text.size() - cut));
}

void TextArea::showText(const QString& shown)
{
    ++m_setting;
    // The text shown so far goes first, so that a new wrap mode never lays it out again.
    clear();
    wrapLike(shown);
    setPlainText(shown);
    --m_setting;
}

void TextArea::wrapLike(const QString& text)
{
    // A new mode lays the whole text out again.
    if (const QTextOption::WrapMode mode = typedTextWrap(text); mode != wordWrapMode())
        setWordWrapMode(mode);
}

void TextArea::focusInEvent(QFocusEvent* event)
{
    if (showsPart()) {
        // Where the reader had scrolled to stays in view.
        const int scrolled = verticalScrollBar()->value();
        const QString whole = std::exchange(m_whole, QString());
        showText(whole);
        setReadOnly(false);
        verticalScrollBar()->setValue(scrolled);
    }
    QPlainTextEdit::focusInEvent(event);
}

ToolbarStrip::ToolbarStrip(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void ToolbarStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void PictureBox::setPicture(const QString& fileName)
{
    m_fileName = fileName;
    m_picture = QPixmap();
    m_read = false;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (!m_read) {
        m_read = true;
        if (!m_fileName.isEmpty())
            m_picture = QPixmap::fromImage(readPicture(m_fileName));
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

ChoiceBox::ChoiceBox(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind), m_label(new QLabel(this))
{
    if (kind == Kind::Option) {
        auto* radio = new IndicatorButton<QRadioButton>(this);
        radio->setAutoExclusive(false);
        m_button = radio;
    } else {
        m_button = new IndicatorButton<QCheckBox>(this);
    }
    setFocusProxy(m_button);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->installEventFilter(this);
    m_button->installEventFilter(this);
    connect(m_button, &QAbstractButton::clicked, this, &ChoiceBox::clicked);
}

void ChoiceBox::setCaption(const QString& caption)
{
    if (m_label->text() == caption)
        return;
    m_label->setText(caption);
    // The button is named by the caption unless it was given a name of its own.
    if (m_button->accessibleName().isEmpty() && QAccessible::isActive()) {
        QAccessibleEvent event(m_button, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void ChoiceBox::setChecked(bool checked)
{
    m_button->setChecked(checked);
}

void ChoiceBox::setTabStop(bool tabStop)
{
    m_button->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void ChoiceBox::setCaptionAlignment(Qt::Alignment alignment)
{
    m_label->setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
}

void ChoiceBox::resizeEvent(QResizeEvent*)
{
    layoutParts();
}

void ChoiceBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layoutParts();
}

void ChoiceBox::layoutParts()
{
    // The caption starts at the top of the box, level with the points beside it, and the
    // indicator stands centred on the caption's first line.
    const QSize indicator = m_button->sizeHint();
    const int lineHeight = m_label->fontMetrics().height();
    const int rowHeight = std::max(indicator.height(), lineHeight);
    m_button->setGeometry(0, 0, indicator.width(), rowHeight);
    const int textLeft = indicator.width() + kIndicatorGap;
    const int textTop = (rowHeight - lineHeight) / 2;
    m_label->setGeometry(textLeft, textTop, std::max(0, width() - textLeft), std::max(0, height() - textTop));
}

void ChoiceBox::paintEvent(QPaintEvent*)
{
    if (!m_button->hasFocus() || m_label->text().isEmpty())
        return;
    const QRect text = m_label->fontMetrics().boundingRect(
        m_label->geometry(), int(m_label->alignment()) | Qt::TextWordWrap, m_label->text());
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect = text.adjusted(-kFocusPadding, 0, kFocusPadding, 0).intersected(rect());
    frame.backgroundColor = palette().color(backgroundRole());
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

bool ChoiceBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_button) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            update();
        return QWidget::eventFilter(watched, event);
    }
    if (watched != m_label)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (m_label->rect().contains(mouse->position().toPoint()) && m_button->isEnabled()) {
            m_button->setFocus(Qt::MouseFocusReason);
            m_button->click();
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace brevant
