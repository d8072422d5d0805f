// The improvement plan and the comparison of two assessments, worked out from the scores the
// window holds; their text, CSV and JSON forms; the plan's sheets at the end of the record;
// and the Results menu's commands with scripted dialogs.
#include "plan/ComparisonFormat.h"
#include "plan/ComparisonResults.h"
#include "plan/PlanFormat.h"
#include "support/FileBytes.h"
#include "support/LoadedWindow.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace brevant;

namespace {

// Folder of the fixture files, fixed at build time by BREVANT_TEST_DATA; open() appends a slash
// and the fixture's name to it.
const QString kData = QStringLiteral(BREVANT_TEST_DATA);

// The plan's questions in order, each as its key and the points it can still gain: "ST1:30".
QStringList gains(const ImprovementPlan& plan)
{
    // The entries keep the plan's own order, so comparing the whole list checks the ranking as
    // well as each question's gain.
    QStringList keys;
    for (const PlanItem& item : plan.items)
        keys << QStringLiteral("%1:%2").arg(item.question.key).arg(item.gain);
    return keys;
}

// The possible points that the Summary Results page shows on a question's row.
QString possibleOnSummary(const frmSteamOp& form, const QString& key)
{
    // Finds the question's score cell, then scans that cell's container for the lblRPosScore label
    // at the same top. The row is matched by vertical position alone. If no label lines up, it
    // returns an empty string, which fails the comparison that uses it.
    const Widget* cell = form.colScoreLabels().item(key);
    for (const Widget* row : cell->container()->children()) {
        if (row->family() == u"lblRPosScore" && row->top() == cell->top())
            return row->caption();
    }
    return {};
}

// Gives each answer as "caption (points)", the form of the expected lists, such as "Feedwater Flow
// Rate (6)".
QStringList captions(const std::vector<AnswerPoints>& answers)
{
    QStringList out;
    for (const AnswerPoints& answer : answers)
        out << QStringLiteral("%1 (%2)").arg(answer.caption).arg(answer.points);
    return out;
}

// Dereferences the find_if result without checking for end, so callers pass only keys the plan
// holds. Every call here uses one of the 26 question keys.
const PlanItem& itemOf(const ImprovementPlan& plan, const QString& key)
{
    return *std::find_if(plan.items.cbegin(), plan.items.cend(),
                         [&](const PlanItem& item) { return item.question.key == key; });
}

} // namespace

// Qt Test calls init() before every test function, so each test starts with a new LoadedWindow and
// no answers left over from the test before.
class TestPlan : public QObject {
    Q_OBJECT

    std::unique_ptr<LoadedWindow> win;

    // Reads the plan again from the window's results on each call, so it reflects any answers set
    // since the last call.
    ImprovementPlan plan() const { return win->form.results().plan(); }
    // Loads a fixture from kData into the window and fails the test if readFromFile returns false.
    void open(const QString& fixture) { QVERIFY(win->form.readFromFile(kData + u'/' + fixture)); }

private slots:
    void init() { win = std::make_unique<LoadedWindow>(); }

    // Each fixture's plan, worked out by hand from the questionnaire's points: a fresh
    // assessment has all 340 points to gain, the questions worth most first; every best answer
    // leaves nothing to gain; the mixed one scores 47.
    void planOfTheFixtures_data()
    {
        // Each row gives the plan's keys with their gains, in rank order, the score and the count
        // of questions with nothing left to gain.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("scored");
        QTest::addColumn<int>("strengths");
        // The gains add up to 340: 40, 30, three of 20, two of 15, seventeen of 10 and two of 5.
        // Questions that tie keep the questionnaire's order; the 20s, for example, run MS2, IN2,
        // MN1.
        QTest::newRow("fresh") << "fresh.txt"
                               << QStringList{"ST1:40", "MS1:30", "MS2:20", "IN2:20", "MN1:20", "BE2:15",
                                              "HR1:15", "SC1:10", "SC2:10", "BM1:10", "BM2:10", "WT1:10",
                                              "WT2:10", "WT3:10", "IN1:10", "LK1:10", "WH1:10", "BE1:10",
                                              "BE3:10", "DS1:10", "GB2:10", "PR1:10", "CR1:10", "FS1:10",
                                              "GB1:5",  "GB3:5"}
                               << 0 << 0;
        // With every gain at 0, all 26 questions tie, so the list is the questionnaire's order
        // itself. The best row shows that order.
        QTest::newRow("best") << "best.txt"
                              << QStringList{"SC1:0", "SC2:0", "BM1:0", "BM2:0", "MS1:0", "MS2:0", "ST1:0",
                                             "WT1:0", "WT2:0", "WT3:0", "IN1:0", "IN2:0", "LK1:0", "WH1:0",
                                             "MN1:0", "BE1:0", "BE2:0", "BE3:0", "HR1:0", "DS1:0", "GB1:0",
                                             "GB2:0", "GB3:0", "PR1:0", "CR1:0", "FS1:0"}
                              << 340 << 26;
        // SC1 yes (10 of 10), MS1 two boxes (16 of 30), ST1 one box (10 of 40), WT1 weekly (5 of
        // 10), CR1 60 to 80% (6 of 10); everything else at 0.
        QTest::newRow("mixed") << "mixed.txt"
                               << QStringList{"ST1:30", "MS2:20", "IN2:20", "MN1:20", "BE2:15", "HR1:15",
                                              "MS1:14", "SC2:10", "BM1:10", "BM2:10", "WT2:10", "WT3:10",
                                              "IN1:10", "LK1:10", "WH1:10", "BE1:10", "BE3:10", "DS1:10",
                                              "GB2:10", "PR1:10", "FS1:10", "WT1:5",  "GB1:5",  "GB3:5",
                                              "CR1:4",  "SC1:0"}
                               << 47 << 1;
    }

