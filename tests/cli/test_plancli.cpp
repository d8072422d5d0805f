// brevant-cli plan and compare, run as a user runs them.
#include "support/CliRun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The scores of one file as brevant-cli score gives them: question and page keys, total.
QHash<QString, int> scoreRow(const QString& file)
{
    // score's CSV has a header line first and then the file's row.
    const Run run = runCli({"score", file});
    const QList<QByteArray> lines = run.out.split('\n');
    // Only the leading columns are read: the scores come before any typed text.
    const QList<QByteArray> header = lines.value(0).split(',');
    const QList<QByteArray> row = lines.value(1).split(',');
    QHash<QString, int> scores;
    for (qsizetype i = 1; i < header.size() && header[i] != "percent"; ++i)
        scores.insert(QString::fromLatin1(header[i]), row.value(i).toInt());
    return scores;
}

// compare's CSV as key -> {before, after, change}.
QHash<QString, QList<int>> comparisonRows(const QByteArray& csv)
{
    QHash<QString, QList<int>> rows;
    // trimmed() drops the final line break, so no empty row is read. Each line keeps its '\r'
    // until it is trimmed below.
    const QList<QByteArray> lines = csv.trimmed().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> cells = lines[i].trimmed().split(',');
        // Titles may hold commas and are quoted then: the figures are the last three cells.
        const qsizetype n = cells.size();
        // Rows are keyed by the key cell, so a repeated key would replace the earlier row.
        rows.insert(QString::fromLatin1(cells[1]),
                    {cells[n - 3].toInt(), cells[n - 2].toInt(), cells[n - 1].toInt()});
    }
    return rows;
}

} // namespace

