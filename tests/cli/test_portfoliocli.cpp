// brevant-cli portfolio, run as a user runs it on a folder of site folders.
#include "support/CliRun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The question and page scores and the total of each file as brevant-cli score gives them,
// by file name.
QHash<QString, QStringList> scoreRows(const QStringList& files)
{
    // A single score run covers all the files. Each row after the header is keyed by its first
    // cell, the file name.
    QHash<QString, QStringList> rows;
    const Run run = runCli(QStringList{"score"} + files);
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = QString::fromUtf8(lines[i].trimmed()).split(u',');
        // Keeps the next 31 cells: 26 question scores, then the 4 page scores, then the total.
        // Index 26 is therefore the first page and the last cell is the total.
        rows.insert(cells.first(), cells.mid(1, 26 + 4 + 1));
    }
    return rows;
}

// The six assessments the JSON of the portfolio folder must hold. score is run on them to give the
// expected figures.
const QStringList kFiles{"portfolio/loose.txt",           "portfolio/North/2023.txt",
                         "portfolio/North/2024.txt",      "portfolio/North/2025.txt",
                         "portfolio/South/a-undated.txt", "portfolio/South/b-2025.txt"};

} // namespace

// Each test runs the built program on the test data's portfolio folder. The temporary folder,
// shared by the tests, holds written output.
class TestPortfolioCli : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // The JSON holds every assessment of the folder with the scores that score gives its file,
    // the sites in name order, each oldest first, and the gains that the newest ones leave.
    void jsonAgreesWithScore()
    {
        const Run run = runCli({"portfolio", "--format", "json", "portfolio"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QJsonObject root = QJsonDocument::fromJson(run.out).object();
        const QHash<QString, QStringList> scores = scoreRows(kFiles);

        QStringList sites;
        QStringList files;
        // Only SC1 is summed. It is the one question whose gain is checked below.
        QHash<QString, int> newestPoints; // question -> sum over sites of its newest points
        int sitesBelow = 0;
        for (const QJsonValue siteValue : root["sites"].toArray()) {
            const QJsonObject site = siteValue.toObject();
            sites << site["site"].toString();
            const QJsonArray assessments = site["assessments"].toArray();
            for (const QJsonValue each : assessments) {
                const QString file = each["file"].toString();
                files << file;
                // The total must equal the last score cell. SecSP must equal cell 26, the first
                // page column after the 26 questions.
                QCOMPARE(QString::number(each["total"].toInt()), scores.value(file).last());
                QCOMPARE(each["pages"]["SecSP"].toInt(), scores.value(file).value(26).toInt());
            }
            // latest is the newest total, and change is the newest total minus the one before it.
            // A site with a single assessment must have a null change.
            QCOMPARE(site["latest"].toInt(), assessments.last()["total"].toInt());
            if (assessments.size() > 1)
                QCOMPARE(site["change"].toInt(), assessments.last()["total"].toInt() -
                                                     assessments[assessments.size() - 2]["total"].toInt());
            else
                QVERIFY(site["change"].isNull());
            // SC1 is the first question of score's columns.
            const int sc1 = scores.value(assessments.last()["file"].toString()).first().toInt();
            newestPoints["SC1"] += sc1;
            // The gain check below takes 10 as SC1's full marks, so a site counts here while its
            // newest SC1 is below 10.
            sitesBelow += sc1 < 10 ? 1 : 0;
        }
        // By name, letter case aside.
        QCOMPARE(sites, QStringList({"North", "portfolio", "South"}));
        // Within South, b-2025.txt comes before a-undated.txt even though names alone would order
        // them the other way. An assessment without a readable date is therefore placed after the
        // dated ones.
        QCOMPARE(files, QStringList({"portfolio/North/2023.txt", "portfolio/North/2024.txt",
                                     "portfolio/North/2025.txt", "portfolio/loose.txt",
                                     "portfolio/South/b-2025.txt", "portfolio/South/a-undated.txt"}));
        const QJsonArray south = root["sites"][2]["assessments"].toArray();
        QCOMPARE(south[0]["date"].toString(), QStringLiteral("2025-06-15"));
        // A completion date that does not read gives a null date, while the text as typed is kept
        // in "completed".
        QVERIFY(south[1]["date"].isNull());
        QCOMPARE(south[1]["completed"].toString(), QStringLiteral("next spring"));

        const QJsonArray questions = root["questions"].toArray();
        QCOMPARE(questions.size(), 26);
        // Gains must never rise down the list. INT_MAX lets the first question pass.
        int lastGain = INT_MAX;
        for (const QJsonValue question : questions) {
            QVERIFY(question["gain"].toInt() <= lastGain);
            lastGain = question["gain"].toInt();
            if (question["question"] == "SC1") {
                // SC1's gain is 3 sites times 10 points minus the sum of the newest SC1 points.
                // "sites" counts the sites still below full marks.
                QCOMPARE(question["gain"].toInt(), 3 * 10 - newestPoints["SC1"]);
                QCOMPARE(question["sites"].toInt(), sitesBelow);
            }
        }
    }

    void textRanksTheSitesWithinEightyColumns()
    {
        const Run run = runCli({"portfolio", "portfolio"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QString text = QString::fromUtf8(run.out);
        for (const QString& line : text.split(u'\n'))
            QVERIFY2(line.size() <= 80, qPrintable(line));
        const QStringList expected{
            "Portfolio: 3 sites, 6 assessments, 1 without a date that reads.",
            "  1. North                                              35 of 340  10.3%     +20",
            "     Trend: 10 (2023-06-01) -> 15 (2024-06-03) -> 35 (2025-06-15)",
            "  2. South                                              16 of 340   4.7%     +10",
            "     Trend: 6 (2025-06-15) -> 16 (undated)",
            "  3. portfolio                                          10 of 340   2.9%       -",
            "  portfolio/South/a-undated.txt: the completion date \"next spring\" did not read",
            "ST1  Steam Trap Maintenance Practices                     40    110       3 of 3",
        };
        qsizetype from = 0;
        for (const QString& line : expected) {
            // Appending '\n' requires each expected text to end a line rather than be the start of
            // a longer one.
            const qsizetype at = text.indexOf(line + u'\n', from);
            // indexOf returns -1 when the text is not found, which is below from. The search from
            // the previous match also makes the lines keep their order.
            QVERIFY2(at >= from, qPrintable(line));
            from = at;
        }
        // The report ends with SC1, which has 0 to gain and so sorts last.
        QVERIFY(text.trimmed().endsWith(
            "SC1  Measure Fuel Cost to Generate Steam                  10      0       0 of 3"));
    }

    void csvHasARowPerAssessment()
    {
        // The folder and the single file are combined. North's files form the site North, its
        // archive subfolder forms a site of its own, and b-2025.txt joins the site South.
        const Run run =
            runCli({"portfolio", "--format", "csv", "portfolio/North", "portfolio/South/b-2025.txt"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QList<QByteArray> lines = run.out.split('\n');
        // Each line keeps its '\r', since the output is split on '\n' only.
        QVERIFY(lines.first().startsWith("site,file,date,SC1,SC2,"));
        QVERIFY(lines.first().endsWith(",SecSP,SecSS,SecBP,SecDE,total,percent\r"));
        const QHash<QString, QStringList> scores = scoreRows({"portfolio/North/2025.txt"});
        const QByteArray row = "North,portfolio/North/2025.txt,2025-06-15," +
                               scores.value("portfolio/North/2025.txt").join(u',').toUtf8() + ",10.3\r";
        // Sites by name: the folder below the site folder is a site of its own.
        QCOMPARE(lines.value(4), row);
        // The 2019 row has SC1 at 10 and the other 25 questions at 0. Its pages are 10, 0, 0 and
        // 0, its total is 10, and 10 / 340 gives 2.9.
        QCOMPARE(lines.value(1), QByteArray("archive,portfolio/North/archive/2019.txt,2019-05-01,10") +
                                     QByteArray(",0").repeated(25) + ",10,0,0,0,10,2.9\r");
        QVERIFY(lines.value(5).startsWith("South,portfolio/South/b-2025.txt,2025-06-15,"));
        // The 7 lines are the header, five rows, and the empty text after the final line break.
        QCOMPARE(lines.size(), 7);
    }

    // A file that cannot be read is reported as score reports it; the others are still reported.
    void reportsTheRestPastAFileItCannotRead()
    {
        // score's error for the same file is the expected error, byte for byte.
        const Run score = runCli({"score", "unknown-key.txt"});
        const Run run = runCli({"portfolio", "--format", "csv", "unknown-key.txt", "mixed.txt"});
        // The run still exits with 1 even though the readable file is reported.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, score.err);
        QVERIFY(!run.err.isEmpty());
        QVERIFY(run.out.contains(",mixed.txt,2026-12-13,"));
        // The unreadable file gets no row at all.
        QVERIFY(!run.out.contains("unknown-key"));
    }

    // Folders and files that only raw bytes can name are read, and spelt in CSV as score spells them.
    void namesThatAreNotUtf8AreSpeltAsScoreSpellsThem()
    {
#ifdef Q_OS_UNIX
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QProcess shell;
        shell.setWorkingDirectory(work.path());
        // printf turns each octal escape into one raw byte, so the folder and file names are not
        // valid UTF-8. The path of mixed.txt reaches the shell as $0.
        shell.start("sh",
                    {"-c", R"sh(mkdir "$(printf 'Caf\351')" && cp "$0" "$(printf 'Caf\351/r\351.txt')")sh",
                     BREVANT_TEST_DATA "/mixed.txt"});
        QVERIFY(shell.waitForFinished() && shell.exitCode() == 0);
        // The report is produced before the folder is removed below.
        const Run run = runCli({"portfolio", "--format", "csv", work.path()});
        // Qt cannot name these files, so the shell removes them.
        shell.start("sh", {"-c", "rm -r Caf*"});
        QVERIFY(shell.waitForFinished());
        QCOMPARE(run.exitCode, 0);
        // The raw byte must appear as the four characters \xE9, both in the site name and in the
        // file's path.
        QVERIFY2(run.out.contains("\nCaf\\xE9," + work.path().toUtf8() + "/Caf\\xE9/r\\xE9.txt,2026-12-13,"),
                 run.out.constData());
#else
        QSKIP("file names are UTF-16 on this system: any name reaches the program whole");
#endif
    }

    void refusesWhatItCannotRun_data()
    {
        // Each row's arguments follow "portfolio". Every row must be refused with exit code 2.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::newRow("no path") << QStringList{"--format", "csv"} << "give an assessment file or folder";
        QTest::newRow("unknown format")
            << QStringList{"--format", "xml", "portfolio"} << "the format must be text, csv, json or pdf";
        QTest::newRow("the output is a file given") << QStringList{"--output", "mixed.txt", "mixed.txt"}
                                                    << "the output mixed.txt is an assessment file to read";
        // A file found inside a given folder is protected too, and the message names both the
        // output and the assessment it would replace.
        QTest::newRow("the output is a file in a folder given")
            << QStringList{"--output", "portfolio/North/2023.txt", "portfolio"}
            << "the output portfolio/North/2023.txt is portfolio/North/2023.txt, an assessment to read";
    }

    void refusesWhatItCannotRun()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        // Reading North/2023.txt before and after the run shows that a refused run leaves it
        // unchanged, even in the row where it is named as the output.
        QFile assessment(BREVANT_TEST_DATA "/portfolio/North/2023.txt");
        QVERIFY(assessment.open(QIODevice::ReadOnly));
        const QByteArray before = assessment.readAll();
        assessment.close();
        const Run run = runCli(QStringList{"portfolio"} + args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(QString::fromUtf8(run.err).contains(error), run.err.constData());
        QVERIFY(run.err.endsWith("\nTry 'brevant-cli --help' for more information.\n"));
        QVERIFY(run.out.isEmpty());
        QVERIFY(assessment.open(QIODevice::ReadOnly));
        QCOMPARE(assessment.readAll(), before);
    }

    void writesTheOutputAsScoreDoes()
    {
        const QString output = dir.filePath("portfolio.json");
        Run run = runCli({"portfolio", "--format", "json", "--output", output, "portfolio"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.isEmpty());
        QFile written(output);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The written file must equal, byte for byte, what the same run prints to standard output.
        QCOMPARE(written.readAll(), runCli({"portfolio", "--format", "json", "portfolio"}).out);
#ifdef Q_OS_UNIX
        // Every write to /dev/full fails, so a text report sent there must exit with 1 and say it
        // cannot write the output.
        run = runCli({"portfolio", "--output", "/dev/full", "portfolio"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("cannot write the output"), run.err.constData());
#endif
    }
};

QTEST_GUILESS_MAIN(TestPortfolioCli)
#include "test_portfoliocli.moc"
