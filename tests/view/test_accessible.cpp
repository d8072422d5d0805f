// The window as a screen reader and a keyboard-only user meet it: what each widget is called
// through Qt's accessibility, what is announced when a score changes, and the whole
// questionnaire answered and saved without the mouse.
#include "support/AccessibilityEvents.h"
#include "support/ShownWindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>

using namespace brevant;

// Each test gets a fresh ShownWindow from init. cleanup puts back the application style and
// palette captured in initTestCase, because some tests change them for the whole application and
// the change would otherwise carry into later tests.
class TestAccessible : public QObject {
    Q_OBJECT

    std::unique_ptr<ShownWindow> win;
    // These hold the style name and palette the application had before any test ran.
    QString m_style;
    QPalette m_palette;

    // What a screen reader asks about: the button of an option or check box, else the widget.
    QAccessibleInterface* heard(const char* family, int index)
    {
        // For an option or check box, the shown widget is a container. Its direct child button is
        // what a screen reader talks to, and FindDirectChildrenOnly keeps a deeper button from
        // being picked.
        QWidget* shown = win->widget(family, index);
        if (auto* button = shown->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
            shown = button;
        return QAccessible::queryAccessibleInterface(shown);
    }

private slots:
    void init()
    {
        // init runs before every test function and every data row, so each starts on a newly
        // loaded window.
        win = std::make_unique<ShownWindow>();
        // Without an active window, the key clicks that later tests send would reach nothing.
        QVERIFY(win->isReady());
    }

    void cleanup()
    {
        // The window goes first, then the style and palette that a test may have changed are put
        // back.
        win.reset();
        QApplication::setStyle(QStyleFactory::create(m_style));
        QApplication::setPalette(m_palette);
    }

    void initTestCase()
    {
        // initTestCase runs once, before the first init, so this captures the platform's own style
        // and palette.
        m_style = QApplication::style()->name();
        m_palette = QApplication::palette();
    }

    void eachWidgetSaysWhatItIs_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("index");
        // The role is stored as an int and compared as an int.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // description defaults to empty, which means the widget must announce no description at
        // all.
        const auto row = [](const char* what, int page, const char* family, int index, QAccessible::Role role,
                            const QString& name, const QString& description = {}) {
            QTest::newRow(what) << page << family << index << int(role) << name << description;
        };
        // The first question's text with its SC1 prefix. It is the option's description, followed
        // by its points, and the name of the question's frame.
        const QString sc1 =
            QStringLiteral("SC1: Do you monitor your Fuel Cost To Generate Steam - in terms of ($) / "
                           "(1000 lbs. of steam produced)?");
        row("page heading", 2, "fraWizard", 2, QAccessible::Grouping, "Steam System Profiling");
        // An option is named by its own caption. Its description joins the question and the points
        // it is worth.
        row("option", 2, "opAnswer", 0, QAccessible::RadioButton, "yes", sc1 + " 10 points");
        row("check box", 2, "chkAnswer", 0, QAccessible::CheckBox,
            "Steam Production Rate (to obtain total steam production)",
            "MS1: Do you measure and record Critical Energy Parameters for your Steam System? 10 points");
        row("question frame", 2, "fraSingAns", 0, QAccessible::Grouping, sc1);
        row("score label", 2, "lblYourScore", 0, QAccessible::StaticText, "Your score for SC1: 0");
        row("paragraph heading", 2, "lblWhatToDo", 0, QAccessible::Heading, "What To Do:");
        // An empty name: the widget's own caption.
        row("paragraph", 2, "lblToDo", 1, QAccessible::StaticText, {});
        row("check box of a long list", 3, "chkAnswer", 6, QAccessible::CheckBox, {},
            "MN1: Do you periodically - at least once a year - inspect the following important Steam Plant "
            "Operational Equipment? 5 points");
        row("option on Boiler Plant", 4, "opAnswer", 48, QAccessible::RadioButton, "yes",
            "GB1: Do you have an operational automatic blowdown controller on your Boiler? 5 points");
        row("score on Distribution", 5, "lblYourScore", 17, QAccessible::StaticText, "Your score for CR1: 0");
        // A text box is named by its question, and its unit is announced as its description.
        row("text box with a unit", 1, "txtAnswer", 11, QAccessible::EditableText,
            "What Is Your Total Annual Steam Production?", "Million lbs/year");
        row("fuel field", 1, "txtAnswer", 4, QAccessible::EditableText, "Natural Gas", "%");
        row("basic data frame", 1, "fraSingAns", 22, QAccessible::Grouping,
            "B: What Is Your Total Annual Steam Production?");
        row("summary cell", 6, "lblRYourScore", 30, QAccessible::StaticText, "Your score for CR1: 0");
        row("summary total", 6, "lblTotalScore", -1, QAccessible::StaticText, "Your total score: 0");
        row("summary block", 6, "fraSectionScore", 0, QAccessible::Grouping, "1. Steam System Profiling");
        row("completion date", 6, "txtAnswer", 25, QAccessible::EditableText,
            "Date That You Completed This Questionnaire");
        // An empty name here too: the panel heading must be named by its caption.
        row("panel heading", 7, "lblIntroHdr", 11, QAccessible::Heading, {});
    }

