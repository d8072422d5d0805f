// Page navigation, page layout and scrolling.
#include "support/LoadedWindow.h"

#include <QTemporaryDir>
#include <QTest>

using namespace brevant;

class TestNavigation : public QObject {
    Q_OBJECT

    std::unique_ptr<LoadedWindow> win;

    // Height of the toolbar in twips, the unit of every geometry here; pages that fit stand right
    // below it.
    int toolbarHeight() { return win->w("Toolbar1").height(); }
    // Returns the last fraWizard in top-level order, which is the page in front, since later
    // top-level widgets stand above earlier ones.
    const Widget* frontPage()
    {
        const Widget* front = nullptr;
        for (Widget* widget : win->form.tree().topLevel())
            front = widget->family() == "fraWizard" ? widget : front;
        return front;
    }
    // Sets the client size, then runs the form's resize handler so that bars and pages are laid
    // out again for it.
    void resize(int width, int height)
    {
        win->form.tree().setClientSize(width, height);
        win->form.Form_Resize();
    }
    // A widget's box on screen, in twips from the client area's top-left corner.
    QRect onScreen(const Widget& widget)
    {
        QRect box(0, 0, widget.width(), widget.height());
        // Adds each container's offset up the chain, so a box inside a page scrolled to top -2000
        // lands 2000 higher.
        for (const Widget* inner = &widget; inner; inner = inner->container())
            box.translate(inner->left(), inner->top());
        return box;
    }
    // The part of the client area that pages show through: below the toolbar, beside and above
    // the scroll bars that show.
    QRect pageArea()
    {
        QRect area(0, toolbarHeight(), win->form.tree().clientWidth(),
                   win->form.tree().clientHeight() - toolbarHeight());
        // The area starts below the toolbar; QRect right and bottom are inclusive, hence one twip
        // before a visible bar.
        if (const Widget& bar = win->w("VScroll1"); bar.isVisible())
            area.setRight(bar.left() - 1);
        if (const Widget& bar = win->w("HScroll1"); bar.isVisible())
            area.setBottom(bar.top() - 1);
        return area;
    }
    QList<int> pageTops()
    {
        QList<int> tops;
        for (Widget* page : win->form.tree().family("fraWizard"))
            tops << page->top();
        return tops;
    }

private slots:
    // A fresh loaded window for every test function and data row, starting on page 0, so no scroll
    // or focus carries over between tests.
    void init() { win = std::make_unique<LoadedWindow>(); }

