// The Qt window over a real assessment window: what the user does reaches the tree as the
// same calls that code makes, and what the tree holds is what the window shows. Printing from
// the window reaches the printer the scripted print dialog yields.
#include "support/InstalledFace.h"
#include "support/ScriptedServices.h"
#include "view/ViewWidgets.h"
#include "view/WindowView.h"
#include "widgets/BuildInfo.h"
#include "window/frmSteamOp.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <memory>

using namespace brevant;

namespace {

// Passes every event on to the window and counts what arrived, per widget.
class CountingEvents : public WidgetEvents {
public:
    // Holds a reference to the object it forwards to, which must outlive it. Tests install the
    // counter with setEvents and put the engine back before the counter goes out of scope.
    explicit CountingEvents(WidgetEvents& inner) : m_inner(inner) {}

    // Number of textLostFocus calls, keyed by the record that lost focus.
    QHash<const Widget*, int> lostFocus;
    int scrollChanges = 0;
    // Plain value changes and changes made while the thumb is dragged are counted apart. A test
    // can then tell wheel and key scrolling from a drag.
    int scrollDrags = 0;

    // Events that need no counting are forwarded unchanged.
    void optionSelected(Widget& option) override { m_inner.optionSelected(option); }
    void checkChanged(Widget& check) override { m_inner.checkChanged(check); }
    void textLostFocus(Widget& text) override
    {
        ++lostFocus[&text];
        m_inner.textLostFocus(text);
    }
    void scrollChanged(Widget& bar) override
    {
        ++scrollChanges;
        m_inner.scrollChanged(bar);
    }
    void scrollDragged(Widget& bar) override
    {
        ++scrollDrags;
        m_inner.scrollDragged(bar);
    }
    void menuChosen(Widget& item) override { m_inner.menuChosen(item); }
    void toolbarClicked(Widget& button) override { m_inner.toolbarClicked(button); }

private:
    WidgetEvents& m_inner;
};

// A text of length characters, words and spaces, as a long description might be typed.
QString wordsOf(qsizetype length)
{
    // Each pass appends the phrase numbered with the length so far, so the text has spaces every
    // few words and no two chunks are alike. The first chunk is "steam trap survey of the north
    // header 0, ". The last pass overshoots, and truncate cuts the text to exactly length
    // characters.
    QString text;
    while (text.size() < length)
        text += QStringLiteral("steam trap survey of the north header %1, ").arg(text.size());
    text.truncate(length);
    return text;
}

int pixels(int twips)
{
    // Tree geometry is in twips, and 15 twips make one pixel, rounded. 11880 twips give 792
    // pixels, and 3000 give 200.
    return qRound(twips / 15.0);
}

} // namespace

class TestWindowView : public QObject {
    Q_OBJECT

private:
    // init makes all three fresh for each test function, and cleanup destroys them view first. The
    // view was built on the form, and the form on the services.
    std::unique_ptr<ScriptedServices> m_services;
    std::unique_ptr<frmSteamOp> m_form;
    std::unique_ptr<WindowView> m_view;

    WidgetTree& tree() { return m_form->tree(); }
    // An index of -1 selects a control that is not part of an array, such as mnSave or VScroll1.
    Widget& record(const char* family, int index = -1)
    {
        return tree().at(QString::fromLatin1(family), index);
    }
    QWidget* widget(const char* family, int index = -1) { return m_view->widgetFor(record(family, index)); }
    // Returns the view widget itself if it is a T, else the first T among its children, as when
    // the widget is a box around the control. The result is null when neither is a T.
    template <typename T> T* part(const char* family, int index = -1)
    {
        QWidget* shown = widget(family, index);
        auto* direct = qobject_cast<T*>(shown);
        return direct ? direct : shown->findChild<T*>();
    }
    QAction* action(const char* family, int index = -1) { return m_view->actionFor(record(family, index)); }
    QToolButton* toolbarButton(const char* key)
    {
        // Toolbar buttons are looked up by key, such as "Next" or "Back", not by family and index.
        return qobject_cast<QToolButton*>(m_view->widgetFor(*tree().toolbarButton(QString::fromLatin1(key))));
    }
    // Brings the page holding record to the front, as the Navigate menu does.
    void showPageOf(const Widget& shown)
    {
        // Climbs to the outermost container and passes its index to mnNav_Click as the page
        // number. The record must lie inside a wizard page for that index to name a page.
        const Widget* page = &shown;
        while (page->container())
            page = page->container();
        m_form->mnNav_Click(static_cast<std::int16_t>(page->index()));
    }
    // The title as the window system shows it.
    QString shownTitle() const { return m_view->windowHandle()->title(); }
    // The button of an option or a check box.
    QAbstractButton* answerButton(const QString& family, int index)
    {
        // Any family other than opAnswer is taken as chkAnswer.
        if (family == u"opAnswer")
            return part<QRadioButton>("opAnswer", index);
        return part<QCheckBox>("chkAnswer", index);
    }
    QString shownText(const Widget* label)
    {
        // The cast yields null for a record whose widget is not a QLabel.
        return qobject_cast<QLabel*>(m_view->widgetFor(*label))->text();
    }

private slots:
    // Form_Load runs before the view is built. The view must be the active window before any test
    // sends input to it.
    void init()
    {
        m_services = std::make_unique<ScriptedServices>();
        m_form = std::make_unique<frmSteamOp>(*m_services);
        m_form->Form_Load();
        m_view = std::make_unique<WindowView>(*m_form);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    }

