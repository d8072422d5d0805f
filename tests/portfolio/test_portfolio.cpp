// Many sites' assessments side by side: completion dates, the files of a folder of site
// folders, the portfolio made of their records, and Results, Portfolio in the window.
#include "portfolio/CompletionDate.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioFiles.h"
#include "portfolio/PortfolioFormat.h"
#include "support/CliRun.h"
#include "support/FileBytes.h"
#include "support/LoadedWindow.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace brevant;

namespace {

// Folder of the portfolio fixtures, inside the shared test data.
const QString kFixture = QStringLiteral(BREVANT_TEST_DATA "/portfolio");

// A record of three questions, each given as points of possible.
AssessmentRecord record(const QString& site, const QString& file, const QString& completed,
                        const std::vector<std::pair<int, int>>& points)
{
    // Starts with the site, the file and the date text, with empty lists and zero totals. The
    // pairs then fill SC1, MS1 and ST1 in that order, and a fourth pair would get an empty key, as
    // QStringList::value returns.
    AssessmentRecord made{site, file, completed, {}, {}, 0, 0, {}};
    const QStringList keys{"SC1", "MS1", "ST1"};
    for (size_t i = 0; i < points.size(); ++i) {
        made.questions.push_back({keys.value(static_cast<qsizetype>(i)), points[i].first, points[i].second});
        // The record's total and possible points are the sums of its questions, so they always
        // agree with them.
        made.total += points[i].first;
        made.possible += points[i].second;
    }
    return made;
}

// Lists the files in the order the site holds its assessments.
QStringList filesOf(const SiteHistory& site)
{
    QStringList files;
    for (const DatedAssessment& each : site.assessments)
        files << each.record.file;
    return files;
}

} // namespace

class TestPortfolio : public QObject {
    Q_OBJECT

private slots:
    void readsCompletionDates_data()
    {
        QTest::addColumn<QString>("text");
        // An invalid QDate means no date is read from the text.
        QTest::addColumn<QDate>("date"); // invalid: the text names no date
        const QDate june15(2025, 6, 15);
        QTest::newRow("ISO") << "2025-06-15" << june15;
        QTest::newRow("ISO without leading zeros") << "2025-6-5" << QDate(2025, 6, 5);
        QTest::newRow("US numeric") << "6/15/2025" << june15;
        QTest::newRow("US numeric with zeros") << "06/05/2025" << QDate(2025, 6, 5);
        QTest::newRow("month first") << "June 15, 2025" << june15;
        QTest::newRow("month first, no comma") << "June 15 2025" << june15;
        QTest::newRow("day first") << "15 June 2025" << june15;
        QTest::newRow("abbreviated, any case") << "15 jun. 2025" << june15;
        QTest::newRow("September as Sept") << "Sept 1, 2025" << QDate(2025, 9, 1);
        QTest::newRow("spaces around") << "  June   15, 2025 " << june15;
        QTest::newRow("leap day") << "2/29/2024" << QDate(2024, 2, 29);
        QTest::newRow("no such day") << "2/29/2025" << QDate();
        // Numbers with slashes are read month first only, so 15 is taken as a month and refused.
        QTest::newRow("day first numeric is no US date") << "15/6/2025" << QDate();
        QTest::newRow("ISO month 13") << "2025-13-01" << QDate();
        QTest::newRow("no day") << "June 2025" << QDate();
        QTest::newRow("not a month") << "Juno 15, 2025" << QDate();
        // A year must have four digits.
        QTest::newRow("two-digit year") << "6/15/25" << QDate();
        QTest::newRow("words") << "next spring" << QDate();
        QTest::newRow("empty") << "" << QDate();
        // Digits from another script are not read as a date.
        QTest::newRow("other digits") << QString::fromUtf8("\u0662\u0660\u0662\u0665-06-15") << QDate();
    }