    void eachWidgetSaysWhatItIs()
    {
        QFETCH(int, page);
        QFETCH(QString, family);
        QFETCH(int, index);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        // The page is chosen through the form's navigation handler, so no keyboard or mouse step
        // is involved.
        win->form.mnNav_Click(static_cast<std::int16_t>(page));
        QAccessibleInterface* iface = heard(qPrintable(family), index);
        QVERIFY(iface);
        QCOMPARE(int(iface->role()), role);
        // An empty name column is resolved at run time to the record's caption, so rows stay right
        // if captions change.
        QCOMPARE(iface->text(QAccessible::Name),
                 name.isEmpty() ? win->record(qPrintable(family), index).caption() : name);
        QCOMPARE(iface->text(QAccessible::Description), description);
        // The widget must be reported as visible once its page is shown.
        QVERIFY(!iface->state().invisible);
    }

    void pageAndTopicCaptionsAreHeadingsInsideTheirGroups()
    {
        win->form.mnNav_Click(2);
        // The same checks run for the page's frame and for a topic frame inside it.
        for (const auto& [family, index] : {std::pair{"fraWizard", 2}, std::pair{"fraSubsec", 0}}) {
            QAccessibleInterface* frame = heard(family, index);
            QAccessibleInterface* heading = frame->child(0);
            QVERIFY(heading);
            QCOMPARE(heading->role(), QAccessible::Heading);
            QCOMPARE(heading->text(QAccessible::Name), win->record(family, index).caption());
            // The child index and the parent link must agree, so a reader walking down or up the
            // tree meets the same heading.
            QCOMPARE(frame->indexOfChild(heading), 0);
            QCOMPARE(heading->parent(), frame);
            QVERIFY(frame->rect().contains(heading->rect()));
            // The widgets inside come after the heading, each once.
            QCOMPARE(frame->childCount(),
                     win->widget(family, index)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size() +
                         1);
        }
        // A question's caption names its group and is no heading.
        QAccessibleInterface* question = heard("fraSingAns", 0);
        // A question frame still has children, but its first child must not be a heading.
        QVERIFY(question->childCount() > 0);
        QVERIFY(question->child(0)->role() != QAccessible::Heading);
    }

    void anOptionIsHeardOnceAndCanBeChosen()
    {
        win->form.mnNav_Click(2);
        // This queries the option record's own widget, not its button. It must expose exactly one
        // child, so the option is not heard twice.
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(win->widget("opAnswer", 0));
        QCOMPARE(box->childCount(), 1);
        QAccessibleInterface* option = box->child(0);
        QCOMPARE(option->role(), QAccessible::RadioButton);
        QVERIFY(!option->state().checked);
        QVERIFY(option->state().checkable);
        // Pressed through the accessibility action, as a screen reader would, and not through a
        // mouse event.
        option->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(win->record("opAnswer", 0).value());
        QVERIFY(option->state().checked);
        // The label's caption holds only the figure. Its accessible name adds the "Your score for
        // SC1:" wording, as checked in the click test below.
        QCOMPARE(win->record("lblYourScore", 0).caption(), QStringLiteral("10"));
    }