    void cleanup()
    {
        m_view.reset();
        m_form.reset();
        m_services.reset();
    }

    void opensAtTheDesignedClientSize()
    {
        // 792 by 554 pixels times 15 gives the tree's 11880 by 8310 twips, so the view and the
        // tree agree on the client area.
        QCOMPARE(m_view->clientArea()->size(), QSize(792, 554));
        QCOMPARE(tree().clientWidth(), 11880);
        QCOMPARE(tree().clientHeight(), 8310);
        QCOMPARE(shownTitle(), QStringLiteral("Steam System Brevant"));
    }

    void theTitleMarksUnsavedChangesAndKeepsTheCaption()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(!m_view->isWindowModified());
        // Page index 2 holds opAnswer(0), and a click on it is a change. That sets the window's
        // modified flag, and with it the "*" in the title the window system shows, while the
        // tree's caption stays without it.
        m_form->mnNav_Click(2);
        QTest::mouseClick(part<QRadioButton>("opAnswer", 0), Qt::LeftButton);
        QVERIFY(m_view->isWindowModified());
        QCOMPARE(shownTitle(), QStringLiteral("Steam System Brevant*"));
        QCOMPARE(tree().caption(), QStringLiteral("Steam System Brevant"));

        // A "[*]" in a file name is shown as it stands; Windows allows no "*" in a name.
#ifdef Q_OS_WIN
        const QString name = QStringLiteral("plant[1].txt");
#else
        // Qt replaces "[*]" in a window title with the modified mark. A file name that holds it
        // must still show as typed.
        const QString name = QStringLiteral("plant[*].txt");
#endif
        // The queued path answers the save dialog. After saving, the modified flag is clear, and
        // both the shown title and the tree caption gain " - " and the file name.
        m_services->queueSavePath(dir.filePath(name));
        QVERIFY(m_form->doSave());
        QVERIFY(!m_view->isWindowModified());
        QCOMPARE(shownTitle(), QStringLiteral("Steam System Brevant - ") + name);
        QCOMPARE(tree().caption(), QStringLiteral("Steam System Brevant - ") + name);

