// The Results menu's dialogs on screen, over a real assessment window: the plan follows the
// answers the user clicks, the comparison leaves them as they were, and each dialog opens once.
#include "plan/ComparisonResults.h"
#include "support/ShownWindow.h"
#include "view/BarChartView.h"
#include "view/DialogPlacement.h"
#include "view/HeatMapView.h"
#include "view/QtServices.h"
#include "view/ResultsDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>

using namespace brevant;

namespace {

const QString kData = QStringLiteral(BREVANT_TEST_DATA);

// The row of table whose first text column names question key.
int rowOf(const QTableWidget& table, const QString& key, int column = 1)
{
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.item(row, column)->text().startsWith(key + u' '))
            return row;
    }
    return -1;
}

QString cell(const QTableWidget& table, const QString& key, int column)
{
    const int row = rowOf(table, key);
    return row < 0 ? QString() : table.item(row, column)->text();
}

QPushButton* button(const ResultsDialog& dialog, const QString& text)
{
    for (auto* each : dialog.findChildren<QPushButton*>()) {
        if (each->text() == text)
            return each;
    }
    return nullptr;
}

// Every answer's state, every score the window shows, and the changed flag.
QStringList windowState(const frmSteamOp& form)
{
    QStringList state;
    for (const auto& answer : form.colAnswers()) {
        const Widget& control = *answer->Control();
        state << answer->Name + u'=' +
                     (control.kind() == WidgetKind::TextBox ? control.text()
                                                            : QString::number(control.value()));
    }
    for (const char* family : {"lblYourScore", "lblSectionScore", "lblRYourScore", "lblRSumScore"}) {
        for (const Widget* label : form.tree().family(family))
            state << label->name() + u':' + label->caption();
    }
    state << form.tree().at("lblTotalScore").caption() << form.tree().at("lblPercentScore").caption()
          << QString::number(form.bFileChanged()) << form.strFilePathName();
    return state;
}

// Results with a chart for each row of their first table, a heat map, and a second table with
// details; a double-click on a row of the first is recorded.
class RowChartResults : public ResultsSource {
public:
    QString title() const override { return QStringLiteral("Sites"); }
    QString summary() const override { return QStringLiteral("Two sites."); }
    BarChart chart() const override { return {{{QStringLiteral("overall"), 1, 2}}}; }
    std::vector<ResultsTable> tables() const override
    {
        ResultsTable sites;
        sites.columns = {{QStringLiteral("Site")}, {QStringLiteral("Total"), Alignment::Right, true}};
        sites.rows = {{QStringLiteral("Alpha"), QStringLiteral("10")},
                      {QStringLiteral("Beta"), QStringLiteral("30")}};
        sites.charts = {{{{QStringLiteral("Alpha 2025"), 10, 40}}},
                        {{{QStringLiteral("Beta 2025"), 30, 40}}}};
        sites.activate = [this](int row) {
            activated << row;
            return false;
        };
        ResultsTable questions;
        questions.columns = {{QStringLiteral("Question")}};
        questions.rows = {{QStringLiteral("SC1")}};
        questions.details = {QStringLiteral("What to do: measure.")};
        return {sites, questions};
    }
    HeatMap heatMap() const override
    {
        return {
            {QStringLiteral("Alpha"), QStringLiteral("Beta")}, {QStringLiteral("SC1")}, {{5, 10}, {10, 10}}};
    }
    QString plainText() const override { return {}; }
    std::vector<ResultsAction> actions() const override { return {}; }

    mutable QList<int> activated;
};

} // namespace

class TestResultsDialog : public QObject {
    Q_OBJECT

