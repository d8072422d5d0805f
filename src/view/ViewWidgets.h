#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRect>
#include <QWidget>

namespace brevant {

// A frame record on screen: an etched border with the caption set into its top edge, drawn in
// the frame's own font and fore colour. Children are placed relative to the outer corner.
class FrameBox : public QWidget {
    Q_OBJECT
public:
    explicit FrameBox(QWidget* parent = nullptr);

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // The caption heads what the frame holds, at this level (1 for a page); 0: it only names
    // the frame. Screen readers hear it as a heading.
    int headingLevel() const { return m_headingLevel; }
    void setHeadingLevel(int level) { m_headingLevel = level; }
    // Where the caption is drawn, in the frame's coordinates; empty without a caption.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    int m_headingLevel = 0;
};

// A label record on screen: a word-wrapping label that a screen reader can also hear as a
// heading, or as a figure whose changes it is told of (a score).
class TextLabel : public QLabel {
    Q_OBJECT
public:
    explicit TextLabel(QWidget* parent = nullptr);

    // Sets the text; a figure's change is announced as a change of value.
    void setCaption(const QString& caption);
    int headingLevel() const { return m_headingLevel; }
    void setHeadingLevel(int level) { m_headingLevel = level; }
    bool isValue() const { return m_value; }
    void setValue(bool value) { m_value = value; }

private:
    int m_headingLevel = 0;
    bool m_value = false;
};

// A multi-line text box record on screen. Qt lays a paragraph out whole before it shows any
// of it, at a cost that grows with its length, so a text too long for that to pass unnoticed
// shows only its beginning, read-only and with a line that says how much more there is, until
// the box takes the focus: then it holds the whole text, to read and to edit. What the box
// holds (text()) is always the whole text.
class TextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    // A text longer than this shows only its beginning while the box has no focus: laid out in
    // a few milliseconds, and far more than the box shows without scrolling.
    static constexpr qsizetype kLongText = 16384;

    explicit TextArea(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // True while only the beginning of the text shows.
    bool showsPart() const { return !m_whole.isNull(); }

signals:
    // The user changed the text.
    void edited();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void showText(const QString& shown);
    // Sets the wrap mode that text takes.
    void wrapLike(const QString& text);

    // The whole text while only its beginning shows; null otherwise.
    QString m_whole;
    // Non-zero while the box puts a text in itself: Qt's signals then are not the user's.
    int m_setting = 0;
};

// The window's toolbar: an opaque strip across the top of the client area that pages scroll
// under, with a line along its bottom edge.
class ToolbarStrip : public QWidget {
    Q_OBJECT
public:
    explicit ToolbarStrip(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A picture box: its picture drawn from the top-left corner, cut off where the box ends, on the
// box's background colour.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // The picture by its file name; it is read when the box is first painted, so that a box
    // closed before it shows reads nothing.
    void setPicture(const QString& fileName);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_fileName;
    QPixmap m_picture;
    bool m_read = false;
};

// An option button or check box whose caption wraps inside the record's box: an indicator-only
// button beside a word-wrapping label. A click anywhere on the caption counts as a click on the
// button. The button does not group itself with its siblings: which option is selected is
// the tree's to decide, and the view mirrors it.
class ChoiceBox : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Option, Check };
    ChoiceBox(Kind kind, QWidget* parent = nullptr);

    bool isOption() const { return m_kind == Kind::Option; }
    // The button takes the focus and stands for the whole box with a screen reader: an option
    // or a check box named by the caption.
    QAbstractButton* button() const { return m_button; }
    QLabel* label() const { return m_label; }
    void setCaption(const QString& caption);
    void setChecked(bool checked);
    void setCaptionAlignment(Qt::Alignment alignment);
    // Whether Tab stops at the button; it takes the focus by a click either way.
    void setTabStop(bool tabStop);

signals:
    // The user clicked the button or its caption; the argument is the button's state after it.
    void clicked(bool);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The focus frame goes around the caption, as on any button with a text: the button itself
    // shows only its indicator.
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutParts();

    Kind m_kind;
    QAbstractButton* m_button;
    QLabel* m_label;
};

} // namespace brevant