// Each test runs the built program as a child process. The temporary folder, shared by all tests,
// lives as long as the test object.
class TestPlanCli : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // The changes are the differences of the two files' score rows, and swapping the files
    // negates every one of them.
    void compareIsTheDifferenceOfTheScoreRows_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("fresh to mixed") << "fresh.txt"
                                        << "mixed.txt";
        QTest::newRow("mixed to best") << "mixed.txt"
                                       << "best.txt";
        QTest::newRow("fresh to best") << "fresh.txt"
                                       << "best.txt";
        // A file compared with itself must give a change of 0 on every row.
        QTest::newRow("a file with itself") << "mixed.txt"
                                            << "mixed.txt";
    }

    void compareIsTheDifferenceOfTheScoreRows()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        const QHash<QString, int> first = scoreRow(before);
        const QHash<QString, int> second = scoreRow(after);
        // 26 questions, 4 pages and the total make 31 keys. All of them come before "percent" in
        // score's header.
        QCOMPARE(first.size(), 26 + 4 + 1);

        const Run forth = runCli({"compare", "--format", "csv", before, after});
        QVERIFY2(forth.exitCode == 0, forth.err.constData());
        // The header ends with CRLF, as the CSV lines do throughout.
        QVERIFY(forth.out.startsWith("kind,key,title,before,after,change\r\n"));
        const Run back = runCli({"compare", "--format", "csv", after, before});
        QCOMPARE(back.exitCode, 0);
        const auto rows = comparisonRows(forth.out);
        const auto swapped = comparisonRows(back.out);
        // Matching score's key count means compare gives one row per question, page and total, and
        // no others.
        QCOMPARE(rows.size(), first.size());
        for (auto it = first.cbegin(); it != first.cend(); ++it) {
            const QList<int> row = rows.value(it.key());
            // Expects before to be the first file's score, after the second's, and change to be
            // after minus before.
            QCOMPARE(row,
                     (QList<int>{it.value(), second.value(it.key()), second.value(it.key()) - it.value()}));
            // Swapping the files swaps before and after and negates change. For example, {10, 40,
            // 30} becomes {40, 10, -30}.
            QCOMPARE(swapped.value(it.key()), (QList<int>{row[1], row[0], -row[2]}));
        }
    }

    void compareWritesTextAndJson()
    {
        const Run text = runCli({"compare", "mixed.txt", "best.txt"});
        QCOMPARE(text.exitCode, 0);
        const QString out = QString::fromUtf8(text.out);
        QVERIFY(out.startsWith("Comparison of mixed.txt (before) with best.txt (after)\n"));
        // Fixed-width columns hold before, after and a signed change. ST1 going from 10 to 40
        // shows +30.
        QVERIFY(out.contains(
            "\nST1 Steam Trap Maintenance Practices                            10     40    +30\n"));
        // The total row goes from 47 to 340, which shows +293.
        QVERIFY(out.contains(
            "\nTotal of 340                                                    47    340   +293\n"));
        // Every line of the text report must fit in 80 columns.
        for (const QString& line : out.split(u'\n'))
            QVERIFY2(line.size() <= 80, qPrintable(line));

        // The files are swapped here, with best.txt as before, so the total change is 47 - 340 =
        // -293.
        const Run json = runCli({"compare", "--format", "json", "best.txt", "mixed.txt"});
        QCOMPARE(json.exitCode, 0);
        const QJsonObject root = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(root["before"].toString(), QString("best.txt"));
        QCOMPARE(root["total"].toObject()["change"].toInt(), -293);
        QCOMPARE(root["questions"].toArray().size(), 26);
        QCOMPARE(root["questions"].toArray()[0].toObject()["question"].toString(), QString("ST1"));
        // The JSON lists 26 questions, with ST1 first, and 4 pages, the same counts that score
        // gives.
        QCOMPARE(root["pages"].toArray().size(), 4);
    }

    void planWritesEachFormat()
    {
        const Run text = runCli({"plan", "mixed.txt"});
        QCOMPARE(text.exitCode, 0);
        QVERIFY(text.err.isEmpty());
        const QString out = QString::fromUtf8(text.out);
        // 340 - 47 = 293 points still to gain, and 47 / 340 = 13.8%.
        QVERIFY(out.startsWith("Improvement plan for mixed.txt\n"
                               "Score 47 of 340 (13.8%): 293 points still to gain.\n"));
        QVERIFY(out.contains("\nSteam System Profiling               26 of 90  ######"));
        // ST1 is ranked first in the plan, at 10 of 40 with +30 to gain.
        QVERIFY(out.contains(
            "\n  1. ST1  Steam Trap Maintenance Practices                        10 of 40   +30\n"));
        // Questions already at full marks are listed after the plan under "Strengths". Their
        // numbering continues the plan's, so SC1 is number 26.
        QVERIFY(out.contains("\nStrengths: questions at full marks\n 26. SC1  "));
        for (const QString& line : out.split(u'\n'))
            QVERIFY2(line.size() <= 80, qPrintable(line));

        const Run csv = runCli({"plan", "--format", "csv", "fresh.txt"});
        QCOMPARE(csv.exitCode, 0);
        // 27 CRLF line ends: one for the header and one for each of the 26 questions.
        QCOMPARE(csv.out.count("\r\n"), 27);
        // A CSV row starts with the rank, the key and the title.
        QVERIFY(csv.out.contains("\r\n1,ST1,Steam Trap Maintenance Practices,"));

        const Run json = runCli({"plan", "--format", "json", "best.txt"});
        QCOMPARE(json.exitCode, 0);
        const QJsonObject root = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(root["score"].toInt(), 340);
        // best.txt scores 340, leaving 0 to gain, yet the plan still lists all 26 questions.
        QCOMPARE(root["toGain"].toInt(), 0);
        QCOMPARE(root["plan"].toArray().size(), 26);
    }

    // --output replaces a regular file only once all is written; a run that fails to read its
    // file leaves it as it was.
    void theOutputIsWrittenWhole()
    {
        const QString output = dir.filePath("plan.txt");
        QFile old(output);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The output file is given earlier contents, so the test can see whether a failed run
        // touches it.
        old.write("last year's plan");
        old.close();
        // missing.txt cannot be read, so the run exits with 1 and the earlier contents must
        // remain.
        Run run = runCli({"plan", "--output", output, "missing.txt"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("last year's plan"));
        old.close();

        // A successful run with --output writes nothing to standard output.
        run = runCli({"plan", "--output", output, "mixed.txt"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.isEmpty());
        QVERIFY(old.open(QIODevice::ReadOnly));
        // The written file must equal, byte for byte, what the same run prints without --output.
        QCOMPARE(old.readAll(), runCli({"plan", "mixed.txt"}).out);
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        // The reader's errors are the score command's table; here, that one reaches the user
        // from plan and from either file of compare.
        QTest::newRow("plan: a line no answer takes")
            << QStringList{"plan", "unknown-key.txt"} << 1
            << "unknown-key.txt: line 3: names no answer of this questionnaire";
        // Checks that a missing after file is reported just as a faulty before file is.
        QTest::newRow("compare: the after file is missing")
            << QStringList{"compare", "best.txt", "missing.txt"} << 1 << "missing.txt: cannot be opened: ";
        QTest::newRow("compare: the before file is faulty")
            << QStringList{"compare", "unknown-key.txt", "best.txt"} << 1 << "unknown-key.txt: line 3: ";
        QTest::newRow("no such folder for the output")
            << QStringList{"plan", "--output", "missing/plan.txt", "best.txt"} << 1
            << "brevant-cli: cannot write the output to missing/plan.txt: ";
#ifdef Q_OS_LINUX
        // On Linux /dev/full opens, but every write fails with "No space left on device". This
        // tests an error that comes while writing rather than while opening.
        QTest::newRow("a full disk") << QStringList{"compare", "--output", "/dev/full", "best.txt",
                                                    "mixed.txt"}
                                     << 1 << "brevant-cli: cannot write the output to /dev/full: No space";
#endif
        QTest::newRow("plan: no file") << QStringList{"plan"} << 2 << "brevant-cli: give one assessment file";
        QTest::newRow("plan: two files")
            << QStringList{"plan", "best.txt", "mixed.txt"} << 2 << "brevant-cli: give one assessment file";
        QTest::newRow("compare: one file") << QStringList{"compare", "best.txt"} << 2
                                           << "brevant-cli: give two assessment files: before and after";
        QTest::newRow("other format") << QStringList{"plan", "--format", "html", "best.txt"} << 2
                                      << "brevant-cli: the format must be text, csv or json";
        QTest::newRow("missing value") << QStringList{"compare", "best.txt", "mixed.txt", "--output"} << 2
                                       << "brevant-cli: --output needs a value";
        // --page belongs to pdf, so plan rejects it as unknown.
        QTest::newRow("unknown option")
            << QStringList{"plan", "--page", "2", "best.txt"} << 2 << "brevant-cli: unknown option --page";
        QTest::newRow("output is the input")
            << QStringList{"plan", "--output", "best.txt", "best.txt"} << 2
            << "brevant-cli: the output best.txt is an assessment file to read";
        // "./mixed.txt" and "mixed.txt" are different strings for the same file. The refusal
        // therefore rests on the file, not on the spelling of its name.
        QTest::newRow("output is the after file")
            << QStringList{"compare", "--output", "./mixed.txt", "best.txt", "mixed.txt"} << 2
            << "brevant-cli: the output ./mixed.txt is an assessment file to read";
    }

    void failuresAreReported()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        const Run run = runCli(args);
        QCOMPARE(run.exitCode, exitCode);
        // A failure writes nothing to standard output.
        QVERIFY(run.out.isEmpty());
        QVERIFY2(QString::fromUtf8(run.err).contains(error), run.err.constData());
        // Only usage errors, which exit with 2, must end with the help hint.
        if (exitCode == 2)
            QVERIFY(run.err.endsWith("\nTry 'brevant-cli --help' for more information.\n"));
    }

    void helpDescribesTheCommands()
    {
        const Run help = runCli({"--help"});
        QCOMPARE(help.exitCode, 0);
        // The program's own --help lists the usage of both plan and compare.
        QVERIFY(help.out.contains(
            "Usage: brevant-cli plan [--format text|csv|json] [--output FILE] ASSESSMENT.txt"));
        QVERIFY(help.out.contains(
            "Usage: brevant-cli compare [--format text|csv|json] [--output FILE] BEFORE.txt AFTER.txt"));
        for (const char* command : {"plan", "compare"}) {
            const Run own = runCli({command, "--help"});
            QCOMPARE(own.exitCode, 0);
            // Each command's own help starts with its usage line. Its lines are allowed up to 90
            // columns.
            QVERIFY(own.out.startsWith(QByteArray("Usage: brevant-cli ") + command));
            for (const QByteArray& line : own.out.split('\n'))
                QVERIFY2(line.size() <= 90, line.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestPlanCli)
#include "test_plancli.moc"