    void namesFollowTheCaptions()
    {
        win->form.mnNav_Click(2);
        // The captions are changed after the window is shown. The accessible texts must follow
        // without the window being rebuilt.
        win->record("opAnswer", 0).setCaption(QStringLiteral("yes, monthly"));
        win->record("lblQuestion", 0).setCaption(QStringLiteral("Do you know your steam cost?"));
        QCOMPARE(heard("opAnswer", 0)->text(QAccessible::Name), QStringLiteral("yes, monthly"));
        // The option's description is rebuilt from the question label's new caption, with the
        // frame's SC1 prefix and the points.
        QCOMPARE(heard("opAnswer", 0)->text(QAccessible::Description),
                 QStringLiteral("SC1: Do you know your steam cost? 10 points"));
        QCOMPARE(heard("fraSingAns", 0)->text(QAccessible::Name),
                 QStringLiteral("SC1: Do you know your steam cost?"));
    }

    void aClickThatChangesAScoreIsAnnouncedOnItsLabels()
    {
        win->form.mnNav_Click(2);
        QList<AccessibilityEvents::Event> events;
        {
            // The watcher lives only for the click. The events are copied out before it goes, so
            // they hold only what the click caused.
            const AccessibilityEvents watching;
            QTest::mouseClick(win->part<QAbstractButton>("opAnswer", 0), Qt::LeftButton);
            events = watching.events();
        }
        QAccessibleInterface* score = heard("lblYourScore", 0);
        QCOMPARE(score->text(QAccessible::Name), QStringLiteral("Your score for SC1: 10"));
        QCOMPARE(score->text(QAccessible::Value), QStringLiteral("10"));
        QCOMPARE(score->valueInterface()->currentValue().toDouble(), 10.0);

        // The ValueChanged values for one record's widget, in order. A list of one entry means the
        // change was announced exactly once.
        const auto valuesOf = [&](const char* family, int index = -1) {
            QList<double> values;
            for (const auto& event : events) {
                if (event.object == win->widget(family, index) && event.type == QAccessible::ValueChanged)
                    values << event.value.toDouble();
            }
            return values;
        };
        QCOMPARE(valuesOf("lblYourScore", 0), QList<double>{10.0});
        QCOMPARE(valuesOf("lblRYourScore", 7), QList<double>{10.0}); // the summary's SC1 cell
        QCOMPARE(valuesOf("lblRYourScore", 8), QList<double>{10.0}); // the page's total
        QCOMPARE(valuesOf("lblTotalScore"), QList<double>{10.0});
        // The percent label announces its own figure, 2.9, and not the score.
        QCOMPARE(valuesOf("lblPercentScore"), QList<double>{2.9});
        // The other questions' scores and the points beside the answers say nothing.
        QCOMPARE(valuesOf("lblYourScore", 1), QList<double>{});
        QCOMPARE(valuesOf("lblScore", 0), QList<double>{});
        // Its name changed with it, and the option's check state was told.
        const auto told = [&](QObject* object, QAccessible::Event type) {
            return std::any_of(events.begin(), events.end(), [&](const auto& event) {
                return event.object == object && event.type == type;
            });
        };
        QVERIFY(told(win->widget("lblYourScore", 0), QAccessible::NameChanged));
        // The state change is told on the button part, not on the record's container widget.
        QVERIFY(told(win->part<QAbstractButton>("opAnswer", 0), QAccessible::StateChanged));
    }

    void tabFollowsReadingOrderOnEveryPage_data()
    {
        QTest::addColumn<int>("page");
        for (int page = 1; page <= 6; ++page)
            QTest::newRow(qPrintable(QStringLiteral("page %1").arg(page))) << page;
    }

