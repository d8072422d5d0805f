// The window used by keyboard and mouse as a person would: where the focus goes, what follows
// it on screen, and the order of a fuel box's check against a change of page.
#include "support/ShownWindow.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace brevant;

class TestKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<ShownWindow> win;

private slots:
    void init()
    {
        // Each test function, and each data row, gets a new window, so the page, the focus and the
        // recorded messages always start from the same state.
        win = std::make_unique<ShownWindow>();
        // The test stops here, before any key is sent, if the window does not report itself ready.
        QVERIFY(win->isReady());
    }

    // Destroys the window after each test, so nothing typed or shown carries over into the next
    // init.
    void cleanup() { win.reset(); }

    // Three ways of asking for a page, each aimed at a different page, so the check has to come
    // first whichever route asks for the move.
    void aBadFuelValueSpeaksOverItsPageThenThePageChanges_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("page");
        QTest::newRow("toolbar button") << "toolbar" << 2;
        QTest::newRow("menu picked with the mouse") << "mouse" << 3;
        QTest::newRow("menu by its access keys") << "keys" << 5;
    }

    // Types letters into a numeric box on page 1 and then asks for another page: the complaint
    // must appear while page 1 is still in front with the box in sight, and the page changes only
    // after it.
    void aBadFuelValueSpeaksOverItsPageThenThePageChanges()
    {
        QFETCH(QString, route);
        QFETCH(int, page);
        win->form.mnNav_Click(1);
        auto* coal = win->part<QLineEdit>("txtAnswer", 9);
        coal->setFocus(Qt::TabFocusReason);
        // Letters are not numeric, and that is what sets off the fuel box's check when the page is
        // left.
        QTest::keyClicks(coal, QStringLiteral("abc"));

        int frontPage = -1;
        bool coalInSight = false;
        // Runs at the moment a message is shown, so it captures which frame is in front then and
        // whether the coal box can be seen; had the page changed first, frontPage would already
        // hold the target page.
        win->services.onMessage = [&] {
            // Scans frames 0 to 7; if more than one were visible, the highest index would win.
            for (int each = 0; each < 8; ++each) {
                if (win->widget("fraWizard", each)->isVisible())
                    frontPage = each;
            }
            coalInSight = win->isInSight(coal);
        };

        if (route == u"toolbar") {
            QTest::mouseClick(win->toolbarButton("Next"), Qt::LeftButton);
        } else if (route == u"mouse") {
            QMenu* navigate = win->menu("mnNavigate");
            QMenuBar* bar = win->view->menuBar();
            // Clicks the centre of the Navigate title in the menu bar, as a mouse user would, to
            // drop the menu open.
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(navigate->menuAction()).center());
            // The menu opens through the event loop, so the test polls until it is shown instead
            // of checking once.
            QTRY_VERIFY(navigate->isVisible());
            QAction* item = win->view->actionFor(win->record("mnNav", page));
            QTest::mouseClick(navigate, Qt::LeftButton, {}, navigate->actionGeometry(item).center());
        } else {
            // Alt+V opens Navigate from inside the text box; the digit then picks the item, page 5
            // sending Key_6, so the test relies on the item for page n carrying the access key
            // n+1.
            QTest::keyClick(coal, Qt::Key_V, Qt::AltModifier);
            QMenu* navigate = win->menu("mnNavigate");
            QTRY_VERIFY(navigate->isVisible());
            QTest::keyClick(navigate, Qt::Key(Qt::Key_1 + page));
        }

        // Polled, because the page change only follows once the message has been answered.
        QTRY_COMPARE(int(win->form.iCurrentFrame()), page);
        // Exactly one message: the check fires on the request and does not fire again when the
        // move happens.
        QCOMPARE(win->services.messages().size(), size_t(1));
        QVERIFY(win->services.messages().front().text.startsWith(
            QStringLiteral("Please enter a numeric value.\n\nCoal ")));
        // A front page of 1 at message time shows the complaint came before the change of page.
        QCOMPARE(frontPage, 1);
        QVERIFY(coalInSight);
        QVERIFY(win->widget("fraWizard", page)->isVisible());
        // The bad text is kept in the box, and box 13 stays empty: the typing went only where the
        // focus was.
        QCOMPARE(win->record("txtAnswer", 9).text(), QStringLiteral("abc"));
        QCOMPARE(win->record("txtAnswer", 13).text(), QString());
    }

    // Tabs from the first text box of page 1 until the focus leaves the page; every stop must be
    // new and in sight, and the stops must run down the page.
    void tabbingThroughBasicDataKeepsEachFieldInSight()
    {
        win->form.mnNav_Click(1);
        QWidget* first = win->widget("txtAnswer", 1);
        first->setFocus(Qt::TabFocusReason);
        QList<const Widget*> visited;
        QList<int> tops;
        // A field reached twice fails at the check below, so a tab order that loops back cannot
        // keep this loop going forever.
        for (const Widget* field = win->focusedRecord(); pageOf(field) == 1; field = win->focusedRecord()) {
            QVERIFY2(!visited.contains(field), qPrintable(field->name()));
            QVERIFY2(win->isInSight(QApplication::focusWidget()), qPrintable(field->name()));
            visited << field;
            tops << placeOnPage(*field).y();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Every text box of the page, top to bottom.
        int boxes = 0;
        // The number of stops must equal the number of txtAnswer boxes on page 1, each of which
        // was reached only once.
        for (const Widget* box : win->tree().family("txtAnswer"))
            boxes += pageOf(box) == 1 ? 1 : 0;
        QCOMPARE(visited.size(), boxes);
        // Non-decreasing tops mean the tab order follows the page from top to bottom.
        QVERIFY(std::is_sorted(tops.begin(), tops.end()));
        // The scroll value has left its minimum: the page is taller than the window, and keeping
        // later fields in sight had to scroll it.
        QVERIFY(win->record("VScroll1").scrollValue() > win->record("VScroll1").min());
    }

    // Up arrow from the Back button must put the focus on a field of page 1 that is in sight and
    // takes typing.
    void anArrowKeyThatLeavesTheToolbarShowsWhereTheFocusWent()
    {
        win->form.mnNav_Click(1);
        QToolButton* back = win->toolbarButton("Back");
        back->setFocus(Qt::TabFocusReason);
        QTest::keyClick(back, Qt::Key_Up);

        const Widget* field = win->focusedRecord();
        QVERIFY(field);
        QCOMPARE(pageOf(field), 1);
        QVERIFY(win->isInSight(QApplication::focusWidget()));
        // The typed text must reach the field's own record, so the focus has to be on the live box
        // and not only look that way.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
        QCOMPARE(field->text(), QStringLiteral("12"));
    }

    // Tab and Shift+Tab move out of and back into the multi-line description instead of typing a
    // tab, and the saved file shows both typed pieces with no tab in them.
    void tabLeavesTheProductionDescription()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        win->form.mnNav_Click(1);
        auto* description = win->part<QPlainTextEdit>("txtAnswer", 1);
        // The click goes to the viewport, the part of a QPlainTextEdit that takes mouse input.
        QTest::mouseClick(description->viewport(), Qt::LeftButton);
        QTRY_VERIFY(description->hasFocus());
        QTest::keyClicks(description, QStringLiteral("Pulp"));
        QTest::keyClick(description, Qt::Key_Tab);
        // txtAnswer 11 is the stop that follows the description in the tab order.
        QVERIFY(win->widget("txtAnswer", 11)->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(description->hasFocus());
        QTest::keyClicks(description, QStringLiteral(" and paper"));
        QTest::keyClick(description, Qt::Key_Tab);

        // Gives the services the path to answer the save with, so Ctrl+S writes into the temporary
        // folder.
        win->services.queueSavePath(dir.filePath(QStringLiteral("plant.txt")));
        QTest::keyClick(win->view.get(), Qt::Key_S, Qt::ControlModifier);
        QFile file(dir.filePath(QStringLiteral("plant.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        // The description is saved as a key=value line ending in CR LF, the two typed pieces
        // joined; no tab character anywhere means neither Tab press was typed into it.
        QVERIFY(saved.contains("BD1_1=Pulp and paper\r\n"));
        QVERIFY(!saved.contains('\t'));
    }

    // Tabs through page 2: an option group is a single stop that lands on its selected option,
    // while each check box is a stop of its own.
    void optionsAreOneTabStopPerQuestion()
    {
        win->form.mnNav_Click(2);
        win->record("opAnswer", 0).setValue(true); // SC1 answered "yes", the others at their start
        QToolButton* next = win->toolbarButton("Next");
        next->setFocus(Qt::TabFocusReason);
        QHash<QString, int> stops;
        // Starts one Tab after Next so that the first stop is on page 2, and ends when the focus
        // leaves that page.
        for (QTest::keyClick(next, Qt::Key_Tab); pageOf(win->focusedRecord()) == 2;
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab)) {
            const Widget* answer = win->focusedRecord();
            QVERIFY2(win->isInSight(QApplication::focusWidget()), qPrintable(answer->name()));
            if (answer->kind() == WidgetKind::OptionButton) {
                // An option reached by Tab must be the selected one of its group.
                QVERIFY2(answer->value(), qPrintable(answer->name()));
                // Options are counted by their group's tag and other answers by name, so a group
                // reached twice shows a count of 2.
                ++stops[answer->container()->tag()];
            } else {
                ++stops[answer->name()];
            }
        }
        // Every question once, and each check box on its own.
        QCOMPARE(stops.value(QStringLiteral("SC1")), 1);
        // For each question frame on page 2, a group with options must have been one stop and each
        // check box one stop.
        for (const Widget* question : win->tree().family("fraSingAns")) {
            if (pageOf(question) != 2)
                continue;
            for (const Widget* answer : question->children()) {
                if (answer->kind() == WidgetKind::OptionButton)
                    QCOMPARE(stops.value(question->tag()), 1);
                else if (answer->kind() == WidgetKind::CheckBox)
                    QCOMPARE(stops.value(answer->name()), 1);
            }
        }
    }

    // Each row gives the key, the option selected at the start and the option it must select; Down
    // from the bottom option 4 wraps to option 2.
    void arrowsSelectWithinAQuestionAndScoreIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("selected");
        // SC2: opAnswer(2) "monthly", (3), (4) "less than yearly", top to bottom.
        QTest::newRow("Up") << int(Qt::Key_Up) << 4 << 3;
        QTest::newRow("Left") << int(Qt::Key_Left) << 3 << 2;
        QTest::newRow("Down wraps to the first") << int(Qt::Key_Down) << 4 << 2;
        QTest::newRow("Right") << int(Qt::Key_Right) << 2 << 3;
    }

    // An arrow key moves the selection and the focus together within SC2, the tab stop follows
    // them, and the score and the file's changed mark are updated.
    void arrowsSelectWithinAQuestionAndScoreIt()
    {
        QFETCH(int, key);
        QFETCH(int, start);
        QFETCH(int, selected);
        win->form.mnNav_Click(2);
        // Selects the start option first, so it is the one holding the group's tab stop.
        win->record("opAnswer", start).setValue(true);
        auto* from = win->part<QRadioButton>("opAnswer", start);
        from->setFocus(Qt::TabFocusReason);

        QTest::keyClick(from, Qt::Key(key));

        const Widget& option = win->record("opAnswer", selected);
        QVERIFY(option.value());
        QVERIFY(!win->record("opAnswer", start).value());
        QVERIFY(win->part<QRadioButton>("opAnswer", selected)->hasFocus());
        QVERIFY(win->part<QRadioButton>("opAnswer", selected)->isChecked());
        // Only the checked option keeps Tab focus; the one just left loses it, so Tab keeps
        // landing on the answer given.
        QVERIFY(win->part<QRadioButton>("opAnswer", selected)->focusPolicy() & Qt::TabFocus);
        QVERIFY(!(from->focusPolicy() & Qt::TabFocus));
        // The question's score label shows the selected option's tag, and the total score must
        // show the same value.
        QCOMPARE(win->form.colQuestions().item(QStringLiteral("SC2"))->ScoreLabel->caption(), option.tag());
        QCOMPARE(win->record("lblTotalScore").caption(), option.tag());
        // Changing an answer through the keyboard marks the file as changed.
        QVERIFY(win->form.bFileChanged());
    }

    // Each row names what has the focus, the key and modifiers, and where the scroll must end: at
    // its maximum, at its minimum, or unchanged for a text box.
    void homeAndEndGoToTheTopAndBottomOfThePage_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("end");
        QTest::newRow("End on an option") << "option" << int(Qt::Key_End) << 0 << "max";
        QTest::newRow("Ctrl+End on an option")
            << "option" << int(Qt::Key_End) << int(Qt::ControlModifier) << "max";
        QTest::newRow("Home on a check box") << "check" << int(Qt::Key_Home) << 0 << "min";
        QTest::newRow("Ctrl+Home on a toolbar button")
            << "toolbar" << int(Qt::Key_Home) << int(Qt::ControlModifier) << "min";
        QTest::newRow("End in a text box stays in the box") << "text" << int(Qt::Key_End) << 0 << "same";
        QTest::newRow("Home in a text box stays in the box") << "text" << int(Qt::Key_Home) << 0 << "same";
    }

    void homeAndEndGoToTheTopAndBottomOfThePage()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, end);
        // Boiler Plant and Basic Data are longer than the window.
        win->form.mnNav_Click(focus == u"text" ? 1 : 4);
        // Option 60, check box 25 and the Next button are on page 4; text box 24 is on page 1.
        QWidget* target = nullptr;
        if (focus == u"option")
            target = win->part<QRadioButton>("opAnswer", 60);
        else if (focus == u"check")
            target = win->part<QCheckBox>("chkAnswer", 25);
        else if (focus == u"toolbar")
            target = win->toolbarButton("Next");
        else
            target = win->widget("txtAnswer", 24);
        target->setFocus(Qt::TabFocusReason);
        if (focus == u"text")
            QTest::keyClicks(target, QStringLiteral("abc"));
        Widget& bar = win->record("VScroll1");
        // Starts every row at 5000, so the test relies on 5000 lying strictly between min and max
        // to tell the three outcomes apart.
        bar.setScrollValue(5000);

        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        // For a "same" row the expected value is 5000; a text box keeps Home and End for its
        // cursor.
        const int expected = end == u"max" ? bar.max() : end == u"min" ? bar.min() : 5000;
        QCOMPARE(int(bar.scrollValue()), expected);
        QCOMPARE(win->part<QScrollBar>("VScroll1")->value(), expected);
        // The frame's top is minus the scroll value: scrolled to 5000, the page stands at top
        // -5000.
        QCOMPARE(win->record("fraWizard", win->form.iCurrentFrame()).top(), -expected);
        QVERIFY(target->hasFocus());
        // After "abc", Home puts the cursor at 0 and End at 3.
        if (auto* edit = qobject_cast<QLineEdit*>(target))
            QCOMPARE(edit->cursorPosition(), key == Qt::Key_Home ? 0 : 3);
    }

    // In a narrow window the horizontal bar shows, the page starts centred, and one click moves it
    // 50 units left; widened again, the bar hides and every page is centred.
    void aNarrowWindowScrollsAcrossFromWhereThePageStands()
    {
        const Widget& page = win->record("fraWizard", 1);
        win->form.mnNav_Click(1);
        win->view->resize(400, win->view->height());
        auto* bar = win->part<QScrollBar>("HScroll1");
        QTRY_VERIFY(bar->isVisible());
        // The page stands centred, and the thumb with it.
        const int centred = win->tree().clientWidth() / 2 - page.width() / 2;
        QCOMPARE(page.left(), centred);
        // The thumb's value is the negated left: a page left of -200 puts the thumb at 200.
        QCOMPARE(bar->value(), -centred);

        // The click lands 4 pixels from the bar's right end, halfway down its height.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
        QCOMPARE(page.left(), centred - 50);
        // The pixel x is the record's left divided by 15 and rounded, so a left of -250 gives
        // qRound(-16.67), which is -17.
        QCOMPARE(win->widget("fraWizard", 1)->x(), qRound((centred - 50) / 15.0));

        // Wide again, the page stands centred, and still after a change of page.
        win->view->resize(1000, win->view->height());
        QTRY_VERIFY(!bar->isVisible());
        const int wide = win->tree().clientWidth() / 2 - page.width() / 2;
        QCOMPARE(page.left(), wide);
        QTest::mouseClick(win->toolbarButton("Next"), Qt::LeftButton);
        QCOMPARE(int(win->form.iCurrentFrame()), 2);
        // The next page is placed at the same centred left as the one before it.
        QCOMPARE(win->record("fraWizard", 2).left(), wide);
        QCOMPARE(win->widget("fraWizard", 2)->x(), qRound(wide / 15.0));
    }

    // Save As carries the platform's own key bindings, or Ctrl+Shift+S where the platform has
    // none; pressing the first of them saves once, to the queued path, and names the window after
    // the file.
    void saveAsHasItsKeys()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QList<QKeySequence> keys = win->view->actionFor(win->record("mnSaveAs"))->shortcuts();
        QVERIFY(!keys.isEmpty());
        const QList<QKeySequence> platform = QKeySequence::keyBindings(QKeySequence::SaveAs);
        QCOMPARE(keys, platform.isEmpty() ? QList{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)} : platform);

        win->services.queueSavePath(dir.filePath(QStringLiteral("copy.txt")));
        QTest::keySequence(win->view.get(), keys.front());
        QCOMPARE(win->services.saveDialogs(), 1);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("copy.txt"))));
        // The window title ends with the saved file's name after a dash.
        QVERIFY(win->view->windowHandle()->title().endsWith(QStringLiteral(" - copy.txt")));
    }
};

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
