// The desktop program's command line, and the version both programs report. --help and
// --version answer without a display.
#include <QProcess>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs program as from a console with no display at all.
Run runWithoutDisplay(const QString& program, const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForFinished(30000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

class TestApp : public QObject {
    Q_OBJECT

private slots:
    void bothProgramsReportTheBuildsVersion_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("brevant --version")
            << BREVANT_APP << "--version" << QByteArray("brevant " BREVANT_VERSION "\n");
        QTest::newRow("brevant -v") << BREVANT_APP << "-v" << QByteArray("brevant " BREVANT_VERSION "\n");
        QTest::newRow("brevant-cli --version")
            << BREVANT_CLI << "--version" << QByteArray("brevant-cli " BREVANT_VERSION "\n");
    }

    void bothProgramsReportTheBuildsVersion()
    {
        QFETCH(QString, program);
        QFETCH(QString, option);
        QFETCH(QByteArray, expected);
        QCOMPARE(QByteArray(BREVANT_VERSION), QByteArray("2.0.0"));
        const Run run = runWithoutDisplay(program, {option});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.out, expected);
        QCOMPARE(run.exitCode, 0);
    }

    void helpNeedsNoDisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << "--help";
        QTest::newRow("-h") << "-h";
    }

    void helpNeedsNoDisplay()
    {
        QFETCH(QString, option);
        const Run run = runWithoutDisplay(BREVANT_APP, {option});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        QVERIFY(run.out.startsWith("Usage: "));
        QVERIFY(run.out.contains("[options] [FILE]"));
        QVERIFY(run.out.contains("--version"));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("problem");
        QTest::newRow("unknown option") << QStringList{"--fast"} << QByteArray("Unknown option 'fast'.");
        QTest::newRow("two files") << QStringList{"a.txt", "b.txt"}
                                   << QByteArray("one assessment file at most");
    }

    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, problem);
        const Run run = runWithoutDisplay(BREVANT_APP, args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith("brevant: ") && run.err.contains(problem) && run.err.contains("Usage: "),
                 run.err.constData());
    }
};

QTEST_GUILESS_MAIN(TestApp)
#include "test_app.moc"
