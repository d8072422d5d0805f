// Page navigation, page layout and scrolling.
#include "support/LoadedWindow.h"

#include <QTemporaryDir>
#include <QTest>

using namespace brevant;

class TestNavigation : public QObject {
    Q_OBJECT

    std::unique_ptr<LoadedWindow> win;

    int toolbarHeight() { return win->w("Toolbar1").height(); }
    const Widget* frontPage()
    {
        const Widget* front = nullptr;
        for (Widget* widget : win->form.tree().topLevel())
            front = widget->family() == "fraWizard" ? widget : front;
        return front;
    }
    void resize(int width, int height)
    {
        win->form.tree().setClientSize(width, height);
        win->form.Form_Resize();
    }
    QList<int> pageTops()
    {
        QList<int> tops;
        for (Widget* page : win->form.tree().family("fraWizard"))
            tops << page->top();
        return tops;
    }

private slots:
    void init() { win = std::make_unique<LoadedWindow>(); }

    void commandsAreEnabledByPosition_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("next");
        QTest::newRow("first") << 0 << false << true;
        for (int page = 1; page <= 6; ++page)
            QTest::addRow("page %d", page) << page << true << true;
        QTest::newRow("last") << 7 << true << false;
    }

    void commandsAreEnabledByPosition()
    {
        QFETCH(int, page);
        QFETCH(bool, back);
        QFETCH(bool, next);
        win->w("mnNav", page).choose();
        QCOMPARE(int(win->form.iCurrentFrame()), page);
        QCOMPARE(frontPage(), &win->w("fraWizard", page));
        QCOMPARE(win->w("mnBack").isEnabled(), back);
        QCOMPARE(win->form.tree().toolbarButton("Back")->isEnabled(), back);
        QCOMPARE(win->w("mnNext").isEnabled(), next);
        QCOMPARE(win->form.tree().toolbarButton("Next")->isEnabled(), next);
        // The toolbar and the vertical bar stay above the page.
        const auto& top = win->form.tree().topLevel();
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
        QCOMPARE(win->w("fraWizard", 3).top(), -2000);
        win->w("mnNav", 3).choose();
        QCOMPARE(int(win->form.iCurrentFrame()), 3);
        QCOMPARE(vscroll.scrollValue(), vscroll.min());
        QCOMPARE(win->w("fraWizard", 3).top(), toolbarHeight() + 100);
    }

    void questionFramesStackUnderTheirParagraph()
    {
        // Water Treatment holds WT1..WT3 in frames 8, 9, 10.
        const auto& wt = win->form.colSubsections().item("WT");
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
        QCOMPARE(tops, (QList<int>{1600, 2800, 4200}));
        QCOMPARE(wt->Frame->height(), 5200);
        // The next subsection starts right below it, and the page ends 100 below the last one.
        QCOMPARE(win->form.colSubsections().item("IN_page")->Frame->top(), wt->Frame->top() + 5200);
        const Widget& page = win->w("fraWizard", 3);
        const Widget& last = *win->form.colSubsections().item("MN")->Frame;
        QCOMPARE(page.height(), last.top() + last.height() + 100);
        QCOMPARE(win->form.colSubsections().item("ST")->Frame->top(), 500);
    }

    void aPageThatFitsHidesBothBars()
    {
        win->w("mnNav", 2).choose();
        resize(12000, 30000);
        QVERIFY(!win->w("VScroll1").isVisible());
        QVERIFY(!win->w("HScroll1").isVisible());
        for (int top : pageTops())
            QCOMPARE(top, toolbarHeight());
    }

    void aTallPageScrollsFromUnderTheToolbarToItsBottom()
    {
        win->w("mnNav", 3).choose();
        Widget& vscroll = win->w("VScroll1");
        const Widget& page = win->w("fraWizard", 3);
        QVERIFY(vscroll.isVisible());
        QCOMPARE(int(vscroll.max()), page.height() - win->form.tree().clientHeight());
        QCOMPARE(vscroll.left(), win->form.tree().clientWidth() - vscroll.width());
        QCOMPARE(vscroll.height(), win->form.tree().clientHeight() - toolbarHeight());
        vscroll.setScrollValue(vscroll.max());
        QCOMPARE(page.top() + page.height(), win->form.tree().clientHeight());
        // All eight pages move together.
        for (int top : pageTops())
            QCOMPARE(top, page.top());
        vscroll.drag(vscroll.min());
        QCOMPARE(page.top(), toolbarHeight() + 100);
    }

    void aNarrowWindowCentresThePagesAndScrollsAcross()
    {
        win->w("mnNav", 3).choose();
        resize(6000, 8310);
        Widget& hscroll = win->w("HScroll1");
        const Widget& page = win->w("fraWizard", 3);
        QCOMPARE(page.left(), 3000 - 9492 / 2);
        QVERIFY(hscroll.isVisible());
        QCOMPARE(int(hscroll.max()), 9492 - 6000);
        QCOMPARE(hscroll.width(), 6000 - win->w("VScroll1").width()); // both bars show
        QCOMPARE(hscroll.top(), 8310 - hscroll.height());
        QCOMPARE(win->w("Toolbar1").width(), 6000); // the toolbar follows the window
        hscroll.setScrollValue(1000);
        for (Widget* each : win->form.tree().family("fraWizard"))
            QCOMPARE(each->left(), -1000);
        hscroll.setScrollValue(0);
        QCOMPARE(page.left(), 0);

        // After a page change the bar still stands above the page it scrolls.
        win->w("mnNav", 4).choose();
        const auto& top = win->form.tree().topLevel();
        QVERIFY(std::find(top.begin(), top.end(), &hscroll) >
                std::find(top.begin(), top.end(), &win->w("fraWizard", 4)));

        // With only the horizontal bar, it spans the whole width.
        resize(6000, 40000);
        QVERIFY(!win->w("VScroll1").isVisible());
        QCOMPARE(hscroll.width(), 6000);
    }

    void aClientNoTallerThanTheToolbarKeepsTheBarHeight()
    {
        const int before = win->w("VScroll1").height();
        resize(11880, toolbarHeight());
        QCOMPARE(win->w("VScroll1").height(), before);
    }

    void navigatingChangesNoAnswerAndNoFlag()
    {
        // Answers given and saved: nothing is left unsaved when the navigation starts.
        QTemporaryDir folder;
        win->w("opAnswer", 0).setValue(true);
        win->w("chkAnswer", 3).setValue(true);
        win->w("txtAnswer", 9).setText("40");
        win->services.queueSavePath(folder.filePath("plant.txt"));
        QVERIFY(win->form.doSaveAs());
        QVERIFY(!win->form.bFileChanged());
        const auto answers = [this] {
            QStringList state;
            for (const auto& answer : win->form.colAnswers())
                state << answer->Control()->caption() + QString::number(answer->Control()->value());
            return state + QStringList{win->caption("lblTotalScore"), win->form.tree().caption()};
        };
        const QStringList before = answers();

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
