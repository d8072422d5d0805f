// brevant-cli score, run as a user runs it.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool in the fixture folder, so that file names in its output are as given.
Run runCli(const QStringList& args)
{
    QProcess process;
    process.setWorkingDirectory(BREVANT_TEST_DATA);
    process.start(BREVANT_CLI, args);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(BREVANT_TEST_DATA "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void scoresFixturesExactly_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("expected");
        QTest::newRow("csv") << QStringList{} << "score-expected.csv";
        QTest::newRow("json") << QStringList{"--format", "json"} << "score-expected.json";
    }

    void scoresFixturesExactly()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, expected);
        const Run run =
            runCli(QStringList{"score"} + options + QStringList{"fresh.txt", "best.txt", "mixed.txt"});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, fixture(expected));
    }

    void jsonCarriesTheScoresAsNumbers()
    {
        const Run run = runCli({"score", "--format", "json", "best.txt", "mixed.txt"});
        QJsonParseError error;
        const QJsonArray files = QJsonDocument::fromJson(run.out, &error).array();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(files.size(), 2);
        const QJsonObject best = files[0].toObject();
        QCOMPARE(best["total"].toInt(), 340);
        QCOMPARE(best["percent"].toDouble(), 100.0);
        QCOMPARE(best["sections"].toObject()["SecSS"].toInt(), 140);
        const QJsonObject mixed = files[1].toObject();
        QCOMPARE(mixed["questions"].toObject()["MS1"].toInt(), 16);
        QCOMPARE(mixed["percent"].toDouble(), 13.8);
        QCOMPARE(mixed["basicData"].toObject()["BD1_1"].toString(),
                 QString("Paper mill, \"SIC 2621\"\nTwo shifts"));
        QCOMPARE(mixed["completed"].toString(), QString("2026-12-13"));
    }

    void aFailingFileIsReportedAndTheOthersScored()
    {
        const Run run = runCli({"score", "fresh.txt", "unknown-key.txt", "missing.txt", "best.txt"});
        QCOMPARE(run.exitCode, 1);
        const QList<QByteArray> errors = run.err.trimmed().split('\n');
        QCOMPARE(errors.size(), 2);
        QCOMPARE(errors[0], QByteArray("unknown-key.txt: line 3: names no answer of this questionnaire"));
        QVERIFY(errors[1].startsWith("missing.txt: cannot be opened: "));
        const QList<QByteArray> rows = run.out.split('\n');
        QCOMPARE(rows.size(), 4); // header, two rows, and the end of the last line
        QVERIFY(rows[1].startsWith("fresh.txt,"));
        QVERIFY(rows[2].startsWith("best.txt,"));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no command") << QStringList{};
        QTest::newRow("other command") << QStringList{"print", "fresh.txt"};
        QTest::newRow("no files") << QStringList{"score"};
        QTest::newRow("bad format") << QStringList{"score", "--format", "xml", "fresh.txt"};
        QTest::newRow("missing value") << QStringList{"score", "fresh.txt", "--output"};
        QTest::newRow("unknown option") << QStringList{"score", "--fast", "fresh.txt"};
    }

    void usageErrors()
    {
        QFETCH(QStringList, args);
        const Run run = runCli(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.contains("Usage: brevant-cli score"));
    }

    void helpExplainsTheCommand()
    {
        const Run run = runCli({"--help"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains("--format csv|json"));
        QVERIFY(run.out.contains("--output FILE"));
    }

    void outputGoesToAFile()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath("scores.csv");
        const Run run = runCli({"score", "--output", out, "fresh.txt", "best.txt", "mixed.txt"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.isEmpty());
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), fixture("score-expected.csv"));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