        // A typed text counts once its box is left, as it does for the prompt.
        QWidget* description = widget("txtAnswer", 1);
        // Typing into txtAnswer(1) on page index 1 leaves the flag clear. Moving the focus to
        // txtAnswer(0) sets it, and the "*" then follows the file name.
        m_form->mnNav_Click(1);
        description->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(description, QStringLiteral("Brewery"));
        QVERIFY(!m_view->isWindowModified());
        widget("txtAnswer", 0)->setFocus(Qt::TabFocusReason);
        QVERIFY(m_view->isWindowModified());
        QCOMPARE(shownTitle(), QStringLiteral("Steam System Brevant - ") + name + u'*');
    }

    void theStatusBarSaysWhereTheUserIsAndAnyStatusText()
    {
        auto* bar = m_view->findChild<QStatusBar*>();
        QVERIFY(bar && bar->isVisible());
        // Collects the texts of the status bar's visible labels only, so a hidden label does not
        // count.
        const auto shownLabels = [bar] {
            QStringList texts;
            for (const QLabel* label : bar->findChildren<QLabel*>()) {
                if (label->isVisible())
                    texts << label->text();
            }
            return texts;
        };
        QCOMPARE(shownLabels(), QStringList{"Page 1 of 8: Introduction"});
        // Triggering mnNav(2) moves to the third page. Its menu item alone is checked, and the
        // status text names the page number, the page count and the title.
        action("mnNav", 2)->trigger();
        QCOMPARE(shownLabels(), QStringList{"Page 3 of 8: Steam System Profiling"});
        for (int page = 0; page < 8; ++page)
            QCOMPARE(action("mnNav", page)->isChecked(), page == 2);
        // The toolbar's Next moves the check mark on to the next item.
        QTest::mouseClick(toolbarButton("Next"), Qt::LeftButton);
        QVERIFY(action("mnNav", 3)->isChecked());
        QVERIFY(!action("mnNav", 2)->isChecked());
        // Choosing the page shown keeps its mark.
        action("mnNav", 3)->trigger();
        QVERIFY(action("mnNav", 3)->isChecked());
        // Kept to show that showing and clearing a status text leaves the client height as it was.
        const int height = tree().clientHeight();

        // A status text shows in a second label beside the page label.
        tree().setStatusText(QStringLiteral("Unsaved answers cannot be kept safe."));
        QCOMPARE(shownLabels().size(), 2);
        QVERIFY(shownLabels().contains(QStringLiteral("Unsaved answers cannot be kept safe.")));
        // A menu's passing hint does not wipe it.
        QStatusTipEvent hint(QString{});
        QApplication::sendEvent(m_view.get(), &hint);
        QCOMPARE(shownLabels().size(), 2);

        // Clearing the text leaves only the page label, now for the fourth page that Next reached.
        tree().setStatusText(QString());
        QCOMPARE(shownLabels(), QStringList{"Page 4 of 8: Steam System Operating Practices"});
        QCOMPARE(tree().clientHeight(), height);
    }

    void clickingAnAnswerScoresIt_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("index");
        // Each row names one answer by family and index; the row names give the question key it
        // belongs to.
        QTest::newRow("option opAnswer(0), SC1 yes") << "opAnswer" << 0;
        QTest::newRow("option opAnswer(10), MS2 by major user") << "opAnswer" << 10;
        QTest::newRow("check box chkAnswer(0), MS1 steam production") << "chkAnswer" << 0;
    }

    void clickingAnAnswerScoresIt()
    {
        QFETCH(QString, family);
        QFETCH(int, index);
        Widget& answer = tree().at(family, index);
        showPageOf(answer);
        QAbstractButton* button = answerButton(family, index);
        QVERIFY(button && button->isVisible());
        // The answer starts unset on a freshly loaded form.
        QVERIFY(!answer.value());

        QTest::mouseClick(button, Qt::LeftButton);

        QVERIFY(answer.value());
        QVERIFY(button->isChecked());
        QVERIFY(m_form->bFileChanged());
        // The question key is the tag of the frame that holds the answer. The question's own score
        // label and its cell in the summary must both show the answer's tag as the score, in the
        // tree and on screen.
        const QString key = answer.container()->tag();
        const Widget* yourScore = m_form->colQuestions().item(key)->ScoreLabel;
        const Widget* summaryCell = m_form->colScoreLabels().item(key);
        QCOMPARE(yourScore->caption(), answer.tag());
        QCOMPARE(shownText(yourScore), answer.tag());
        QCOMPARE(shownText(summaryCell), answer.tag());
    }

    // A second click on a selected option keeps it; one on a ticked box unticks it again.
    void clickingAnAnswerTwice_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("given"); // whether the answer is given after the second click
        QTest::newRow("the selected option stays selected") << "opAnswer" << 0 << true;
        QTest::newRow("a check box is unticked again") << "chkAnswer" << 0 << false;
    }

    void clickingAnAnswerTwice()
    {
        QFETCH(QString, family);
        QFETCH(int, index);
        QFETCH(bool, given);
        Widget& answer = tree().at(family, index);
        showPageOf(answer);
        QAbstractButton* button = answerButton(family, index);
        // Two clicks in a row: an option stays selected, and a check box goes back to unticked.
        // The question's score label then reads "0".
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(answer.value(), given);
        QCOMPARE(button->isChecked(), given);
        const Widget* yourScore = m_form->colQuestions().item(answer.container()->tag())->ScoreLabel;
        QCOMPARE(shownText(yourScore), given ? answer.tag() : QStringLiteral("0"));
    }

    void clickingAnOptionsCaptionSelectsItAndClearsItsSiblings()
    {
        Widget& yes = record("opAnswer", 0);
        Widget& no = record("opAnswer", 1);
        showPageOf(yes);
        QTest::mouseClick(part<QRadioButton>("opAnswer", 0), Qt::LeftButton);

        // The option's caption is a label apart from its button. A click 5 pixels in from its left
        // edge, half way down, must select the option as a click on the button would.
        auto* caption = static_cast<ChoiceBox*>(widget("opAnswer", 1))->label();
        QCOMPARE(caption->text(), no.caption());
        QTest::mouseClick(caption, Qt::LeftButton, {}, QPoint(5, caption->height() / 2));

        // Selecting opAnswer(1) clears opAnswer(0) in both the tree and the view, and the SC1
        // score drops to "0".
        QVERIFY(no.value());
        QVERIFY(!yes.value());
        QVERIFY(part<QRadioButton>("opAnswer", 1)->isChecked());
        QVERIFY(!part<QRadioButton>("opAnswer", 0)->isChecked());
        QCOMPARE(m_form->colQuestions().item(QStringLiteral("SC1"))->ScoreLabel->caption(),
                 QStringLiteral("0"));
    }

    void typingReachesTheTreeAndLeavingRaisesLostFocusOnce_data()
    {
        // Each row types into one box, then clicks a second box and a third. The one-line box is
        // txtAnswer(11), and the multi-line one is txtAnswer(1).
        QTest::addColumn<int>("typedBox");
        QTest::addColumn<int>("nextBox");
        QTest::addColumn<int>("thirdBox");
        QTest::newRow("one-line box txtAnswer(11)") << 11 << 10 << 24;
        QTest::newRow("multi-line box txtAnswer(1)") << 1 << 11 << 10;
    }

    void typingReachesTheTreeAndLeavingRaisesLostFocusOnce()
    {
        QFETCH(int, typedBox);
        QFETCH(int, nextBox);
        QFETCH(int, thirdBox);
        // The counter wraps the form's engine, so every event still reaches it. It is taken out
        // again at the end, since it lives only in this function.
        CountingEvents counter(m_form->engine());
        tree().setEvents(&counter);
        Widget& typed = record("txtAnswer", typedBox);
        showPageOf(typed);
        QWidget* edit = widget("txtAnswer", typedBox);
        QVERIFY(edit->isVisible());

        // The click only asks for the focus; QTRY_VERIFY waits until the focus has arrived.
        QTest::mouseClick(edit, Qt::LeftButton);
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("Pulp and paper"));
        // Each keystroke reaches the tree's text at once. Only leaving the box raises
        // textLostFocus and marks the file changed.
        QCOMPARE(typed.text(), QStringLiteral("Pulp and paper"));
        QCOMPARE(counter.lostFocus.value(&typed), 0);
        QVERIFY(!m_form->bFileChanged());

        QTest::mouseClick(widget("txtAnswer", nextBox), Qt::LeftButton);
        QTRY_VERIFY(widget("txtAnswer", nextBox)->hasFocus());
        QCOMPARE(counter.lostFocus.value(&typed), 1);
        QVERIFY(m_form->bFileChanged());

        // Moving on from the second box raises that box's own lost-focus event, and no more for
        // the first.
        QTest::mouseClick(widget("txtAnswer", thirdBox), Qt::LeftButton);
        QTRY_VERIFY(widget("txtAnswer", thirdBox)->hasFocus());
        QCOMPARE(counter.lostFocus.value(&typed), 1);
        QCOMPARE(counter.lostFocus.value(&record("txtAnswer", nextBox)), 1);
        tree().setEvents(&m_form->engine());
    }

    // A text longer than a line edit keeps unless told otherwise (32,767 characters) comes
    // through an edit whole, in either kind of box.
    void aLongTextComesThroughAnEditWhole_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<Qt::KeyboardModifiers>("toEnd"); // with the End key
        // A line edit reaches the end with End alone. A plain text edit needs Ctrl+End to reach
        // the end of its document rather than of the line.
        QTest::newRow("one-line box txtAnswer(11)") << 11 << Qt::KeyboardModifiers(Qt::NoModifier);
        QTest::newRow("multi-line box txtAnswer(1)") << 1 << Qt::KeyboardModifiers(Qt::ControlModifier);
    }

    void aLongTextComesThroughAnEditWhole()
    {
        QFETCH(int, box);
        QFETCH(Qt::KeyboardModifiers, toEnd);
        Widget& typed = record("txtAnswer", box);
        // 41891 characters is more than the 32,767 a line edit keeps by default, so any cut at
        // that limit would show.
        const QString text = wordsOf(41891);
        typed.setText(text);
        showPageOf(typed);
        QWidget* edit = widget("txtAnswer", box);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_End, toEnd);
        QTest::keyClick(edit, Qt::Key_Backspace);
        // One Backspace at the end must leave the whole text less its last character. The length
        // is checked first, so a failure reports the size.
        QCOMPARE(typed.text().size(), text.size() - 1);
        QVERIFY(typed.text() == text.chopped(1));
    }

    // A text too long to lay out unnoticed shows its beginning, and how much more there is,
    // until the box takes the focus; the tree holds the whole text all the while, and taking
    // the focus is no edit. A text with a very long run without a space wraps anywhere.
    void aLongTextShowsItsBeginningUntilTheBoxTakesTheFocus_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTextOption::WrapMode>("wrap");
        // Both texts are 300000 characters long. The one without spaces must wrap anywhere, and
        // the one with words must wrap at word boundaries where it can.
        QTest::newRow("words") << wordsOf(300000) << QTextOption::WrapAtWordBoundaryOrAnywhere;
        QTest::newRow("no space") << QString(300000, u'7') << QTextOption::WrapAnywhere;
    }

    void aLongTextShowsItsBeginningUntilTheBoxTakesTheFocus()
    {
        QFETCH(QString, text);
        QFETCH(QTextOption::WrapMode, wrap);
        Widget& box = record("txtAnswer", 1);
        box.setText(text);
        showPageOf(box);
        auto* area = part<QPlainTextEdit>("txtAnswer", 1);
        // While the box has no focus, it shows fewer than 20000 characters: a leading part of the
        // text, a newline, then a notice line.
        const QString shown = area->toPlainText();
        QVERIFY2(shown.size() < 20000, qPrintable(QString::number(shown.size())));
        // lineEnd is the index of that newline, and so also the length of the part shown. The
        // notice counts the rest, text.size() - lineEnd, formatted with %L1 so that digits are
        // grouped as the locale groups them.
        const qsizetype lineEnd = shown.lastIndexOf(u'\n');
        QVERIFY(lineEnd > 10000);
        QVERIFY(text.startsWith(shown.left(lineEnd)));
        QCOMPARE(shown.mid(lineEnd + 1),
                 QStringLiteral("[%L1 more characters: click or tab into the box to see the whole text]")
                     .arg(text.size() - lineEnd));
        // The box is read-only while it shows only a part, and its wrap mode is the same before
        // and after it takes the focus.
        QVERIFY(area->isReadOnly());
        QCOMPARE(area->wordWrapMode(), wrap);

        // A click on the viewport gives the focus. The box then holds the full text and becomes
        // editable, while the tree's text is untouched and no change is flagged.
        QTest::mouseClick(area->viewport(), Qt::LeftButton);
        QTRY_VERIFY(area->hasFocus());
        QVERIFY(area->toPlainText() == text);
        QVERIFY(!area->isReadOnly());
        QCOMPARE(area->wordWrapMode(), wrap);
        QVERIFY(box.text() == text);
        QVERIFY(!m_form->bFileChanged());
        // Ctrl+End followed by typing appends to the whole text, and the tree receives the
        // addition.
        QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(area, QStringLiteral(" end"));
        QVERIFY(box.text() == text + QStringLiteral(" end"));

        // Set again while the box has no focus, the text shows in part again.
        QTest::mouseClick(widget("txtAnswer", 11), Qt::LeftButton);
        QTRY_VERIFY(!area->hasFocus());
        box.setText(text);
        QVERIFY(area->toPlainText().size() < 20000);
    }

    void leavingAFuelBox_data()
    {
        // Each row gives the text typed, whether leaving the box brings a message, and the total
        // expected in txtAnswer(13).
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("complains");
        QTest::addColumn<QString>("total");
        QTest::newRow("letters") << "coal" << true << "";
        QTest::newRow("a number") << "40" << false << "40";
    }

    void leavingAFuelBox()
    {
        QFETCH(QString, typed);
        QFETCH(bool, complains);
        QFETCH(QString, total);
        showPageOf(record("txtAnswer", 9));
        // txtAnswer(9) is the coal box, and leaving it for txtAnswer(11) runs the check. Letters
        // bring one message titled "BRVT" that names the question and leave the total empty. A
        // number is carried into the total.
        auto* fuel = part<QLineEdit>("txtAnswer", 9);
        QTest::mouseClick(fuel, Qt::LeftButton);
        QTRY_VERIFY(fuel->hasFocus());
        QTest::keyClicks(fuel, typed);
        QTest::mouseClick(widget("txtAnswer", 11), Qt::LeftButton);

        QCOMPARE(m_services->messages().size(), complains ? size_t(1) : size_t(0));
        if (complains) {
            QCOMPARE(m_services->messages().front().text,
                     QStringLiteral(
                         "Please enter a numeric value.\n\nCoal (question F of Basic Data) holds \"%1\".")
                         .arg(typed));
            QCOMPARE(m_services->messages().front().title, QStringLiteral("BRVT"));
        }
        QCOMPARE(part<QLineEdit>("txtAnswer", 13)->text(), total);
    }

    void treeChangesAppearOnTheWidgets()
    {
        // Each change is made on the tree record and checked on the view widget straight after,
        // without waiting for events.
        Widget& question = record("lblQuestion", 0);
        question.setCaption(QStringLiteral("Do you know your steam cost?"));
        QCOMPARE(part<QLabel>("lblQuestion", 0)->text(), QStringLiteral("Do you know your steam cost?"));

        record("fraSingAns", 0).setCaption(QStringLiteral("SC1*"));
        QCOMPARE(static_cast<FrameBox*>(widget("fraSingAns", 0))->caption(), QStringLiteral("SC1*"));
        record("opAnswer", 0).setCaption(QStringLiteral("yes, monthly"));
        QCOMPARE(static_cast<ChoiceBox*>(widget("opAnswer", 0))->label()->text(),
                 QStringLiteral("yes, monthly"));
        record("txtAnswer", 9).setText(QStringLiteral("12.5"));
        QCOMPARE(part<QLineEdit>("txtAnswer", 9)->text(), QStringLiteral("12.5"));

        // 300,450,3000,600 twips become 20,30,200,40 pixels, each divided by 15.
        question.setGeometry(300, 450, 3000, 600);
        QCOMPARE(widget("lblQuestion", 0)->geometry(), QRect(20, 30, 200, 40));

        question.setVisible(false);
        QVERIFY(widget("lblQuestion", 0)->isHidden());
        question.setVisible(true);
        QVERIFY(!widget("lblQuestion", 0)->isHidden());

        record("chkAnswer", 1).setEnabled(false);
        QVERIFY(!widget("chkAnswer", 1)->isEnabled());

        // Setting opAnswer(0) in the tree also unchecks opAnswer(1) in the view.
        record("opAnswer", 0).setValue(true);
        QVERIFY(part<QRadioButton>("opAnswer", 0)->isChecked());
        QVERIFY(!part<QRadioButton>("opAnswer", 1)->isChecked());

        // The "*" here comes from the tree's modified flag. setModified(false) clears it, and the
        // caption stays.
        tree().setCaption(QStringLiteral("Steam System Brevant - plant.txt"));
        QCOMPARE(shownTitle(), QStringLiteral("Steam System Brevant - plant.txt*"));
        tree().setModified(false);
        QCOMPARE(shownTitle(), QStringLiteral("Steam System Brevant - plant.txt"));
    }

    void designedLookIsShown()
    {
        // Pages use the installed face at 13.5 points, bold, and question labels use the same
        // face.
        const QFont pageFont = widget("fraWizard", 2)->font();
        QCOMPARE(QFontInfo(pageFont).family(), installedFace());
        QVERIFY(pageFont.bold());
        QCOMPARE(pageFont.pointSizeF(), 13.5);
        QCOMPARE(QFontInfo(widget("lblQuestion", 0)->font()).family(), installedFace());

        // The brown headings with white text; the question's own text keeps the standard
        // colour although its frame's key is brown.
        QWidget* heading = widget("lblActions", 0);
        // autoFillBackground must be on, or the brown Window colour would not be painted behind
        // the heading's white text.
        QVERIFY(heading->autoFillBackground());
        QCOMPARE(heading->palette().color(QPalette::Window), QColor(128, 64, 0));
        QCOMPARE(heading->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(widget("fraSingAns", 0)->palette().color(QPalette::WindowText), QColor(128, 64, 0));
        QCOMPARE(widget("lblQuestion", 0)->palette().color(QPalette::WindowText),
                 QApplication::palette(widget("lblQuestion", 0)).color(QPalette::WindowText));

        // The multi-line box is a QPlainTextEdit and the one-line box a QLineEdit. VScroll1 moves
        // 500 per step and 1000 per page, the amounts the scroll test relies on.
        QVERIFY(qobject_cast<QPlainTextEdit*>(widget("txtAnswer", 1)));
        QVERIFY(qobject_cast<QLineEdit*>(widget("txtAnswer", 9)));
        QCOMPARE(part<QScrollBar>("VScroll1")->orientation(), Qt::Vertical);
        QCOMPARE(part<QScrollBar>("HScroll1")->orientation(), Qt::Horizontal);
        QCOMPARE(part<QScrollBar>("VScroll1")->singleStep(), 500);
        QCOMPARE(part<QScrollBar>("VScroll1")->pageStep(), 1000);
        // Save uses the platform's standard Save sequence, and mnSep2 becomes a separator action.
        QCOMPARE(action("mnSave")->shortcut(), QKeySequence(QKeySequence::Save));
        QVERIFY(action("mnSep2")->isSeparator());
    }

    void menuItemsAndToolbarButtonsReachTheirHandlers_data()
    {
        QTest::addColumn<int>("startPage");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expectedPage");
        // Each row starts on a page, fires a menu item by name and index or a toolbar button by
        // key, and gives the page expected after. The last two rows fire a control that is
        // disabled on that page, so the page must not move.
        QTest::newRow("menu Next") << 0 << "menu"
                                   << "mnNext" << -1 << 1;
        QTest::newRow("menu Back") << 4 << "menu"
                                   << "mnBack" << -1 << 3;
        QTest::newRow("menu page 7") << 2 << "menu"
                                     << "mnNav" << 6 << 6;
        QTest::newRow("toolbar Next") << 0 << "toolbar"
                                      << "Next" << -1 << 1;
        QTest::newRow("toolbar Back") << 5 << "toolbar"
                                      << "Back" << -1 << 4;
        QTest::newRow("toolbar Back on page 0 is disabled") << 0 << "toolbar"
                                                            << "Back" << -1 << 0;
        QTest::newRow("menu Next on page 7 is disabled") << 7 << "menu"
                                                         << "mnNext" << -1 << 7;
    }

    void menuItemsAndToolbarButtonsReachTheirHandlers()
    {
        QFETCH(int, startPage);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(int, expectedPage);
        m_form->mnNav_Click(static_cast<std::int16_t>(startPage));
        // Menu items are fired through their QAction, and toolbar buttons with a real click.
        if (control == u"menu")
            m_view->actionFor(tree().at(name, index))->trigger();
        else
            QTest::mouseClick(toolbarButton(name.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(m_form->iCurrentFrame(), expectedPage);
    }

    void nextBackAndTheMenuWalkEveryPageShowingOnlyTheCurrentOne()
    {
        // For the current page, the frame index must match, and only that one of the eight pages
        // may be visible. Back is disabled only on page 0 and Next only on page 7, in the menu and
        // on the toolbar alike.
        const auto checkOnly = [this](int current) {
            QCOMPARE(m_form->iCurrentFrame(), current);
            for (int page = 0; page < 8; ++page)
                QCOMPARE(widget("fraWizard", page)->isVisible(), page == current);
            QCOMPARE(toolbarButton("Back")->isEnabled(), current != 0);
            QCOMPARE(action("mnBack")->isEnabled(), current != 0);
            QCOMPARE(toolbarButton("Next")->isEnabled(), current != 7);
            QCOMPARE(action("mnNext")->isEnabled(), current != 7);
        };
        checkOnly(0);
        // The walk goes forward with Next to page 7 and back with mnBack to page 0. It then visits
        // every page once through the Navigate menu, in mixed order.
        for (int page = 1; page < 8; ++page) {
            QTest::mouseClick(toolbarButton("Next"), Qt::LeftButton);
            checkOnly(page);
        }
        for (int page = 6; page >= 0; --page) {
            action("mnBack")->trigger();
            checkOnly(page);
        }
        for (int page : {5, 2, 7, 6, 1, 3, 0, 4}) {
            action("mnNav", page)->trigger();
            checkOnly(page);
        }
    }

    void wheelPageKeysAndTheThumbScrollALongPage()
    {
        // As in the typing test, the counter wraps the engine and is taken out again before it
        // goes out of scope.
        CountingEvents counter(m_form->engine());
        tree().setEvents(&counter);
        // Page index 3 is long enough for VScroll1 to show, and scrolling starts at the bar's
        // minimum.
        m_form->mnNav_Click(3);
        Widget& bar = record("VScroll1");
        Widget& page = record("fraWizard", 3);
        QVERIFY(bar.isVisible());
        QVERIFY(widget("VScroll1")->isVisible());
        const int start = bar.scrollValue();
        QCOMPARE(start, int(bar.min()));
        // Checks a value everywhere it shows: in the record, in the Qt scroll bar, in the page's
        // top in twips (moved up by the value) and in the page widget's y in pixels.
        const auto pageAt = [&](int value) {
            QCOMPARE(int(bar.scrollValue()), value);
            QCOMPARE(part<QScrollBar>("VScroll1")->value(), value);
            QCOMPARE(page.top(), -value);
            QCOMPARE(widget("fraWizard", 3)->y(), pixels(-value));
        };

        QWidget* client = m_view->clientArea();
        const QPointF over(client->width() / 2.0, client->height() / 2.0);
        // A delta of -120 is one wheel notch down and scrolls one single step, 500. PageDown then
        // adds a page step to reach start plus 1500, and PageUp takes it back.
        QWheelEvent down(over, client->mapToGlobal(over), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(client, &down);
        pageAt(start + 500);

        QTest::keyClick(m_view.get(), Qt::Key_PageDown);
        pageAt(start + 1500);
        QTest::keyClick(m_view.get(), Qt::Key_PageUp);
        pageAt(start + 500);

        // +240 is two notches up, 2 × 500, which brings the page back to start. No wheel or key
        // scrolling may have counted as a drag.
        QWheelEvent up(over, client->mapToGlobal(over), {}, QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(client, &up);
        pageAt(start);
        QCOMPARE(counter.scrollDrags, 0);

        // Moving the slider while it is held down counts as a drag. The value 4000 must reach the
        // tree and the page.
        auto* thumb = part<QScrollBar>("VScroll1");
        thumb->setSliderDown(true);
        thumb->setSliderPosition(4000);
        thumb->setSliderDown(false);
        pageAt(4000);
        QVERIFY(counter.scrollDrags > 0);
        tree().setEvents(&m_form->engine());
    }

    void resizingRecentresThePages()
    {
        // The new size reaches the tree only through resize events, hence QTRY_COMPARE. The tree's
        // client size is the client area in pixels times 15.
        m_view->resize(m_view->width() + 300, m_view->height() + 100);
        QWidget* client = m_view->clientArea();
        QTRY_COMPARE(tree().clientWidth(), client->width() * 15);
        QCOMPARE(tree().clientHeight(), client->height() * 15);
        // The page, 9492 twips wide, is centred: its left edge is half the client width less 4746.
        // VScroll1 sits 252 twips in from the right edge.
        const int left = tree().clientWidth() / 2 - 9492 / 2;
        const Widget& page = record("fraWizard", m_form->iCurrentFrame());
        QCOMPARE(page.left(), left);
        QCOMPARE(widget("fraWizard", 0)->x(), pixels(left));
        QCOMPARE(record("VScroll1").left(), tree().clientWidth() - 252);
    }

    void closingAsksAboutUnsavedChanges_data()
    {
        // Each row gives whether an answer was changed first, the answer queued for the save
        // question, and whether the window closes.
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("nothing changed") << false << int(MessageResult::Cancel) << true;
        QTest::newRow("changed, Cancel keeps the window") << true << int(MessageResult::Cancel) << false;
        QTest::newRow("changed, No closes") << true << int(MessageResult::No) << true;
    }

    void closingAsksAboutUnsavedChanges()
    {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        if (changed) {
            m_form->mnNav_Click(2);
            QTest::mouseClick(part<QRadioButton>("opAnswer", 0), Qt::LeftButton);
        }
        // An answer is queued in every row. With nothing changed, no question is asked, so no
        // message is recorded and the window closes.
        m_services->queueAnswer(static_cast<MessageResult>(answer));

        // close() returns whether the window closed. Cancel keeps it visible, and No closes it
        // without saving.
        QCOMPARE(m_view->close(), closes);
        QCOMPARE(m_view->isVisible(), !closes);
        QCOMPARE(m_services->messages().size(), changed ? size_t(1) : size_t(0));
        if (changed)
            QCOMPARE(m_services->messages().front().text, QStringLiteral("Do you want to save changes?"));
    }

    void exitClosesTheWindowAsItsCloseButtonDoes()
    {
        // Exit carries every platform Quit binding, not just the first.
        QCOMPARE(action("mnExit")->shortcuts(), QKeySequence::keyBindings(QKeySequence::Quit));
        QCOMPARE(action("mnNew")->shortcut(), QKeySequence(QKeySequence::New));
        m_form->mnNav_Click(2);
        QTest::mouseClick(part<QRadioButton>("opAnswer", 0), Qt::LeftButton);

        // The first Exit is answered with Cancel and keeps the window. The second is answered with
        // No and closes it. Each asks once, so one message is recorded and then two.
        m_services->queueAnswer(MessageResult::Cancel);
        action("mnExit")->trigger();
        QVERIFY(m_view->isVisible());
        QCOMPARE(m_services->messages().size(), 1);
        QCOMPARE(m_services->messages().back().text, QStringLiteral("Do you want to save changes?"));

        m_services->queueAnswer(MessageResult::No);
        action("mnExit")->trigger();
        QVERIFY(!m_view->isVisible());
        QCOMPARE(m_services->messages().size(), 2);
    }

    void theHelpMenuSaysHowToUseTheProgramAndWhatItIs()
    {
        // Both Help items answer with a message, How to Use first and About second.
        action("mnHowTo")->trigger();
        action("mnAbout")->trigger();
        QCOMPARE(m_services->messages().size(), 2);
        const auto& howTo = m_services->messages().front();
        QCOMPARE(howTo.title, QStringLiteral("How to Use"));
        QVERIFY(howTo.text.contains(QStringLiteral("Navigate menu")));
        const auto& about = m_services->messages().back();
        QCOMPARE(about.title, QStringLiteral("About Steam System Brevant"));
        // About must name the program version, the Qt version it runs on, the LGPL and the
        // recovery folder, written with native separators.
        QVERIFY(about.text.contains(QStringLiteral("Steam System Brevant %1").arg(kAppVersionText)));
        QVERIFY(about.text.contains(QStringLiteral("running on Qt %1").arg(qVersion())));
        QVERIFY(about.text.contains(QStringLiteral("GNU Lesser General Public License")));
        QVERIFY(about.text.contains(QDir::toNativeSeparators(m_form->recovery().folder())));
        QVERIFY(!m_form->recovery().folder().isEmpty());
    }

    void ctrlSSavesANewAssessmentUnderTheNameGiven()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("plant.txt"));
        // The queued path answers the save dialog that Ctrl+S opens for an assessment not yet
        // saved, and exactly one dialog must open.
        m_services->queueSavePath(path);
        m_form->mnNav_Click(2);
        QTest::mouseClick(part<QRadioButton>("opAnswer", 0), Qt::LeftButton);

        QTest::keyClick(m_view.get(), Qt::Key_S, Qt::ControlModifier);

        QCOMPARE(m_services->saveDialogs(), 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file holds "SC1_1=True" with a CRLF line ending. After saving, the title ends with
        // the file name and the change flag is clear.
        QVERIFY(file.readAll().contains("SC1_1=True\r\n"));
        QVERIFY(shownTitle().endsWith(QStringLiteral(" - plant.txt")));
        QVERIFY(!m_form->bFileChanged());
    }

    void theFileMenuOffersPrintingAndExport()
    {
        // "&" marks the mnemonic letter in each text, and Print uses the standard Print sequence.
        QVERIFY(action("mnPrint")->isEnabled());
        QCOMPARE(action("mnPrint")->text(), QStringLiteral("&Print"));
        QCOMPARE(action("mnPrint")->shortcut(), QKeySequence(QKeySequence::Print));
        QCOMPARE(action("mnPrintPreview")->text(), QStringLiteral("Print Pre&view..."));
        QCOMPARE(action("mnExportPdf")->text(), QStringLiteral("&Export as PDF..."));
    }

    void printReachesThePrinterWithThePageShown_data()
    {
        QTest::addColumn<bool>("byShortcut");
        QTest::newRow("menu") << false;
        QTest::newRow("shortcut") << true;
    }

    void printReachesThePrinterWithThePageShown()
    {
        QFETCH(bool, byShortcut);
        action("mnNav", 3)->trigger();
        // queuePrinter makes the scripted print dialog yield a printer, with page index 3 shown at
        // the time of printing.
        m_services->queuePrinter();
        if (byShortcut)
            QTest::keySequence(m_view.get(), QKeySequence::Print);
        else
            action("mnPrint")->trigger();
        // One dialog and one job are expected, and the job must have ended with three sheets. The
        // first item on the first sheet is the page's title, and no message is shown.
        QCOMPARE(m_services->printDialogs(), 1);
        QCOMPARE(m_services->printJobs().size(), size_t(1));
        const PrintJob& job = *m_services->printJobs().front();
        QVERIFY(job.ended);
        QCOMPARE(job.sheets.size(), size_t(3));
        QCOMPARE(job.sheets.front().front().text, QStringLiteral("Steam System Operating Practices"));
        QVERIFY(m_services->messages().empty());
    }

    void aFailingPrinterIsReportedAndTheWindowStaysAsItWas()
    {
        // What the window shows: the title, and each widget's text, state and place.
        const auto shown = [this] {
            // The snapshot holds the shown title, then name, caption, value, visibility and y for
            // each record that has a widget.
            QStringList state{shownTitle()};
            for (const Widget* record : tree().all()) {
                if (QWidget* view = m_view->widgetFor(*record))
                    state << QStringLiteral("%1 %2 %3 %4 %5")
                                 .arg(record->name(), record->caption())
                                 .arg(record->value())
                                 .arg(view->isVisible())
                                 .arg(view->y());
            }
            return state;
        };
        action("mnNav", 2)->trigger();
        // The printer fails at the end of the job with the given reason. The snapshot is taken
        // after queuing and before printing.
        m_services->queuePrinter(RecordingSetup{.failure = RecordingSetup::Failure::AtEnd,
                                                .reason = "the printer is out of toner"});
        const QStringList before = shown();

        action("mnPrint")->trigger();

        // One message titled "BRVT" must carry the reason. The snapshot must be unchanged, the
        // form still on page index 2 and no change flagged.
        QCOMPARE(m_services->messages().size(), size_t(1));
        QCOMPARE(m_services->messages().front().text,
                 QStringLiteral("The page cannot be printed: the printer is out of toner."));
        QCOMPARE(m_services->messages().front().title, QStringLiteral("BRVT"));
        QCOMPARE(shown(), before);
        QCOMPARE(m_form->iCurrentFrame(), 2);
        QVERIFY(!m_form->bFileChanged());
    }
};

QTEST_MAIN(TestWindowView)
#include "test_windowview.moc"