    void commandsAreEnabledByPosition_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("next");
        QTest::addColumn<QString>("place");
        const QStringList titles = {"Introduction",
                                    "Steam System Basic Data",
                                    "Steam System Profiling",
                                    "Steam System Operating Practices",
                                    "Boiler Plant Operating Practices",
                                    "Steam Distribution, End Use, Recovery Operating Practices",
                                    "Summary Results",
                                    "Next Steps - Additional ORV Lumora Steam Resources"};
        // Page 0 has no Back and page 7 no Next; the place text is one-based, e.g. page 3 gives
        // "Page 4 of 8: Steam System Operating Practices".
        for (int page = 0; page <= 7; ++page)
            QTest::addRow("page %d", page) << page << (page != 0) << (page != 7)
                                           << QString("Page %1 of 8: %2").arg(page + 1).arg(titles[page]);
    }

    void commandsAreEnabledByPosition()
    {
        QFETCH(int, page);
        QFETCH(bool, back);
        QFETCH(bool, next);
        QFETCH(QString, place);
        // From a page before and from one after, so that no order of marking hides a stale mark.
        for (int from : {0, 7}) {
            win->w("mnNav", from).choose();
            win->w("mnNav", page).choose();
            QCOMPARE(win->form.tree().placeText(), place);
            for (int item = 0; item < 8; ++item)
                QCOMPARE(win->w("mnNav", item).value(), item == page);
        }
        QCOMPARE(int(win->form.iCurrentFrame()), page);
        QCOMPARE(frontPage(), &win->w("fraWizard", page));
        QCOMPARE(win->w("mnBack").isEnabled(), back);
        // Menu item and toolbar button must agree for both commands.
        QCOMPARE(win->form.tree().toolbarButton("Back")->isEnabled(), back);
        QCOMPARE(win->w("mnNext").isEnabled(), next);
        QCOMPARE(win->form.tree().toolbarButton("Next")->isEnabled(), next);
        // The toolbar and the vertical bar stay above the page.
        const auto& top = win->form.tree().topLevel();
        // The front page comes earlier in topLevel than the toolbar, so the toolbar is drawn above
        // it.
        QVERIFY(std::find(top.begin(), top.end(), frontPage()) <
                std::find(top.begin(), top.end(), &win->w("Toolbar1")));
    }

    void nextAndBackWalkEveryPage()
    {
        QList<int> visited;
        for (int i = 0; i < 7; ++i) {
            win->form.tree().toolbarButton("Next")->click();
            visited << win->form.iCurrentFrame();
        }
        QCOMPARE(visited, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        // Next is disabled on page 7, so this click leaves the page unchanged.
        win->form.tree().toolbarButton("Next")->click(); // disabled on the last page
        QCOMPARE(int(win->form.iCurrentFrame()), 7);
        visited.clear();
        for (int i = 0; i < 7; ++i) {
            win->w("mnBack").choose();
            visited << win->form.iCurrentFrame();
        }
        QCOMPARE(visited, (QList<int>{6, 5, 4, 3, 2, 1, 0}));
    }

    void menuPicksAPage()
    {
        win->w("mnNav", 2).choose();
        win->w("mnNav", 6).choose();
        QCOMPARE(int(win->form.iCurrentFrame()), 6);
        QVERIFY(win->w("mnBack").isEnabled());
        QVERIFY(win->w("mnNext").isEnabled());
        // An unknown toolbar key does nothing.
        Widget& back = *win->form.tree().toolbarButton("Back");
        // With its tag changed to "back" the button names no command the handler acts on, so page
        // 6 stays.
        back.setTag("back");
        win->form.Toolbar1_ButtonClick(back);
        QCOMPARE(int(win->form.iCurrentFrame()), 6);
    }

    void choosingTheCurrentPageScrollsItBackToItsStart()
    {
        win->w("mnNav", 3).choose();
        Widget& vscroll = win->w("VScroll1");
        QVERIFY(vscroll.isVisible());
        vscroll.setScrollValue(2000);
        // A page moves opposite to the bar: scroll value 2000 puts its top at -2000.
        QCOMPARE(win->w("fraWizard", 3).top(), -2000);
        win->w("mnNav", 3).choose();
        QCOMPARE(int(win->form.iCurrentFrame()), 3);
        QCOMPARE(vscroll.scrollValue(), vscroll.min());
        // Choosing the page already shown resets the bar to its minimum, where the page top stands
        // 100 below the toolbar.
        QCOMPARE(win->w("fraWizard", 3).top(), toolbarHeight() + 100);
    }

    void questionFramesStackUnderTheirParagraph()
    {
        // Water Treatment holds WT1..WT3 in frames 8, 9, 10.
        const auto& wt = win->form.colSubsections().item("WT");
        // Puts the paragraph's bottom at 1500 so that the stacked frames below can be traced.
        wt->TxtWhyImp->setGeometry(wt->TxtWhyImp->left(), 900, wt->TxtWhyImp->width(), 600); // bottom 1500
        const int heights[] = {1000, 1200, 800};
        for (int i = 0; i < 3; ++i)
            win->w("fraSingAns", 8 + i).setHeight(heights[i]);
        win->form.stackQuestionFrames();
        QList<int> tops;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(win->w("fraSingAns", 8 + i).left(), 100);
            tops << win->w("fraSingAns", 8 + i).top();
        }
        // Traced: 1500 + 100 = 1600; 1600 + 1000 + 200 = 2800; 2800 + 1200 + 200 = 4200; the last
        // ends at 5000, and the subsection frame adds 200 to end at 5200.
        QCOMPARE(tops, (QList<int>{1600, 2800, 4200}));
        QCOMPARE(wt->Frame->height(), 5200);
        // The next subsection starts right below it, and the page ends 100 below the last one.
        QCOMPARE(win->form.colSubsections().item("IN_page")->Frame->top(), wt->Frame->top() + 5200);
        const Widget& page = win->w("fraWizard", 3);
        const Widget& last = *win->form.colSubsections().item("MN")->Frame;
        QCOMPARE(page.height(), last.top() + last.height() + 100);
        // The first subsection on the page, ST, keeps its top at 500 through the restacking.
        QCOMPARE(win->form.colSubsections().item("ST")->Frame->top(), 500);
    }

    void aPageThatFitsHidesBothBars()
    {
        win->w("mnNav", 2).choose();
        resize(12000, 30000);
        QVERIFY(!win->w("VScroll1").isVisible());
        QVERIFY(!win->w("HScroll1").isVisible());
        // With no vertical scroll every page stands flush under the toolbar, without the 100 gap
        // of a scrolled page at its minimum.
        for (int top : pageTops())
            QCOMPARE(top, toolbarHeight());
    }

    void aTallPageScrollsFromUnderTheToolbarToItsBottom()
    {
        win->w("mnNav", 3).choose();
        Widget& vscroll = win->w("VScroll1");
        const Widget& page = win->w("fraWizard", 3);
        QVERIFY(vscroll.isVisible());
        // The range ends where the page bottom meets the client bottom, as the check after
        // setScrollValue(max) shows.
        QCOMPARE(int(vscroll.max()), page.height() - win->form.tree().clientHeight());
        QCOMPARE(vscroll.left(), win->form.tree().clientWidth() - vscroll.width());
        // The vertical bar runs down the right edge from under the toolbar to the client bottom.
        QCOMPARE(vscroll.height(), win->form.tree().clientHeight() - toolbarHeight());
        vscroll.setScrollValue(vscroll.max());
        QCOMPARE(page.top() + page.height(), win->form.tree().clientHeight());
        // All eight pages move together.
        for (int top : pageTops())
            QCOMPARE(top, page.top());
        // Dragging reaches the same state as setting the value: at the minimum the page is 100
        // below the toolbar.
        vscroll.drag(vscroll.min());
        QCOMPARE(page.top(), toolbarHeight() + 100);
    }

    void aNarrowWindowCentresThePagesAndScrollsAcross()
    {
        win->w("mnNav", 3).choose();
        resize(6000, 8310);
        Widget& hscroll = win->w("HScroll1");
        const Widget& page = win->w("fraWizard", 3);
        // The page is 9492 wide, as hscroll.max() = 9492 - 6000 shows; centred in 6000, its left
        // is 3000 - 4746 = -1746.
        QCOMPARE(page.left(), 3000 - 9492 / 2);
        QVERIFY(hscroll.isVisible());
        QCOMPARE(int(hscroll.max()), 9492 - 6000);
        // With both bars shown, the horizontal bar stops where the vertical one begins.
        QCOMPARE(hscroll.width(), 6000 - win->w("VScroll1").width()); // both bars show
        QCOMPARE(hscroll.top(), 8310 - hscroll.height());
        QCOMPARE(win->w("Toolbar1").width(), 6000); // the toolbar follows the window
        hscroll.setScrollValue(1000);
        // Scroll value 1000 puts every page's left at -1000, so once scrolled the pages leave
        // their centred place.
        for (Widget* each : win->form.tree().family("fraWizard"))
            QCOMPARE(each->left(), -1000);
        hscroll.setScrollValue(0);
        QCOMPARE(page.left(), 0);

        // After a page change the bar still stands above the page it scrolls.
        win->w("mnNav", 4).choose();
        const auto& top = win->form.tree().topLevel();
        // Later in topLevel means in front: the bar is raised again above the newly shown page.
        QVERIFY(std::find(top.begin(), top.end(), &hscroll) >
                std::find(top.begin(), top.end(), &win->w("fraWizard", 4)));

        // With only the horizontal bar, it spans the whole width.
        resize(6000, 40000);
        QVERIFY(!win->w("VScroll1").isVisible());
        QCOMPARE(hscroll.width(), 6000);
    }

    void aClientNoTallerThanTheToolbarKeepsTheBarHeight()
    {
        // The client leaves no height below the toolbar (clientHeight - toolbarHeight is 0), and
        // the bar keeps the height it had.
        const int before = win->w("VScroll1").height();
        resize(11880, toolbarHeight());
        QCOMPARE(win->w("VScroll1").height(), before);
    }

    void aHiddenBarHoldsItsStartAndAShownOneStandsWhereThePageIs()
    {
        win->w("mnNav", 3).choose();
        Widget& hscroll = win->w("HScroll1");
        Widget& vscroll = win->w("VScroll1");
        const Widget& page = win->w("fraWizard", 3);
        resize(6000, 8310);
        QCOMPARE(page.left(), 3000 - 9492 / 2);
        // The thumb mirrors the page: left -1746 gives scroll value 1746.
        QCOMPARE(int(hscroll.scrollValue()), -page.left()); // the thumb where the page is
        hscroll.scrollBy(ScrollStep::Small, 1);             // the right arrow
        // One small step moves the page 50 twips left, to -1796.
        QCOMPARE(page.left(), 3000 - 9492 / 2 - 50);

        // A wide window: the bar hides at its start and the page stands centred, also after a
        // change of page.
        resize(14000, 8310);
        QVERIFY(!hscroll.isVisible());
        QCOMPARE(int(hscroll.scrollValue()), 0);
        // Centred in 14000: 7000 - 4746 = 2254, with the bar hidden at value 0.
        QCOMPARE(page.left(), 7000 - 9492 / 2);
        win->w("mnNav", 4).choose();
        for (Widget* each : win->form.tree().family("fraWizard"))
            QCOMPARE(each->left(), 7000 - 9492 / 2);

        // The same holds for the vertical bar: scrolled, then hidden by a tall window, it shows
        // again with its thumb where the page stands.
        vscroll.setScrollValue(2000);
        resize(14000, 40000);
        QVERIFY(!vscroll.isVisible());
        QCOMPARE(vscroll.scrollValue(), vscroll.min());
        QCOMPARE(page.top(), toolbarHeight());
        resize(14000, 8310);
        QVERIFY(vscroll.isVisible());
        // Shown again, the value is -toolbarHeight, the negated page top, so thumb and page agree.
        QCOMPARE(int(vscroll.scrollValue()), -toolbarHeight());
        QCOMPARE(page.top(), toolbarHeight());
    }

    void theFocusedWidgetComesIntoSight_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("wholeQuestion");
        // Page 3: ST1's first box at the top, MN1's last box at the bottom of the page.
        QTest::newRow("down to the last check box") << 11880 << "chkAnswer" << 7 << true;
        QTest::newRow("a question in the middle") << 11880 << "opAnswer" << 58 << true;
        // The narrow row expects only the box, not its whole question frame, to come into the page
        // area.
        QTest::newRow("across in a narrow window") << 3000 << "chkAnswer" << 11 << false;
    }

    void theFocusedWidgetComesIntoSight()
    {
        QFETCH(int, width);
        QFETCH(QString, family);
        QFETCH(int, index);
        QFETCH(bool, wholeQuestion);
        win->w("mnNav", 3).choose();
        resize(width, 8310);
        Widget& widget = win->w(family, index);
        // Each widget starts outside the visible page area, so only the focus can bring it in.
        QVERIFY(!pageArea().contains(onScreen(widget)));

        // Keyboard focus scrolls the page; pointer focus does not, as aClickedWidgetIsNotScrolled
        // checks.
        widget.focus(FocusCause::Keyboard);

        QVERIFY(pageArea().contains(onScreen(widget)));
        QCOMPARE(pageArea().contains(onScreen(*widget.container())), wholeQuestion);
        // Through the bars: their thumbs stand where the pages are.
        QCOMPARE(int(win->w("VScroll1").scrollValue()), -win->w("fraWizard", 3).top());
        // The horizontal thumb is compared only while that bar shows; a hidden bar rests at its
        // start.
        if (win->w("HScroll1").isVisible())
            QCOMPARE(int(win->w("HScroll1").scrollValue()), -win->w("fraWizard", 3).left());

        // Back up to the top of the page.
        Widget& first = win->w("chkAnswer", 11);
        first.focus(FocusCause::Keyboard);
        QVERIFY(pageArea().contains(onScreen(first)));
    }

    void aClickedWidgetIsNotScrolled()
    {
        win->w("mnNav", 3).choose();
        const int before = win->w("VScroll1").scrollValue();
        // Pointer focus leaves the scroll value where it was, even for the box that keyboard focus
        // scrolls to.
        win->w("chkAnswer", 7).focus(FocusCause::Pointer);
        QCOMPARE(int(win->w("VScroll1").scrollValue()), before);
    }

    void pageKeysMoveTheLongPage_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("used");
        QTest::addColumn<int>("moved"); // from 2000; 99999 is the bottom, -99999 the top
        // Page Down and Page Up move 1000 from 2000; End and Home go to the bar's max and min.
        QTest::newRow("Page Down") << int(PageKey::PageDown) << "" << true << 1000;
        QTest::newRow("Page Up in a text box") << int(PageKey::PageUp) << "txtAnswer" << true << -1000;
        QTest::newRow("End") << int(PageKey::End) << "chkAnswer" << true << 99999;
        QTest::newRow("Home") << int(PageKey::Home) << "" << true << -99999;
        // Inside a text box Home and End are left to the box: Form_KeyDown returns false and the
        // page stays at 2000, while Page Up still scrolls.
        QTest::newRow("Home in a text box") << int(PageKey::Home) << "txtAnswer" << false << 0;
        QTest::newRow("End in a text box") << int(PageKey::End) << "txtAnswer" << false << 0;
    }

    void pageKeysMoveTheLongPage()
    {
        QFETCH(int, key);
        QFETCH(QString, focus);
        QFETCH(bool, used);
        QFETCH(int, moved);
        win->w("mnNav", 1).choose();
        if (!focus.isEmpty())
            win->w(focus, focus == u"txtAnswer" ? 24 : 0).focus(FocusCause::Pointer);
        Widget& bar = win->w("VScroll1");
        bar.setScrollValue(2000);
        QCOMPARE(win->form.Form_KeyDown(PageKey(key)), used);
        // Maps the sentinels: 99999 to max, -99999 to min, anything else to 2000 plus the step.
        const int expected = moved == 99999 ? bar.max() : moved == -99999 ? bar.min() : 2000 + moved;
        QCOMPARE(int(bar.scrollValue()), expected);
        // The page top equals the negated value.
        QCOMPARE(win->w("fraWizard", 1).top(), -expected);
    }

    void pageKeysLeaveAPageThatFits()
    {
        win->w("mnNav", 2).choose();
        resize(12000, 30000);
        for (PageKey key : {PageKey::PageDown, PageKey::End, PageKey::Home})
            QVERIFY(!win->form.Form_KeyDown(key));
        QCOMPARE(win->w("fraWizard", 2).top(), toolbarHeight());
    }

    void aPageChangeLeavesTheFocusedBoxWhileItsPageIsShown_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("page");
        QTest::newRow("toolbar Next") << "Next" << 2;
        QTest::newRow("menu Back") << "mnBack" << 0;
        QTest::newRow("menu page 7") << "mnNav" << 6;
    }

    void aPageChangeLeavesTheFocusedBoxWhileItsPageIsShown()
    {
        QFETCH(QString, command);
        QFETCH(int, page);
        win->w("mnNav", 1).choose();
        Widget& coal = win->w("txtAnswer", 9);
        coal.focus(FocusCause::Keyboard);
        // Text typed into the focused box makes leaving it raise one message, as checked below.
        coal.setText("abc");
        int currentWhenAsked = -1;
        const Widget* frontWhenAsked = nullptr;
        // Records which page is current and in front at the moment the message is shown.
        win->services.onMessage = [&] {
            currentWhenAsked = win->form.iCurrentFrame();
            frontWhenAsked = frontPage();
        };

        if (command == u"Next")
            win->form.tree().toolbarButton(command)->click();
        else
            win->w(command, command == u"mnNav" ? page : -1).choose();

        QCOMPARE(win->services.messages().size(), size_t(1));
        // When the message showed, page 1 was still current and in front: the box is left before
        // the page changes.
        QCOMPARE(currentWhenAsked, 1);
        QCOMPARE(frontWhenAsked, &win->w("fraWizard", 1));
        QCOMPARE(int(win->form.iCurrentFrame()), page);
        QCOMPARE(frontPage(), &win->w("fraWizard", page));
        // After the change nothing has the focus, since the box's page is no longer shown.
        QVERIFY(!win->form.tree().focusWidget());
    }

    void aPageChangeKeepsAFocusThatStaysInSight()
    {
        // The page's own menu item: the box keeps the focus and is not left.
        win->w("mnNav", 1).choose();
        Widget& coal = win->w("txtAnswer", 9);
        coal.focus(FocusCause::Keyboard);
        coal.setText("abc");
        // Choosing the page already shown keeps the box focused and raises no message.
        win->w("mnNav", 1).choose();
        QCOMPARE(win->form.tree().focusWidget(), &coal);
        // A toolbar button is on every page.
        Widget& next = *win->form.tree().toolbarButton("Next");
        next.focus(FocusCause::Keyboard);
        QCOMPARE(win->services.messages().size(), size_t(1)); // coal was left for the button
        next.click();
        // Next is on every page, so it keeps the focus across the change to page 2.
        QCOMPARE(win->form.tree().focusWidget(), &next);
        QCOMPARE(int(win->form.iCurrentFrame()), 2);
    }

    void navigatingChangesNoAnswerAndNoFlag()
    {
        // Answers given and saved: nothing is left unsaved when the navigation starts.
        QTemporaryDir folder;
        win->w("opAnswer", 0).setValue(true);
        win->w("chkAnswer", 3).setValue(true);
        win->w("txtAnswer", 9).setText("40");
        // doSaveAs takes the queued path, and after it the file counts as unchanged.
        win->services.queueSavePath(folder.filePath("plant.txt"));
        QVERIFY(win->form.doSaveAs());
        QVERIFY(!win->form.bFileChanged());
        // Snapshot of every answer control's caption and value, the total score caption and the
        // window caption.
        const auto answers = [this] {
            QStringList state;
            for (const auto& answer : win->form.colAnswers())
                state << answer->Control()->caption() + QString::number(answer->Control()->value());
            return state + QStringList{win->caption("lblTotalScore"), win->form.tree().caption()};
        };
        const QStringList before = answers();

        // Menu, toolbar, scroll and resize in turn; none of these may touch answers, flag, path or
        // messages.
        win->form.mnNav_Click(5);
        win->form.mnNext_Click();
        win->form.mnBack_Click();
        win->form.mnNav_Click(5);
        win->form.tree().toolbarButton("Back")->click();
        win->w("VScroll1").setScrollValue(2000);
        resize(6000, 5000);
        QCOMPARE(answers(), before);
        QVERIFY(!win->form.bFileChanged());
        QCOMPARE(win->form.strFilePathName(), folder.filePath("plant.txt"));
        QVERIFY(win->services.messages().empty());
    }
};

QTEST_APPLESS_MAIN(TestNavigation)
#include "test_navigation.moc"