    void planOfTheFixtures()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, expected);
        QFETCH(int, scored);
        QFETCH(int, strengths);
        open(fixture);
        const ImprovementPlan plan = this->plan();
        // A single comparison covers the order, the keys and each gain.
        QCOMPARE(gains(plan), expected);
        QCOMPARE(plan.scored, scored);
        QCOMPARE(plan.possible, 340);
        // toGain is possible minus scored; for the mixed fixture that is 340 - 47 = 293.
        QCOMPARE(plan.toGain(), 340 - scored);
        QCOMPARE(plan.strengths(), strengths);
        // The plan's total must match the caption the window shows in lblTotalScore.
        QCOMPARE(QString::number(plan.scored), win->caption("lblTotalScore"));
        for (const PlanItem& item : plan.items) {
            // Each question's score must match its score cell, and its possible points must match
            // the Summary Results row, so the plan agrees with the window.
            QCOMPARE(QString::number(item.question.scored), win->cell(item.question.key));
            QCOMPARE(QString::number(item.question.possible),
                     possibleOnSummary(win->form, item.question.key));
            // A question counts as a strength exactly when it has no answers left to gain.
            QCOMPARE(item.isStrength(), item.toGain.empty());
        }
    }

    // The possible points of each page are those the Summary Results page shows, each page's
    // score is the one scoring rolled up, and every question knows its page, topic and advice,
    // also the two topics whose advice sits in a label of another family.
    void theScorecardTakesTheWindowsScores()
    {
        open("mixed.txt");
        const Scorecard card = win->form.engine().scorecard();
        // All 26 questions are on the scorecard whatever their score, including those at 0.
        QCOMPARE(card.questions.size(), size_t(26));
        QStringList pages;
        for (const PageScore& page : card.pages) {
            pages << QStringLiteral("%1 %2 of %3").arg(page.key).arg(page.scored).arg(page.possible);
            QCOMPARE(QString::number(page.scored), win->form.colSumScore().item(page.key)->caption());
        }
        // The mixed scores fall on the pages this way: SecSP gets SC1's 10 plus MS1's 16, which is
        // 26. SecSS gets ST1's 10 plus WT1's 5, which is 15. SecDE gets CR1's 6. The possible
        // points 90 + 140 + 80 + 30 make 340.
        QCOMPARE(pages, (QStringList{"SecSP 26 of 90", "SecSS 15 of 140", "SecBP 0 of 80", "SecDE 6 of 30"}));
        for (const QuestionScore& question : card.questions) {
            // QVERIFY2 prints the question's key on failure, so it is clear which question lacks a
            // title, topic or advice.
            QVERIFY2(!question.title.isEmpty() && !question.title.contains(u':'), qPrintable(question.key));
            QVERIFY2(!question.topic.isEmpty() && !question.whatToDo.isEmpty(), qPrintable(question.key));
            QVERIFY2(question.text.endsWith(u'?'), qPrintable(question.key));
        }
        // Joins the topic, the first 20 characters of the advice and the title with "|". Only the
        // opening words of the advice are pinned. It dereferences without checking for end, so it
        // is called only with keys on the card.
        const auto topicOf = [&](const char* key) {
            const auto it = std::find_if(card.questions.cbegin(), card.questions.cend(),
                                         [&](const QuestionScore& q) { return q.key == QLatin1String(key); });
            return it->topic + u'|' + it->whatToDo.left(20) + u'|' + it->title;
        };
        QCOMPARE(topicOf("MN1"), QString("Maintaining Effective Steam System Operations|Set up a maintenance"
                                         "|Inspecting Important Steam Plant Equipment"));
        QCOMPARE(topicOf("HR1"),
                 QString("Heat Recovery Equipment|Evaluate heat recove|Boiler Heat Recovery Equipment"));
    }

    // A check list lists exactly the boxes not yet ticked, top to bottom, with their points.
    void aCheckListListsTheBoxesNotTicked_data()
    {
        // The fresh window from init() is used with no fixture opened. Indices 0 to 5 are MS1's
        // six boxes, in the order of the list below.
        QTest::addColumn<QList<int>>("ticked"); // chkAnswer indices of MS1
        QTest::addColumn<QStringList>("toGain");
        const QStringList all{"Steam Production Rate (to obtain total steam production) (10)",
                              "Fuel Flow Rate (to obtain total fuel consumption) (6)",
                              "Feedwater Flow Rate (6)",
                              "Makeup Water Flow Rate (4)",
                              "Blowdown Flow Rate (2)",
                              "Chemical Input Flow Rate (2)"};
        // With nothing ticked, all six boxes are left, worth 10 + 6 + 6 + 4 + 2 + 2 = 30, MS1's
        // full points.
        QTest::newRow("none ticked") << QList<int>{} << all;
        // Ticking the 10 and the 4 leaves 6 + 6 + 2 + 2 = 16 to gain.
        QTest::newRow("the first and the fourth")
            << QList<int>{0, 3} << QStringList{all[1], all[2], all[4], all[5]};
        QTest::newRow("all but the last") << QList<int>{0, 1, 2, 3, 4} << QStringList{all[5]};
        // With every box ticked, the list is empty, and the advice text must be empty as well.
        QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4, 5} << QStringList{};
    }

    void aCheckListListsTheBoxesNotTicked()
    {
        QFETCH(QList<int>, ticked);
        QFETCH(QStringList, toGain);
        for (int index : ticked)
            win->w("chkAnswer", index).setValue(true);
        const ImprovementPlan plan = this->plan();
        const PlanItem& item = itemOf(plan, "MS1");
        QCOMPARE(captions(item.toGain), toGain);
        // The item's gain must equal the sum of the points of the boxes it lists, so the two
        // cannot drift apart.
        int points = 0;
        for (const AnswerPoints& answer : item.toGain)
            points += answer.points;
        QCOMPARE(item.gain, points);
        // The advice text is empty exactly when no box is left to tick.
        QCOMPARE(howToGain(item).isEmpty(), toGain.isEmpty());
    }

    // A single choice gains by its best options, all of them when several share the top points,
    // and is a strength once one of them is chosen.
    void aSingleChoiceGainsByItsBestOptions()
    {
        // Nothing is chosen yet. PR1 has two options that share the top 10 points, so the advice
        // names both, joined by "or", with the points stated once.
        ImprovementPlan plan = this->plan();
        QCOMPARE(howToGain(itemOf(plan, "PR1")),
                 QString("Choose \"steam generated at required pressure, or PRVs appropriately applied\" or "
                         "\"backpressure turbines used in parallel with PRVs\" (10 points)."));
        QCOMPARE(howToGain(itemOf(plan, "SC2")), QString("Choose \"at least quarterly\" (10 points)."));
        win->w("opAnswer", 3).setValue(true); // SC2 "at least yearly", 5 of 10
        plan = this->plan();
        // Choosing SC2's 5-point option leaves 10 - 5 = 5 to gain. The list holds only the top
        // option, not every option worth more than the current one.
        QCOMPARE(itemOf(plan, "SC2").gain, 5);
        QCOMPARE(captions(itemOf(plan, "SC2").toGain), QStringList{"at least quarterly (10)"});
        // Choosing the top option of the same group makes SC2 a strength with no advice.
        win->w("opAnswer", 2).setValue(true); // "at least quarterly"
        QVERIFY(itemOf(this->plan(), "SC2").isStrength());
        QVERIFY(howToGain(itemOf(this->plan(), "SC2")).isEmpty());
    }

    // The changes are the differences of the two scorecards, and comparing the other way round
    // negates every one of them and keeps the order.
    void comparingBothWaysNegates()
    {
        open("mixed.txt");
        const Scorecard mixed = win->form.engine().scorecard();
        win->form.resetAnswers();
        open("best.txt");
        const Scorecard best = win->form.engine().scorecard();
        // The first scorecard is the before side and the second is the after side: from mixed (47)
        // to best (340) is +293.
        const ScoreComparison forth = compareScores(mixed, best);
        const ScoreComparison back = compareScores(best, mixed);
        QCOMPARE(forth.total.change(), 293);
        QCOMPARE(back.total.change(), -293);
        // Every question except SC1, already at 10 of 10 in mixed, rises, so 25 of the 26 gain
        // points.
        QCOMPARE(forth.gained(), 25);
        QCOMPARE(back.lost(), 25);
        QCOMPARE(forth.questions.size(), size_t(26));
        // Both directions list the questions in the same order, sorted by the size of their
        // change, largest first.
        for (size_t i = 0; i < forth.questions.size(); ++i) {
            QCOMPARE(forth.questions[i].key, back.questions[i].key);
            QCOMPARE(back.questions[i].change(), -forth.questions[i].change());
            if (i > 0)
                QVERIFY(std::abs(forth.questions[i - 1].change()) >= std::abs(forth.questions[i].change()));
        }
        // ST1 changes most, from 10 to 40, which is 30 points.
        QCOMPARE(forth.questions.front().key, QString("ST1"));
        QCOMPARE(forth.questions.back().key, QString("SC1")); // unchanged at 10
        // Page changes are also negated when the two sides are swapped.
        for (size_t i = 0; i < forth.pages.size(); ++i)
            QCOMPARE(back.pages[i].change(), -forth.pages[i].change());
    }

    // Text for a terminal: no line wider than 80 columns, whatever the answers.
    void textFitsEightyColumns_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("fresh") << "fresh.txt";
        QTest::newRow("best") << "best.txt";
        QTest::newRow("mixed") << "mixed.txt";
    }

    void textFitsEightyColumns()
    {
        QFETCH(QString, fixture);
        open(fixture);
        const Scorecard card = win->form.engine().scorecard();
        // The file name has 17 + 60 + 4 = 81 characters, wider than a line, so the plan text must
        // still keep every line to 80 columns. Comparing a card with a copy of itself gives a
        // comparison text in which every change is zero.
        const QString texts[] = {
            planText(improvementPlan(card), "a-long-file-name-" + QString(60, u'x') + ".txt"),
            comparisonText(compareScores(Scorecard(card), card), "before.txt", "after.txt")};
        for (const QString& text : texts) {
            // A failing line is printed in full by QVERIFY2.
            for (const QString& line : text.split(u'\n'))
                QVERIFY2(line.size() <= 80, qPrintable(line));
        }
    }

    void csvAndJsonHoldThePlan()
    {
        open("mixed.txt");
        const ImprovementPlan plan = this->plan();
        const QList<QByteArray> rows = planCsv(plan).split('\n');
        // Rows end in CR LF and the text is split on LF only. That leaves a CR at the end of each
        // row and one empty piece after the last: 1 + 26 + 1 = 28.
        QCOMPARE(rows.size(), 28); // header, 26 questions, nothing after the last CR LF
        QCOMPARE(rows.first(),
                 QByteArray("rank,question,title,page,topic,score,possible,gain,how_to_gain,what_to_do\r"));
        // ST1 ranks first with 10 of 40, a gain of 30. Its how_to_gain field is quoted, and the
        // quotes inside it are doubled, as CSV requires.
        QVERIFY(rows[1].startsWith("1,ST1,Steam Trap Maintenance Practices,Steam System Operating Practices,"
                                   "Steam Trap Maintenance,10,40,30,\"Tick \"\"At Least Annual Testing"));
        // SC1 is last with nothing to gain, so its how_to_gain field is empty between the two
        // commas.
        QVERIFY(rows[26].startsWith("26,SC1,Measure Fuel Cost to Generate Steam,Steam System Profiling,Steam "
                                    "Costs,10,10,0,,"));

        const QJsonObject json = QJsonDocument::fromJson(planJson(plan, "mixed.txt")).object();
        QCOMPARE(json["score"].toInt(), 47);
        // 47 of 340 is 13.82 percent, which gives 13.8 to one decimal place.
        QCOMPARE(json["percent"].toDouble(), 13.8);
        QCOMPARE(json["pages"].toArray().size(), 4);
        const QJsonArray items = json["plan"].toArray();
        QCOMPARE(items.size(), 26);
        // In the mixed ranking MS1 comes seventh, index 6, after ST1, MS2, IN2, MN1, BE2 and HR1.
        // It has ticked 10 + 6 of its boxes, so the four others are left, worth 14.
        QCOMPARE(items[6].toObject()["question"].toString(), QString("MS1"));
        QCOMPARE(items[6].toObject()["toGain"].toArray().size(), 4);
        // The last item, SC1, is the only strength.
        QCOMPARE(items[25].toObject()["strength"].toBool(), true);
    }

    // The record of the whole assessment ends with the plan on sheets of its own: the chart of
    // the four pages as they score, every question once, nothing overlapping and nothing
    // running into the footer, on any paper.
    void theRecordEndsWithThePlan_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("paperHeight");
        // Each row pairs a fixture with a paper height. The printable area stops 200 units above
        // the bottom of the sheet.
        QTest::newRow("mixed on Letter") << "mixed.txt" << 15840;
        QTest::newRow("fresh on A4") << "fresh.txt" << 16838;
        QTest::newRow("best on Letter") << "best.txt" << 15840;
        QTest::newRow("fresh on A5") << "fresh.txt" << 11906;
    }

    void theRecordEndsWithThePlan()
    {
        QFETCH(QString, fixture);
        QFETCH(int, paperHeight);
        open(fixture);
        RecordingPrinter printer(
            RecordingSetup{.sheetHeight = paperHeight, .printableBottom = paperHeight - 200});
        // Prints the whole assessment. The plan's sheets follow the pages of answers.
        QVERIFY(win->form.printAnswerRecord(printer, ExportScope::WholeAssessment, fixture, nullptr));
        const PrintJob& job = *printer.job();

        // The eight pages keep their sheets; the plan starts on a sheet of its own.
        RecordingPrinter pagesOnly(
            RecordingSetup{.sheetHeight = paperHeight, .printableBottom = paperHeight - 200});
        QVERIFY(PrintReport(win->form.tree())
                    .printAnswerRecord(pagesOnly, std::as_const(win->form).tree().family("fraWizard"),
                                       fixture, nullptr));
        const size_t pages = pagesOnly.job()->sheets.size();
        QVERIFY(job.sheets.size() > pages);
        // The first plan sheet opens with the plan's heading.
        QCOMPARE(job.sheets[pages].front().text, QString("Improvement Plan"));
        const QString last = QStringLiteral("Improvement Plan - sheet %1 of %1").arg(job.sheets.size());
        // The last item of the last sheet is the footer, numbered "sheet N of N", where N is the
        // whole job's count of sheets.
        QCOMPARE(job.sheets.back().back().text, last);

        const ImprovementPlan plan = this->plan();
        int charts = 0;
        QStringList questions;
        for (size_t k = pages; k < job.sheets.size(); ++k) {
            const std::vector<PrintedItem>& sheet = job.sheets[k];
            // The last item on each sheet is taken as its footer, and the top of that item is the
            // limit for the items above it.
            const int footer = sheet.back().rect.top();
            for (size_t i = 0; i < sheet.size(); ++i) {
                const PrintedItem& item = sheet[i];
                if (item.chart) {
                    ++charts;
                    QCOMPARE(*item.chart, pageChart(plan.pages));
                }
                // Question rows start with two capital letters, a digit and two spaces, as in "ST1
                // Steam Trap…". The first three characters are the key.
                if (item.text.contains(QRegularExpression("^[A-Z][A-Z][0-9]  ")))
                    questions << item.text.left(3);
                // Every item except the last two on a sheet must end above the footer's top. When
                // i + 2 >= size, i is one of the last two indices, so those two are exempt.
                QVERIFY2(item.rect.bottom() < footer || i + 2 >= sheet.size(), qPrintable(item.text));
                // Every pair of items on the sheet is checked, so no two items may overlap.
                for (size_t j = i + 1; j < sheet.size(); ++j)
                    QVERIFY2(!item.rect.intersects(sheet[j].rect),
                             qPrintable(item.text + " / " + sheet[j].text));
            }
        }
        // Only one chart may appear across all the plan sheets, and it must match the chart built
        // from the plan's pages.
        QCOMPARE(charts, 1);
        QStringList expected;
        for (const PlanItem& item : plan.items)
            expected << item.question.key;
        // Each question appears once, in the plan's rank order.
        QCOMPARE(questions, expected);
    }

    // Results, Improvement Plan: a dialog that reads the plan afresh and is told of every answer.
    void thePlanDialogFollowsTheAnswers()
    {
        // Choosing the menu item must show exactly one results dialog.
        win->w("mnPlan").choose();
        QCOMPARE(win->services.shownResults().size(), size_t(1));
        const auto results = win->services.shownResults().front();
        int told = 0;
        // Counts the times the dialog is told that the answers changed.
        results->setChangeHandler([&] { ++told; });
        QCOMPARE(results->title(), QString("Improvement Plan - Unsaved assessment"));
        // In a fresh window ST1 has the most to gain (40), so it heads the table. Column 1 holds
        // the key, two spaces and the title.
        QCOMPARE(results->tables().front().rows.front().at(1),
                 QString("ST1  Steam Trap Maintenance Practices"));

        // Four boxes are ticked one at a time, so the dialog is told four times.
        for (int index : {11, 10, 9, 8}) // every box of ST1
            win->w("chkAnswer", index).setValue(true);
        QCOMPARE(told, 4);
        const ResultsTable table = results->tables().front();
        // With ST1 at 40 of 40, MS1's 30 heads the table and ST1 drops to last with 0 in column 4.
        QCOMPARE(table.rows.front().at(1),
                 QString("MS1  Measure/Record Steam System Critical Energy Parameters"));
        QCOMPARE(table.rows.back().at(1), QString("ST1  Steam Trap Maintenance Practices"));
        QCOMPARE(table.rows.back().at(4), QString("0"));
        // The second bar is the Operating Practices page, now 40 of its 140 from ST1 alone.
        QCOMPARE(results->chart().bars[1], (BarChart::Bar{"Steam System Operating Practices", 40, 140}));
        // 340 - 40 = 300 is still to gain, and 40 of 340 is 11.76 percent, which gives 11.8.
        QCOMPARE(results->summary(), QString("Score 40 of 340 (11.8%): 300 points still to gain."));

        // Shown again, the same dialog comes to the front.
        win->form.mnPlan_Click();
        // Choosing the command again adds no second dialog; the last one shown is the same object.
        QCOMPARE(win->services.shownResults().back(), results);
    }

    // The plan's buttons: CSV and PDF files written whole, and a printout, each of the plan.
    void thePlanSavesPrintsAndExports()
    {
        QTemporaryDir dir;
        // A copy in a temporary folder lets the test save beside the assessment without writing
        // into the fixtures. The copy's name, plant, is used in the offered file names.
        const QString assessment = dir.filePath("plant.txt");
        QVERIFY(QFile::copy(kData + "/mixed.txt", assessment));
        // A queued path answers the next file dialog.
        win->services.queueOpenPath(assessment);
        QVERIFY(win->form.doOpen());
        ResultsCommands& results = win->form.results();

        win->services.queueSavePath(dir.filePath("plan.csv"));
        results.savePlanCsv();
        // The offered name is the assessment's base name with "-plan.csv", in its folder. The file
        // is still written to the path that was chosen, plan.csv.
        QCOMPARE(win->services.offeredNames().last(), dir.filePath("plant-plan.csv"));
        QCOMPARE(readBytes(dir.filePath("plan.csv")), planCsv(plan()));

        win->services.queueSavePath(dir.filePath("plan.pdf"));
        results.exportPlanPdf();
        QCOMPARE(win->services.offeredNames().last(), dir.filePath("plant-plan.pdf"));
        const PrintJob& pdf = *win->services.printJobs().back();
        QCOMPARE(pdf.title, QString("Improvement Plan - plant.txt"));
        // The PDF file's bytes must equal the transcript of the recorded print job.
        QCOMPARE(QString::fromUtf8(readBytes(dir.filePath("plan.pdf"))), pdf.transcript());
        QVERIFY(pdf.transcript().startsWith("--- sheet 1\nImprovement Plan\nScore 47 of 340 (13.8%)"));

        win->services.queuePrinter();
        results.printPlan();
        QCOMPARE(win->services.printJobs().back()->sheets.size(), pdf.sheets.size());
        // Saving, exporting and printing have shown no message so far.
        QVERIFY(win->services.messages().empty());
        // The answers match the file, so no footer says unsaved.
        QVERIFY(!pdf.transcript().contains("unsaved"));
        // The plan of answers that the file does not hold says so in its footers.
        win->w("opAnswer", 1).setValue(true);
        win->services.queuePrinter();
        results.printPlan();
        QVERIFY(win->services.printJobs().back()->transcript().contains("\nplant.txt (unsaved changes)\n"));

        // A printer set to fail at the end must lead to a message instead of silence.
        win->services.queuePrinter(RecordingSetup{.failure = RecordingSetup::Failure::AtEnd});
        results.printPlan();
        QCOMPARE(win->services.messages().back().text,
                 QString("The plan cannot be printed: the printer is out of paper."));
        // The missing subfolder is never created, so the save fails. The message names the path
        // with the platform's separators.
        win->services.queueSavePath(dir.filePath("missing/plan.csv"));
        results.savePlanCsv();
        QVERIFY(win->services.messages().back().text.startsWith(
            QString("The file \"%1\" cannot be created")
                .arg(QDir::toNativeSeparators(dir.filePath("missing/plan.csv")))));
    }

    // Results, Compare With: another file's scores beside the answers on screen, which stay as
    // they were, changed flag and all.
    void comparingLeavesTheAnswersAsTheyWere_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("saved answers") << false;
        QTest::newRow("unsaved answers") << true;
    }

    void comparingLeavesTheAnswersAsTheyWere()
    {
        QFETCH(bool, changed);
        open("mixed.txt");
        QTemporaryDir dir;
        // readFromFile leaves the window marked as changed; only the Save As to a temporary file
        // gives the case of saved answers.
        if (!changed) {
            win->services.queueSavePath(dir.filePath("plant.txt"));
            QVERIFY(win->form.doSaveAs());
        }
        QCOMPARE(win->form.bFileChanged(), changed);
        // A snapshot of the window, taken before the comparison, to check that comparing alters
        // nothing.
        const QStringList before = snapshot(*win);
        const QString path = win->form.strFilePathName();

        // best.txt is the file to compare with.
        win->services.queueOpenPath(kData + "/best.txt");
        win->w("mnCompare").choose();

        QCOMPARE(snapshot(*win), before);
        QCOMPARE(win->form.bFileChanged(), changed);
        QCOMPARE(win->form.strFilePathName(), path);
        QCOMPARE(win->services.shownResults().size(), size_t(1));
        // The cast reaches comparison(), which the general results interface does not offer.
        const auto* comparison = dynamic_cast<ComparisonResults*>(win->services.shownResults().front().get());
        QVERIFY(comparison);
        QCOMPARE(comparison->title(), QString("Compare With best.txt"));
        // The file's score (340) is the before side and the screen's score (47) is the after side.
        QCOMPARE(comparison->comparison().total.before, 340);
        QCOMPARE(comparison->comparison().total.after, 47);
        const std::vector<ResultsTable> tables = comparison->tables();
        const std::vector<QStringList>& pages = tables.at(1).rows;
        // The last two rows of the pages table hold the total and its percentage. The percentage
        // change is 13.8 - 100.0 = -86.2.
        QCOMPARE(pages.at(pages.size() - 2), (QStringList{"Total of 340", "340", "47", "-293"}));
        QCOMPARE(pages.back(), (QStringList{"Percentage", "100.0", "13.8", "-86.2"}));

        // It follows the answers on screen; the file's side stays.
        win->w("chkAnswer", 8).setValue(true); // ST1: 10 more
        QCOMPARE(comparison->comparison().total.after, 57);
        QCOMPARE(comparison->comparison().total.before, 340);
    }

    // Compare With's buttons print the comparison and export it as a PDF, on sheets of their own:
    // every question once, then the pages, the total and its percentage as the dialog shows
    // them; nothing overlapping or running into the footer, and a sheet that goes on with a
    // table heads it with its columns again.
    void theComparisonPrintsAndExports_data()
    {
        QTest::addColumn<int>("paperHeight");
        QTest::newRow("Letter") << 15840;
        // The card is short enough that the comparison must run onto more sheets; a later check
        // ties more than one sheet to a height under 10000.
        QTest::newRow("a card four inches high") << 5760;
    }

    void theComparisonPrintsAndExports()
    {
        QFETCH(int, paperHeight);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(kData + "/mixed.txt", dir.filePath("plant.txt")));
        win->services.queueOpenPath(dir.filePath("plant.txt"));
        QVERIFY(win->form.doOpen());
        win->services.queueOpenPath(kData + "/best.txt");
        win->form.mnCompare_Click();
        QCOMPARE(win->services.shownResults().size(), size_t(1));
        const auto results = win->services.shownResults().front();
        // Runs the action whose caption matches, mnemonic ampersand included. If no caption
        // matches, the test fails with the caption missing.
        const auto press = [&](const QString& caption) {
            for (const ResultsAction& action : results->actions()) {
                if (action.caption == caption)
                    return action.run();
            }
            QFAIL(qPrintable("no button " + caption));
        };
        // The same paper is used for the PDF and for the printout, so their sheet counts can be
        // compared.
        const RecordingSetup paper{.sheetHeight = paperHeight, .printableBottom = paperHeight - 200};

        win->services.queueSavePath(dir.filePath("comparison.pdf"));
        win->services.queuePdfPrinter(paper);
        press("Export as P&DF...");
        QCOMPARE(win->services.offeredNames().last(), dir.filePath("plant-comparison.pdf"));
        const PrintJob& pdf = *win->services.printJobs().back();
        QCOMPARE(pdf.title, QString("Comparison with best.txt - plant.txt"));
        QCOMPARE(QString::fromUtf8(readBytes(dir.filePath("comparison.pdf"))), pdf.transcript());
        QVERIFY(pdf.transcript().startsWith("--- sheet 1\nComparison of best.txt (before) with plant.txt "
                                            "(after)\nTotal: 340 in best.txt, 47 in plant.txt"));
        // Each cell of the total and percentage rows is printed as an item of its own, in the
        // order the dialog shows them.
        QVERIFY(pdf.transcript().contains("\nTotal of 340\n340\n47\n-293\nPercentage\n100.0\n13.8\n-86.2\n"));
        QVERIFY(pdf.transcript().endsWith(
            QStringLiteral("\nComparison with best.txt - sheet %1 of %1\n").arg(pdf.sheets.size())));

        const auto isQuestion = [](const QString& text) {
            return text.contains(QRegularExpression("^[A-Z][A-Z][0-9]  "));
        };
        QStringList questions;
        for (size_t k = 0; k < pdf.sheets.size(); ++k) {
            const std::vector<PrintedItem>& sheet = pdf.sheets[k];
            const int footer = sheet.back().rect.top();
            for (size_t i = 0; i < sheet.size(); ++i) {
                const PrintedItem& item = sheet[i];
                if (isQuestion(item.text))
                    questions << item.text.left(3);
                // The same footer and overlap checks as the plan's sheets, applied to every sheet
                // of the comparison.
                QVERIFY2(item.rect.bottom() < footer || i + 2 >= sheet.size(), qPrintable(item.text));
                for (size_t j = i + 1; j < sheet.size(); ++j)
                    QVERIFY2(!item.rect.intersects(sheet[j].rect),
                             qPrintable(item.text + " / " + sheet[j].text));
            }
            // A sheet after the first that holds any question row must start with the "Question"
            // column heading again.
            if (k > 0 && std::any_of(sheet.cbegin(), sheet.cend(),
                                     [&](const PrintedItem& item) { return isQuestion(item.text); }))
                QCOMPARE(sheet.front().text, QString("Question"));
        }
        QStringList expected;
        // The expected order is the comparison's own question order, which sorts by size of
        // change.
        for (const ScoreChange& question : dynamic_cast<ComparisonResults&>(*results).comparison().questions)
            expected << question.key;
        QCOMPARE(questions, expected);
        // Letter paper fits the whole comparison on one sheet; the card needs more than one.
        QCOMPARE(pdf.sheets.size() > 1, paperHeight < 10000);

        // Printed, it is the same sheets; a printer that fails is reported.
        win->services.queuePrinter(paper);
        press("&Print...");
        QCOMPARE(win->services.printJobs().back()->sheets.size(), pdf.sheets.size());
        QCOMPARE(win->services.printJobs().back()->title,
                 QString("Steam System Brevant - Comparison with best.txt"));
        QVERIFY(win->services.messages().empty());
        // A printer set to fail at the end must be reported as out of paper.
        win->services.queuePrinter(RecordingSetup{.failure = RecordingSetup::Failure::AtEnd});
        press("&Print...");
        QCOMPARE(win->services.messages().back().text,
                 QString("The comparison cannot be printed: the printer is out of paper."));
    }

    void aFileThatCannotBeComparedIsReported()
    {
        open("mixed.txt");
        const QStringList before = snapshot(*win);
        win->services.queueOpenPath(kData + "/unknown-key.txt");
        win->form.mnCompare_Click();
        QCOMPARE(snapshot(*win), before);
        QVERIFY(win->services.shownResults().empty());
        QCOMPARE(win->services.messages().size(), size_t(1));
        QVERIFY2(
            win->services.messages().front().text.startsWith("The answers cannot be compared. Line 3 of"),
            qPrintable(win->services.messages().front().text));
        QCOMPARE(win->services.messages().front().title, QString("BRVT"));

        // A cancelled dialog does nothing.
        win->form.mnCompare_Click();
        QCOMPARE(win->services.messages().size(), size_t(1));
        QVERIFY(win->services.shownResults().empty());
    }
};

// QTEST_APPLESS_MAIN creates no QApplication object; the window is driven without one.
QTEST_APPLESS_MAIN(TestPlan)
#include "test_plan.moc"