    void tabFollowsReadingOrderOnEveryPage()
    {
        QFETCH(int, page);
        win->form.mnNav_Click(static_cast<std::int16_t>(page));
        QToolButton* next = win->toolbarButton("Next");
        // Tabbing starts from the Next button. The loop goes on while the focus stays on this
        // page's records and stops at the first stop elsewhere.
        next->setFocus(Qt::TabFocusReason);
        QList<const Widget*> visited;
        for (QTest::keyClick(next, Qt::Key_Tab); pageOf(win->focusedRecord()) == page;
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab)) {
            const Widget* stop = win->focusedRecord();
            // A stop visited twice means the tab order runs in a loop inside the page.
            QVERIFY2(!visited.contains(stop), qPrintable(stop->name()));
            if (!visited.isEmpty()) {
                // placeOnPage adds up positions through every container, so widgets in different
                // frames are compared on one scale.
                const QPoint before = placeOnPage(*visited.back());
                const QPoint here = placeOnPage(*stop);
                // Down the page; along a row, left to right.
                QVERIFY2(here.y() > before.y() || (here.y() == before.y() && here.x() > before.x()),
                         qPrintable(visited.back()->name() + " before " + stop->name()));
            }
            visited << stop;
        }
        // The expected stops are this page's text boxes, check boxes and option buttons that are
        // tab stops. An equal count means no input was skipped.
        int stops = 0;
        for (const Widget* widget : win->tree().all()) {
            const bool input = widget->kind() == WidgetKind::TextBox ||
                               widget->kind() == WidgetKind::CheckBox ||
                               widget->kind() == WidgetKind::OptionButton;
            stops += input && pageOf(widget) == page && widget->isTabStop() ? 1 : 0;
        }
        QCOMPARE(visited.size(), stops);
    }

    void everyFocusableWidgetShowsItsFocus_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("index");
        // Each widget is checked once per style, since each style draws the focus its own way.
        for (const char* style : {"Fusion", "Windows"}) {
            const auto row = [style](const char* what, int page, const char* family, int index) {
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(style, what)))
                    << style << page << family << index;
            };
            row("option", 2, "opAnswer", 1);
            row("check box", 2, "chkAnswer", 0);
            row("text box", 1, "txtAnswer", 11);
            row("free-text box", 1, "txtAnswer", 1);
            // An empty family stands for the toolbar's Next button.
            row("toolbar button", 2, "", 0);
        }
    }

    void everyFocusableWidgetShowsItsFocus()
    {
        QFETCH(QString, style);
        QFETCH(int, page);
        QFETCH(QString, family);
        QFETCH(int, index);
        // A style missing from this Qt build fails the row rather than quietly testing the default
        // style.
        QVERIFY(QStyleFactory::keys().contains(style));
        QApplication::setStyle(QStyleFactory::create(style));
        win->form.mnNav_Click(static_cast<std::int16_t>(page));
        QWidget* target =
            family.isEmpty() ? win->toolbarButton("Next") : win->widget(qPrintable(family), index);
        if (auto* button = target->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
            target = button;
        // The focus leaves it by Tab and comes back by Shift+Tab, as a keyboard user moves.
        target->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(target, Qt::Key_Tab);
        QVERIFY(!target->hasFocus());
        // What the widget and a little around it look like; inside a text box only its caret
        // would tell, and a caret blinks.
        QWidget* around = win->view->clientArea();
        const QRect box(target->mapTo(around, QPoint(0, 0)), target->size());
        // The image takes a margin of 3 pixels, so a focus frame drawn just outside the widget
        // counts.
        const QRect area = box.adjusted(-3, -3, 3, 3);
        // Inside a text box only the caret would change, and it blinks, so those pixels are left
        // out of the comparison.
        const bool textBox = qobject_cast<QLineEdit*>(target) || qobject_cast<QPlainTextEdit*>(target);
        const QImage without = around->grab(area).toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(target->hasFocus());
        // The widget must not have moved, for example by scrolling, between the two images;
        // otherwise every pixel could differ.
        QCOMPARE(target->mapTo(around, QPoint(0, 0)), box.topLeft());
        const QImage with = around->grab(area).toImage();

        int changed = 0;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                const bool inside = box.contains(area.topLeft() + QPoint(x, y));
                if (!(textBox && inside) && with.pixel(x, y) != without.pixel(x, y))
                    ++changed;
            }
        }
        // More than 10 changed pixels count as a visible focus mark.
        QVERIFY2(changed > 10, qPrintable(QStringLiteral("%1 pixels changed").arg(changed)));
    }

    void designedColoursGiveWayWhereTheyWouldNotShowOnTheUsersBackground()
    {
        const auto foreOf = [this](const char* family, int index) {
            return win->widget(family, index)->palette().color(QPalette::WindowText);
        };
        // The designed colours under the default palette: brown question frames and a red label.
        const QColor brown(0x80, 0x40, 0x00);
        QCOMPARE(foreOf("fraSingAns", 0), brown);
        QCOMPARE(foreOf("Label4", -1), QColor(Qt::red));

        // A high-contrast palette, white on black.
        win.reset();
        // In QPalette's nine-brush order: white window text, text and bright text, with black
        // button, base and window.
        QApplication::setPalette(QPalette(Qt::white, Qt::black, Qt::white, Qt::gray, Qt::darkGray, Qt::white,
                                          Qt::white, Qt::black, Qt::black));
        win = std::make_unique<ShownWindow>();
        QCOMPARE(foreOf("fraSingAns", 0), QColor(Qt::white)); // brown on black would hardly show
        QCOMPARE(foreOf("Label4", -1), QColor(Qt::red));      // red on black still does
        // A designed colour that would not show on black gives way to the palette's white.
        QCOMPARE(foreOf("lblToDo", 1), QColor(Qt::white));
        // White on the brown of the headings keeps its own background.
        QCOMPARE(foreOf("lblActions", 0), QColor(Qt::white));
        QCOMPARE(win->widget("lblActions", 0)->palette().color(QPalette::Window), brown);
    }

    void theQuestionnaireCanBeAnsweredAndSavedByKeyboardAlone()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Keys go to whatever has the focus, as a user's would, and the step fails when nothing
        // has it.
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QTest::keyClick(focus, key, modifiers);
        };
        // Alt+N is the Next button's access key.
        const auto nextPage = [&] {
            const int before = win->form.iCurrentFrame();
            press(Qt::Key_N, Qt::AltModifier);
            // QTRY_COMPARE waits, because the page change may need the event loop to run.
            QTRY_COMPARE(int(win->form.iCurrentFrame()), before + 1);
        };
        // The window starts on the first frame, with the focus already somewhere.
        QCOMPARE(int(win->form.iCurrentFrame()), 0);
        QVERIFY(QApplication::focusWidget());
        int total = 0;
        for (int page = 2; page <= 5; ++page) {
            while (win->form.iCurrentFrame() < page)
                nextPage();
            // Tab to the page's first answer and change it: the next option, or tick the box.
            while (pageOf(win->focusedRecord()) != page)
                press(Qt::Key_Tab);
            const Widget& answer = *win->focusedRecord();
            const bool option = answer.kind() == WidgetKind::OptionButton;
            // For an option, the arrow moves the choice within its group, so the record to check
            // is the one focused afterwards, not answer.
            press(option ? Qt::Key_Up : Qt::Key_Space);
            const Widget& chosen = *win->focusedRecord();
            QVERIFY2(chosen.value(), qPrintable(chosen.name()));
            // The tag holds the points of the chosen answer. After each page the running total
            // must equal the total label.
            total += chosen.tag().toInt();
            QCOMPARE(win->record("lblTotalScore").caption(), QString::number(total));
        }
        QVERIFY(total > 0);

        // The path is queued before Ctrl+S, so the save dialog answers with it.
        win->services.queueSavePath(dir.filePath(QStringLiteral("keyboard.txt")));
        press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(win->services.saveDialogs(), 1);
        QFile file(dir.filePath(QStringLiteral("keyboard.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        // The saved text holds each answer as a key=True line ended by CR LF; SC1_1 is from the
        // first question on page 2.
        QVERIFY(saved.contains("SC1_1=True\r\n"));
        // A successful save clears the form's changed flag.
        QVERIFY(!win->form.bFileChanged());
    }
};

QTEST_MAIN(TestAccessible)
#include "test_accessible.moc"