    void readsCompletionDates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        // The optional must be empty exactly when the expected date is invalid.
        const auto read = readCompletionDate(text);
        QCOMPARE(read.value_or(QDate()), date);
        QCOMPARE(read.has_value(), date.isValid());
    }

    void walksFoldersOfSites_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("found"); // "site: path below the fixture"
        // Files directly inside the picked folder go under the folder's own name. Each subfolder
        // is a site, and North/archive, two levels down, is not reached.
        QTest::newRow("a folder of site folders: its own files, then each site's, one level down only")
            << QStringList{kFixture}
            << QStringList{"portfolio: loose.txt",  "North: North/2023.txt",      "North: North/2024.txt",
                           "North: North/2025.txt", "South: South/a-undated.txt", "South: South/b-2025.txt"};
        // Picking a site folder makes its files one site, named North despite the trailing slash,
        // and its archive subfolder a site of its own.
        QTest::newRow("a site folder")
            << QStringList{kFixture + "/North/"}
            << QStringList{"North: North/2023.txt", "North: North/2024.txt", "North: North/2025.txt",
                           "archive: North/archive/2019.txt"};
        // A file given directly belongs to the folder that holds it. After ".." the folder is
        // North, not archive, while the path is reported as given.
        QTest::newRow("files, each of the folder that holds it")
            << QStringList{kFixture + "/South/b-2025.txt", kFixture + "/North/archive/../2023.txt"}
            << QStringList{"South: South/b-2025.txt", "North: North/archive/../2023.txt"};
    }

    void walksFoldersOfSites()
    {
        QFETCH(QStringList, paths);
        QFETCH(QStringList, found);
        QStringList visited;
        QStringList failed;
        forEachPortfolioFile(
            paths,
            [&](const PortfolioFile& file) {
                // Each file is recorded as its site and its path below the fixture, cleaned for a
                // stable comparison.
                visited << file.site + ": " + QDir::cleanPath(file.path).mid(kFixture.size() + 1);
            },
            [&](const FileError& error) { failed << error.path; });
        // The path as found, cleaned only for the comparison.
        for (QString& each : found)
            each = each.section(u' ', 0, 0) + u' ' + QDir::cleanPath(each.section(u' ', 1));
        QCOMPARE(visited, found);
        QCOMPARE(failed, QStringList());
    }

    void leavesAMissingPathToItsReader()
    {
        QStringList visited;
        QStringList failed;
        forEachPortfolioFile(
            {kFixture + "/Missing", kFixture + "/South"},
            [&](const PortfolioFile& file) { visited << file.site; },
            [&](const FileError& error) { failed << error.path; });
        // A path that names nothing is a file to read, which its reader reports as it reads it.
        QCOMPARE(visited, QStringList({"portfolio", "South", "South"}));
        QCOMPARE(failed, QStringList());
    }

    void ordersEachSiteOverTime_data()
    {
        QTest::addColumn<std::vector<AssessmentRecord>>("records");
        QTest::addColumn<QStringList>("sites");
        QTest::addColumn<QStringList>("firstSiteFiles");
        QTest::addColumn<int>("latest");
        QTest::addColumn<std::optional<int>>("change");
        const std::vector<std::pair<int, int>> low{{0, 10}}, mid{{5, 10}}, high{{10, 10}};
        // Three date formats still sort oldest first. The latest score is c.txt's 10, and the
        // change from b.txt's 5 is +5.
        QTest::newRow("oldest first in any form of date")
            << std::vector{record("A", "c.txt", "June 15, 2025", high),
                           record("A", "a.txt", "2023-06-01", low), record("A", "b.txt", "6/1/2024", mid)}
            << QStringList{"A"} << QStringList{"a.txt", "b.txt", "c.txt"} << 10 << std::optional(5);
        // The dated z.txt comes first, then the undated files by name. The latest is b.txt at 0,
        // down 5 from a.txt.
        QTest::newRow("undated after the dated ones, by file name")
            << std::vector{record("A", "z.txt", "2020-01-01", high), record("A", "b.txt", "someday", low),
                           record("A", "a.txt", "", mid)}
            << QStringList{"A"} << QStringList{"z.txt", "a.txt", "b.txt"} << 0 << std::optional(-5);
        // Both texts name 2025-01-01. The tie is broken by the file name, a before b, although the
        // folder x would come before y.
        QTest::newRow("one date: by file name, not by folder")
            << std::vector{record("A", "x/b.txt", "2025-01-01", low), record("A", "y/a.txt", "1/1/2025", mid)}
            << QStringList{"A"} << QStringList{"y/a.txt", "x/b.txt"} << 0 << std::optional(-5);
        // With a single assessment there is nothing to compare, so the change is empty.
        QTest::newRow("assessed once: no change")
            << std::vector{record("A", "a.txt", "2025-01-01", mid)} << QStringList{"A"}
            << QStringList{"a.txt"} << 5 << std::optional<int>();
        // Sites are sorted by name without regard to case, and B comes before b although b's
        // record came first.
        QTest::newRow("sites by name, letter case aside")
            << std::vector{record("b", "1.txt", "", low), record("C", "2.txt", "", low),
                           record("a", "3.txt", "", low), record("B", "4.txt", "", low)}
            << QStringList{"a", "B", "b", "C"} << QStringList{"3.txt"} << 0 << std::optional<int>();
    }

    void ordersEachSiteOverTime()
    {
        QFETCH(std::vector<AssessmentRecord>, records);
        QFETCH(QStringList, sites);
        QFETCH(QStringList, firstSiteFiles);
        QFETCH(int, latest);
        QFETCH(std::optional<int>, change);
        const Portfolio portfolio = makePortfolio(records);
        QStringList names;
        for (const SiteHistory& site : portfolio.sites)
            names << site.site;
        QCOMPARE(names, sites);
        QCOMPARE(filesOf(portfolio.sites.front()), firstSiteFiles);
        QCOMPARE(portfolio.sites.front().latest(), latest);
        QCOMPARE(portfolio.sites.front().change(), change);
        // The count covers every record across all sites.
        QCOMPARE(portfolio.assessments(), static_cast<int>(records.size()));
    }

    void findsWhereThePointsAre()
    {
        // Each site's newest assessment counts: A's older one, at full marks, does not.
        const Portfolio portfolio = makePortfolio({
            record("A", "old.txt", "2024-01-01", {{10, 10}, {20, 20}, {5, 5}}),
            record("A", "new.txt", "2025-01-01", {{10, 10}, {5, 20}, {0, 5}}),
            record("B", "b.txt", "2025-01-01", {{0, 10}, {20, 20}, {0, 5}}),
            record("C", "c.txt", "not read", {{6, 10}, {20, 20}, {5, 5}}),
        });
        QStringList order;
        for (const QuestionGain& question : portfolio.questions)
            order << QStringLiteral("%1 %2 of %3, %4 sites")
                         .arg(question.key)
                         .arg(question.gain)
                         .arg(question.possible)
                         .arg(question.sites);
        // SC1 misses 10 at B and 4 at C; MS1 15 at A; ST1 5 at A and at B.
        QCOMPARE(order,
                 QStringList({"MS1 15 of 20, 1 sites", "SC1 14 of 10, 2 sites", "ST1 10 of 5, 2 sites"}));
        // Only C's date fails to read.
        QCOMPARE(portfolio.undated(), 1);

        // SC1 and MS1 both miss 10 points and keep the questionnaire's order. ST1 misses nothing,
        // so no site counts for it.
        const Portfolio tied = makePortfolio({record("A", "a.txt", "", {{0, 10}, {10, 20}, {10, 10}})});
        QCOMPARE(tied.questions.front().key, QStringLiteral("SC1")); // a tie keeps the questionnaire's order
        QCOMPARE(tied.questions.back().key, QStringLiteral("ST1"));
        QCOMPARE(tied.questions.back().sites, 0);
        // No records give a portfolio with no questions.
        QVERIFY(makePortfolio({}).questions.empty());
    }

    void ranksSitesByLatestTotal()
    {
        const Portfolio portfolio = makePortfolio({
            record("Delta", "d.txt", "", {{5, 10}}),
            record("alpha", "a1.txt", "2024-01-01", {{10, 10}}),
            record("alpha", "a2.txt", "2025-01-01", {{2, 10}}),
            record("Beta", "b.txt", "", {{5, 10}}),
            record("Gamma", "g.txt", "", {{9, 10}}),
        });
        QStringList ranked;
        for (const SiteHistory* site : portfolio.ranked())
            ranked << site->site;
        // Sites are ranked by their newest total: Gamma 9, Beta 5, Delta 5, alpha 2. alpha's newer
        // record scores 2 rather than 10. The tie at 5 puts Beta before Delta, though Delta's
        // record came first.
        QCOMPARE(ranked, QStringList({"Gamma", "Beta", "Delta", "alpha"}));
    }

    // Results, Portfolio: the folder picked, its sites ranked with each one's trend, the heat map
    // and the questions; a double-click opens an assessment through the unsaved-changes prompt.
    void theWindowShowsTheSitesOfAFolder()
    {
        LoadedWindow win;
        // The queued folder answers the folder dialog that the menu command opens.
        win.services.queueFolders({kFixture});
        win.form.menuChosen(win.w("mnPortfolio"));
        QCOMPARE(win.services.folderDialogs(), 1);
        QCOMPARE(win.services.shownResults().size(), size_t(1));
        const ResultsSource& results = *win.services.shownResults().back();
        QCOMPARE(results.summary(), QStringLiteral("3 sites, 6 assessments, 1 without a date that reads."));
        const std::vector<ResultsTable> tables = results.tables();
        QCOMPARE(tables.size(), size_t(2));
        QStringList sites;
        for (const QStringList& row : tables[0].rows)
            sites << row[0] + u' ' + row[1] + u' ' + row[2] + u' ' + row[3] + u' ' + row[5];
        QCOMPARE(sites, QStringList({"North 2023.txt 2023-06-01 10 -", "North 2024.txt 2024-06-03 15 +5",
                                     "North 2025.txt 2025-06-15 35 +20", "South b-2025.txt 2025-06-15 6 -",
                                     "South a-undated.txt did not read: next spring 16 +10",
                                     "portfolio loose.txt 2025-01-05 10 -"}));
        // Each row shows its site's trend.
        QCOMPARE(tables[0].charts.size(), tables[0].rows.size());
        // Row 4 is South's second assessment. Its trend has one bar for each of South's two
        // assessments.
        QCOMPARE(tables[0].charts[4].bars.size(), size_t(2));
        QCOMPARE(tables[0].charts[4].bars[1].label, QStringLiteral("South: a-undated.txt (undated)"));
        QCOMPARE(results.chart(), tables[0].charts[0]);
        const HeatMap map = results.heatMap();
        QCOMPARE(map.rows, QStringList({"North", "South", "portfolio"}));
        QCOMPARE(map.columns.size(), 26);
        // The heat figure is the percentage of possible points: North's newest file scores ST1 10
        // of 40, which is 25.
        QCOMPARE(heatFigure(map.at(0, map.columns.indexOf("ST1"))), QStringLiteral("25")); // 10 of 40
        QCOMPARE(heatFigure(map.at(1, map.columns.indexOf("SC1"))), QStringLiteral("100"));
        QVERIFY(tables[1].rows[0][0].startsWith("ST1  Steam Trap Maintenance Practices"));
        // ST1 tops the questions table with 110 points to gain. North accounts for 30, so the
        // other two sites miss all 40 each.
        QCOMPARE(tables[1].rows[0][2], QStringLiteral("110"));
        QVERIFY(tables[1].details[0].contains("What to do: "));

        // A change not saved: Cancel keeps it, No lets the assessment open.
        win.w("chkAnswer", 0).setValue(true);
        QVERIFY(win.form.bFileChanged());
        // Ticking a box marked the answers as changed. Cancel at the prompt keeps them and opens
        // nothing from row 2.
        win.services.queueAnswer(MessageResult::Cancel);
        tables[0].activate(2);
        QVERIFY(win.form.strFilePathName().isEmpty());
        QVERIFY(win.form.bFileChanged());
        // No discards the change and opens row 2, North's 2025.txt, which scores 35 and leaves the
        // flag clear.
        win.services.queueAnswer(MessageResult::No);
        tables[0].activate(2);
        QCOMPARE(QDir::cleanPath(win.form.strFilePathName()), QDir::cleanPath(kFixture + "/North/2025.txt"));
        QCOMPARE(win.caption("lblTotalScore"), QStringLiteral("35"));
        QVERIFY(!win.form.bFileChanged());
    }

    void thePortfolioSavesAsCsvAndExportsAsPdf()
    {
        LoadedWindow win;
        QTemporaryDir dir;
        win.services.queueFolders({kFixture + "/North", kFixture + "/South"});
        win.form.mnPortfolio_Click();
        PortfolioCommands& commands = win.form.portfolio();
        QVERIFY(commands.portfolio());
        // Two folders give three sites and six assessments: North's three, the archive's one and
        // South's two.
        QCOMPARE(commands.portfolio()->sites.size(), size_t(3)); // North, its archive, South

        win.services.queueSavePath(dir.filePath("sites.csv"));
        commands.savePortfolioCsv();
        // The offered CSV name is portfolio.csv in the first folder picked.
        QCOMPARE(win.services.offeredNames().last(), QDir(kFixture + "/North").filePath("portfolio.csv"));
        QCOMPARE(readBytes(dir.filePath("sites.csv")), portfolioCsv(*commands.portfolio()));
        // The command line reads the files its own way, to the same records.
        const Run cli = runCli({"portfolio", "--format", "csv", kFixture + "/North", kFixture + "/South"});
        QCOMPARE(cli.exitCode, 0);
        QCOMPARE(cli.out, readBytes(dir.filePath("sites.csv")));

        win.services.queueSavePath(dir.filePath("sites.pdf"));
        commands.exportPortfolioPdf();
        const QString pdf = win.services.printJobs().back()->transcript();
        QCOMPARE(QString::fromUtf8(readBytes(dir.filePath("sites.pdf"))), pdf);
        // Parts that must appear in this order in the PDF transcript. North's 35 of 340 is 10.29
        // percent, shown as 10.3%, and +20 is its rise from 15.
        const QStringList inOrder{
            "Portfolio of Sites\n3 sites, 6 assessments, 1 without a date that reads.\n",
            "\n1\nNorth\n35 of 340\n10.3%\n+20\n3\n",
            "Trend of Each Site\nNorth\n2023-06-01: 10 of 340\n2024-06-03: 15 of 340\n",
            "South\n2025-06-15: 6 of 340\na-undated.txt (undated): 16 of 340\n",
            "Questions by Site",
            "North: 100 0 0 0 ",
            "ST1  Steam Trap Maintenance Practices\n40\n",
            "What to do: ",
            "Portfolio of Sites - sheet"};
        qsizetype from = 0;
        for (const QString& part : inOrder) {
            // Each search starts where the last part was found. indexOf returns -1 when a part is
            // missing, which fails the check.
            const qsizetype at = pdf.indexOf(part, from);
            QVERIFY2(at >= from, qPrintable(part + "\n--- in ---\n" + pdf));
            from = at;
        }
        QVERIFY(win.services.messages().empty());
    }

    void leavesOutAndNamesTheFilesItCannotRead()
    {
        LoadedWindow win;
        QTemporaryDir dir;
        // The folder holds one readable assessment, one unreadable file and an empty subfolder.
        QVERIFY(QDir(dir.path()).mkpath("Plant/empty"));
        QVERIFY(QFile::copy(QStringLiteral(BREVANT_TEST_DATA "/mixed.txt"), dir.filePath("Plant/mixed.txt")));
        QVERIFY(
            QFile::copy(QStringLiteral(BREVANT_TEST_DATA "/unknown-key.txt"), dir.filePath("Plant/bad.txt")));
        win.services.queueFolders({dir.filePath("Plant")});
        win.form.mnPortfolio_Click();
        QCOMPARE(win.services.messages().size(), size_t(1));
        const QString message = win.services.messages().front().text;
        QVERIFY2(message.startsWith("1 of the files cannot be read") && message.contains("bad.txt"),
                 qPrintable(message));
        // The file that cannot be read is left out and named in one message, and the portfolio
        // still holds the readable one.
        QCOMPARE(win.form.portfolio().portfolio()->assessments(), 1);

        const size_t shown = win.services.shownResults().size();
        // A folder with no files gives a message and no new dialog.
        win.services.queueFolders({dir.filePath("Plant/empty")});
        win.form.mnPortfolio_Click();
        QCOMPARE(win.services.messages().size(), size_t(2));
        QVERIFY(win.services.messages().back().text.startsWith("No assessment file was read in "));
        QCOMPARE(win.services.shownResults().size(), shown);

        // No folder is queued, so the dialog comes back as cancelled and nothing more happens.
        win.form.mnPortfolio_Click(); // cancelled
        QCOMPARE(win.services.messages().size(), size_t(2));
        QCOMPARE(win.services.shownResults().size(), shown);
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication with no GUI; the window in these tests runs
// without a GUI application.
QTEST_GUILESS_MAIN(TestPortfolio)
#include "test_portfolio.moc"