    // Opens the improvement plan from the Results menu in a dialog beside win's window; null
    // when it does not show.
    static std::unique_ptr<ResultsDialog> openPlan(ShownWindow& win)
    {
        win.view->actionFor(win.record("mnPlan"))->trigger();
        if (win.services.shownResults().size() != 1)
            return nullptr;
        auto dialog = std::make_unique<ResultsDialog>(win.services.shownResults().front(), win.view.get());
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            return nullptr;
        return dialog;
    }

private slots:
    // The dialogs remember their places in the user's settings: here, the test's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void aResultsDialogGoesBesideTheWindowWhereThereIsRoom_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("page");
        QTest::addColumn<QSize>("least");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 0, 1280, 1024);
        const QSize least(500, 400);
        QTest::newRow("right, as wide as the room")
            << screen << QRect(100, 100, 600, 500) << QRect() << least << QRect(700, 100, 580, 840);
        QTest::newRow("left, the window at the right edge")
            << screen << QRect(680, 0, 600, 500) << QRect() << least << QRect(0, 0, 680, 840);
        QTest::newRow("below, no room at either side")
            << screen << QRect(0, 0, 792, 600) << QRect() << least << QRect(0, 600, 1020, 424);
        QTest::newRow("no room beside: the least width over the page's side")
            << screen << QRect(244, 204, 792, 614) << QRect(300, 250, 633, 560) << least
            << QRect(780, 184, 500, 840);
        QTest::newRow("no room beside: clear of the page where it may be")
            << QRect(0, 0, 1400, 700) << QRect(300, 0, 792, 700) << QRect(380, 40, 633, 600)
            << QSize(350, 400) << QRect(1013, 0, 387, 700);
    }

    void aResultsDialogGoesBesideTheWindowWhereThereIsRoom()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, window);
        QFETCH(QRect, page);
        QFETCH(QSize, least);
        QFETCH(QRect, expected);
        QCOMPARE(placeBeside(window, page, screen, QSize(1020, 840), least), expected);
    }

    // Moved and closed, the plan opens where the user left it; a place off every screen is
    // forgotten.
    void aResultsDialogOpensWhereItWasLeft()
    {
        QSettings(QSettings::UserScope, "Steam System Brevant", "brevant").remove("ImprovementPlan");
        ShownWindow win;
        QtServices services;
        services.setParentWidget(win.view.get());
        win.form.mnPlan_Click();
        const auto plan = win.services.shownResults().front();
        services.showResults(plan);
        auto* shown = win.view->findChild<ResultsDialog*>();
        QVERIFY(shown);
        // Over the window's side at most: the page's left part, where its answers begin, shows,
        // wherever the screen has room for the dialog at its smallest right of that part.
        const QRect page = win.view->pageInSight();
        const int answersEnd = page.left() + page.width() / 3;
        const QRect screen = win.view->screen()->availableGeometry();
        if (screen.right() - answersEnd >= shown->minimumSizeHint().width())
            QVERIFY2(shown->frameGeometry().left() > answersEnd,
                     qPrintable(QString::number(shown->frameGeometry().left())));
#ifdef Q_OS_WIN
        // Under Wine the restored place is not where the dialog then stands (80,0 for 20,30):
        // to be checked on Windows itself.
        QSKIP("the place a dialog was left in is checked on Linux");
#endif
        const QSize left = shown->minimumSizeHint() + QSize(30, 20);
        shown->move(20, 30);
        shown->resize(left);
        shown->close();
        QTRY_VERIFY(!win.view->findChild<ResultsDialog*>());

        services.showResults(plan);
        shown = win.view->findChild<ResultsDialog*>();
        QCOMPARE(shown->pos(), QPoint(20, 30));
        QCOMPARE(shown->size(), left);
        shown->move(-5000, -5000);
        shown->close();
        QTRY_VERIFY(!win.view->findChild<ResultsDialog*>());
        services.showResults(plan);
        shown = win.view->findChild<ResultsDialog*>();
        QVERIFY(shown->pos() != QPoint(-5000, -5000));
    }

    // The plan of the answers on screen: each question's points to gain and how, and the chart
    // of the pages.
    void thePlanShowsTheAnswersOnScreen()
    {
        ShownWindow win;
        QVERIFY(win.isReady());
        const auto dialog = openPlan(win);
        QVERIFY(dialog);
        const QTableWidget& table = *dialog->tables().front();
        QCOMPARE(table.rowCount(), 26);
        QCOMPARE(cell(table, "SC2", 4), QString("10"));
        QCOMPARE(cell(table, "SC2", 5), QString("Choose \"at least quarterly\" (10 points)."));
        QCOMPARE(dialog->chartView()->chart().bars.front(), (BarChart::Bar{"Steam System Profiling", 0, 90}));
        QCOMPARE(dialog->windowTitle(), QString("Improvement Plan - Unsaved assessment"));
    }

    // A click on an answer reaches the plan beside the window: the question's points to gain,
    // its place and the chart follow, and the user's sorting and picked row stay.
    void thePlanFollowsAClickOnAnAnswer()
    {
        ShownWindow win;
        QVERIFY(win.isReady());
        const auto dialog = openPlan(win);
        QVERIFY(dialog);
        QTableWidget& table = *dialog->tables().front();
        // Sorted by the points to gain, fewest first, with ST1 picked.
        table.horizontalHeader()->setSortIndicator(4, Qt::AscendingOrder);
        QCOMPARE(table.item(0, 4)->text(), QString("5"));
        table.setCurrentCell(rowOf(table, "ST1"), 1);
        auto* details = dialog->findChild<QPlainTextEdit*>();
        QVERIFY(details->toPlainText().startsWith("ST1: Does Your System Steam Trap Maintenance Program"));

        win.view->actionFor(win.record("mnNav", 2))->trigger();
        QTest::mouseClick(win.part<QRadioButton>("opAnswer", 2), Qt::LeftButton); // SC2 at least quarterly
        QCOMPARE(win.form.colQuestions().item("SC2")->Score, std::int16_t(10));

        QTRY_COMPARE(cell(table, "SC2", 4), QString("0"));
        QCOMPARE(cell(table, "SC2", 5), QString("Full marks: a strength."));
        QCOMPARE(table.item(0, 4)->text(), QString("0"));
        QCOMPARE(table.currentRow(), rowOf(table, "ST1"));
        QVERIFY(details->toPlainText().startsWith("ST1: "));
        QCOMPARE(dialog->chartView()->chart().bars.front(),
                 (BarChart::Bar{"Steam System Profiling", 10, 90}));
        QVERIFY(win.services.messages().empty());
    }

    // Open applies a whole file at once; the plan shows where it ends, full marks everywhere,
    // under the file's name.
    void thePlanFollowsAFileOpened()
    {
        ShownWindow win;
        QVERIFY(win.isReady());
        const auto dialog = openPlan(win);
        QVERIFY(dialog);
        const QTableWidget& table = *dialog->tables().front();
        win.services.queueOpenPath(kData + "/best.txt");
        win.view->actionFor(win.record("mnOpen"))->trigger();
        QTRY_COMPARE(dialog->windowTitle(), QString("Improvement Plan - best.txt"));
        for (int row = 0; row < table.rowCount(); ++row)
            QCOMPARE(table.item(row, 4)->text(), QString("0"));
        for (const BarChart::Bar& bar : dialog->chartView()->chart().bars)
            QCOMPARE(bar.value, bar.maximum);
    }

    // The buttons: Copy puts the plan on the clipboard as text, Save as CSV reaches the window's
    // command.
    void thePlansButtonsReachTheCommands()
    {
        ShownWindow win;
        win.form.mnPlan_Click();
        ResultsDialog dialog(win.services.shownResults().front());
        dialog.show();
        QVERIFY(button(dialog, "C&opy"));
        button(dialog, "C&opy")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), dialog.source()->plainText());
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("Improvement plan for Unsaved assessment\n"));

        QTemporaryDir dir;
        win.services.queueSavePath(dir.filePath("plan.csv"));
        button(dialog, "Save as &CSV...")->click();
        QVERIFY(QFile::exists(dir.filePath("plan.csv")));
        QVERIFY(button(dialog, "&Print..."));
        QVERIFY(button(dialog, "Export as P&DF..."));
    }

    // Compare With reads another file beside the window: the answers, the scores, the file in
    // use and the changed flag stay as they were.
    void theComparisonLeavesTheAnswersAsTheyWere()
    {
        ShownWindow win;
        QVERIFY(win.isReady());
        QVERIFY(win.form.readFromFile(kData + "/mixed.txt"));
        win.view->actionFor(win.record("mnNav", 3))->trigger();
        QTest::mouseClick(win.part<QCheckBox>("chkAnswer", 8), Qt::LeftButton); // ST1: 10 more
        QVERIFY(win.form.bFileChanged());
        const QStringList before = windowState(win.form);

        win.services.queueOpenPath(kData + "/best.txt");
        win.view->actionFor(win.record("mnCompare"))->trigger();
        QCOMPARE(windowState(win.form), before);
        QCOMPARE(win.services.shownResults().size(), size_t(1));

        ResultsDialog dialog(win.services.shownResults().front());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(windowState(win.form), before);
        QCOMPARE(dialog.windowTitle(), QString("Compare With best.txt"));
        QVERIFY(dialog.chartView()->isHidden());
        QCOMPARE(dialog.tables().size(), size_t(2));
        const QTableWidget& questions = *dialog.tables()[0];
        QCOMPARE(questions.horizontalHeaderItem(1)->text(), QString("best.txt"));
        QCOMPARE(questions.item(0, 0)->text(), QString("MS2  Intensity of Measuring Steam Flows"));
        QCOMPARE(cell(questions, "ST1", 0).isEmpty(), true);
        const int st1 = rowOf(questions, "ST1", 0);
        QCOMPARE(questions.item(st1, 1)->text(), QString("40"));
        QCOMPARE(questions.item(st1, 2)->text(), QString("20"));
        QCOMPARE(questions.item(st1, 3)->text(), QString("-20"));
        // The total, then the percentage, as the command line's comparison ends.
        const QTableWidget& pages = *dialog.tables()[1];
        const int total = pages.rowCount() - 2;
        QCOMPARE(pages.item(total, 0)->text(), QString("Total of 340"));
        QCOMPARE(pages.item(total, 3)->text(), QString("-283"));
        const QStringList percentage{pages.item(total + 1, 0)->text(), pages.item(total + 1, 1)->text(),
                                     pages.item(total + 1, 2)->text(), pages.item(total + 1, 3)->text()};
        QCOMPARE(percentage, (QStringList{"Percentage", "100.0", "16.8", "-83.2"}));

        // Enter on a question's row shows the question on its page.
        QCOMPARE(int(win.form.iCurrentFrame()), 3);
        dialog.tables()[0]->setCurrentCell(rowOf(questions, "MS2", 0), 0);
        QTest::keyClick(dialog.tables()[0], Qt::Key_Return);
        QCOMPARE(int(win.form.iCurrentFrame()), 2);
        QCOMPARE(win.form.tree().focusWidget()->container()->tag(), QString("MS2"));
    }

    // Copy takes the rows picked, under their headings, or the whole plan when none is; the
    // heading over the table says how it is sorted; a double-click goes to the question.
    void thePlansRowsCopyAndOpenAndItsHeadingFollowsTheSort()
    {
        ShownWindow win;
        QVERIFY(win.isReady());
        win.form.mnPlan_Click();
        ResultsDialog dialog(win.services.shownResults().front(), win.view.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTableWidget& table = *dialog.tables().front();
        auto* copy = button(dialog, "C&opy");
        copy->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), dialog.source()->plainText());

        table.selectRow(rowOf(table, "MS2"));
        QTableWidgetItem* sc1 = table.item(rowOf(table, "SC1"), 1);
        table.scrollToItem(sc1);
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          table.visualItemRect(sc1).center());
        copy->click();
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith("#\tQuestion\tScore\tPossible\tTo gain\t"));
        QVERIFY(lines[1].startsWith("3\tMS2  Intensity of Measuring Steam Flows\t0\t20\t20\t"));
        QVERIFY(lines[2].contains("\tSC1  Measure Fuel Cost to Generate Steam\t"));

        const auto headingText = [&] {
            for (const QLabel* label : dialog.findChildren<QLabel*>()) {
                if (label->text().startsWith("Questions"))
                    return label->text();
            }
            return QString();
        };
        QCOMPARE(headingText(), QString("Questions, most points to gain first"));
        table.horizontalHeader()->setSortIndicator(2, Qt::DescendingOrder);
        QCOMPARE(headingText(), QString("Questions, by Score, highest first"));
        table.horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
        QCOMPARE(headingText(), QString("Questions, by Question, A to Z"));
        // The rows picked stay picked when the plan follows an answer.
        QCOMPARE(table.selectionModel()->selectedRows().size(), 2);

        // GB2 sits on the Boiler Plant page, below where it opens.
        table.setCurrentCell(rowOf(table, "GB2"), 1);
        QTest::keyClick(&table, Qt::Key_Return);
        QCOMPARE(int(win.form.iCurrentFrame()), 4);
        const Widget* focus = win.form.tree().focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->container()->tag(), QString("GB2"));
        QVERIFY(focus->value());
        QVERIFY(win.isInSight(win.view->widgetFor(*focus)));
    }

    // Each results dialog opens once; shown again, it comes to the front, and closing it lets
    // it go.
    void eachResultsDialogOpensOnce()
    {
        ShownWindow win;
        QtServices services;
        services.setParentWidget(win.view.get());
        win.form.mnPlan_Click();
        const auto plan = win.services.shownResults().front();
        services.showResults(plan);
        services.showResults(plan);
        QTRY_COMPARE(win.view->findChildren<ResultsDialog*>().size(), qsizetype(1));
        auto* shown = win.view->findChild<ResultsDialog*>();
        QVERIFY(shown->isVisible());

        win.services.queueOpenPath(kData + "/best.txt");
        win.form.mnCompare_Click();
        services.showResults(win.services.shownResults().back());
        QCOMPARE(win.view->findChildren<ResultsDialog*>().size(), qsizetype(2));

        shown->close();
        QTRY_COMPARE(win.view->findChildren<ResultsDialog*>().size(), qsizetype(1));
        services.showResults(plan);
        QCOMPARE(win.view->findChildren<ResultsDialog*>().size(), qsizetype(2));
    }

    // A picked row shows its own chart, a double-click on it does what its table says (for the
    // row as the source gave it, however the table is sorted), and the heat map shows.
    void rowsHaveChartsAndOpenOnADoubleClick()
    {
        auto source = std::make_shared<RowChartResults>();
        ResultsDialog dialog(source);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.heatMapView() && dialog.heatMapView()->isVisible());
        QCOMPARE(dialog.heatMapView()->map(), source->heatMap());

        QTableWidget& sites = *dialog.tables().front();
        sites.sortItems(1, Qt::DescendingOrder); // Beta first
        sites.setCurrentCell(0, 0);
        QCOMPARE(dialog.chartView()->chart().bars.front().label, QStringLiteral("Beta 2025"));
        // Picking a row of a table without charts leaves the chart as it is.
        dialog.tables().back()->setCurrentCell(0, 0);
        QCOMPARE(dialog.chartView()->chart().bars.front().label, QStringLiteral("Beta 2025"));
        sites.setCurrentCell(1, 0);
        QCOMPARE(dialog.chartView()->chart().bars.front().label, QStringLiteral("Alpha 2025"));

        const QRect first = sites.visualItemRect(sites.item(0, 0));
        QTest::mouseClick(sites.viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseDClick(sites.viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(source->activated, QList<int>({1}));
        // Enter on the picked row does the same.
        sites.setCurrentCell(1, 0);
        QTest::keyClick(&sites, Qt::Key_Return);
        QCOMPARE(source->activated, QList<int>({1, 0}));
    }
};

QTEST_MAIN(TestResultsDialog)
#include "test_resultsdialog.moc"
