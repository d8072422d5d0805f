// brevant-cli pdf, run as a user runs it, its PDFs read back with poppler's pdfinfo and pdftotext.
#include "support/CliRun.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Whether poppler's tools are here to read the PDFs back. scripts/setup.sh installs them on
// Linux; Windows has none of its own, and the PDFs of the Windows build are read back with the
// host's by test_pdf_windows, since under Wine a Linux program's output does not reach this one.
bool hasPoppler()
{
#ifdef Q_OS_WIN
    // On Windows the tools count as present only when pdftotext is found on PATH. pdfinfo is not
    // looked up here, so popplerTool can still fail a test that passed this check.
    return !QStandardPaths::findExecutable("pdftotext").isEmpty();
#else
    // Elsewhere the answer is always yes. A missing tool then shows as a failure from popplerTool
    // rather than as a skipped test.
    return true;
#endif
}

// A tool of poppler-utils, which scripts/setup.sh installs.
QString popplerTool(const QString& name)
{
    QString path = QStandardPaths::findExecutable(name);
    // QVERIFY2 ends its check with a bare return, which cannot compile in a function that returns
    // a QString. It is therefore wrapped in a lambda that is called at once. A missing tool is
    // recorded as a failure of the running test, and the empty path is still returned to the
    // caller.
    [&] { QVERIFY2(!path.isEmpty(), qPrintable(name + " is missing: install poppler-utils")); }();
    return path;
}

// Reads one "Name: value" line of pdfinfo's output. A field that is absent gives an empty string,
// because captured(1) of a failed match is empty.
QString pdfInfo(const QString& pdf, const QString& field)
{
    const Run run = runProgram(popplerTool("pdfinfo"), {pdf});
    // With MultilineOption, ^ and $ match at each line, so a line such as "Pages:   20" gives
    // "20". The field goes into the pattern unescaped, which works here because "Pages", "Page
    // size" and "Title" hold no pattern characters.
    const auto match = QRegularExpression("^" + field + ":\\s*(.*)$", QRegularExpression::MultilineOption)
                           .match(QString::fromUtf8(run.out));
    return match.captured(1).trimmed();
}

QString pdfText(const QString& pdf)
{
    // The output name "-" makes pdftotext write the text to standard output, where runProgram
    // collects it.
    return QString::fromUtf8(runProgram(popplerTool("pdftotext"), {pdf, "-"}).out);
}

} // namespace

// Each test runs the built program as a child process. The one temporary folder lives as long as
// the test object and holds every PDF written by the tests.
class TestPdf : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void sheetsOfThePagesAsked_data()
    {
        // Each row gives the options passed, the assessment file, the sheet count pdfinfo must
        // report and a text that its "Page size" line must contain. An empty paper matches any
        // size.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<QString>("paper");
        // The eight pages take 17 sheets; the improvement plan that ends the record takes 3
        // while most questions can still gain points, 1 when every one is at full marks.
        QTest::newRow("all eight pages on A4")
            << QStringList{"--paper", "a4"} << "mixed.txt" << 17 + 3 << "A4";
        QTest::newRow("all eight pages on Letter")
            << QStringList{"--paper", "letter"} << "best.txt" << 17 + 1 << "letter";
        // "Letter" is capitalised here and still expects letter size, so the paper name is read
        // without regard to case.
        QTest::newRow("a fresh assessment")
            << QStringList{"--paper", "Letter"} << "fresh.txt" << 17 + 3 << "letter";
        // Rows without --paper leave the paper empty, so the size goes unchecked. These rows show
        // that a single page gives only its own sheets: 2 for page 1 and 3 for page 4.
        QTest::newRow("the Introduction") << QStringList{"--page", "1"} << "mixed.txt" << 2 << "";
        QTest::newRow("Operating Practices") << QStringList{"--page", "4"} << "mixed.txt" << 3 << "";
        // Shows that --page and --paper can be combined: page 7 on A4 takes 2 sheets.
        QTest::newRow("the Summary") << QStringList{"--page", "7", "--paper", "a4"} << "best.txt" << 2
                                     << "A4";
    }

    void sheetsOfThePagesAsked()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, file);
        QFETCH(int, sheets);
        QFETCH(QString, paper);
        if (!hasPoppler())
            QSKIP("no poppler-utils to read the PDF back");
        // Naming the PDF after the row's data tag gives each row its own file in the shared
        // folder, so rows never overwrite one another.
        const QString pdf = dir.filePath(QString(QTest::currentDataTag()) + ".pdf");
        const Run run = runCli(QStringList{"pdf", "--output", pdf} + options + QStringList{file});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        // With --output the PDF goes only to the file, and standard output stays empty.
        QVERIFY(run.out.isEmpty());
        // pdfinfo's Pages counts sheets. For example, mixed.txt on A4 must give 17 + 3 = 20.
        QCOMPARE(pdfInfo(pdf, "Pages"), QString::number(sheets));
        // Only containment is checked, because the same line also holds the size in points.
        QVERIFY(pdfInfo(pdf, "Page size").contains(paper));
        // The document title is the fixed text followed by the file name exactly as it was given
        // on the command line.
        QCOMPARE(pdfInfo(pdf, "Title"), "Steam System Brevant - " + file);
    }

    // A session without a runtime folder (a cron job, ssh) is no business of a PDF: nothing about
    // it reaches the user.
    void aPdfWithoutASessionSaysNothing()
    {
        // Starts from the whole environment, so only the two variables removed below are missing.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("XDG_RUNTIME_DIR");
        environment.remove("QT_QPA_PLATFORM");
        const QString pdf = dir.filePath("quiet.pdf");
        // The program is run through runProgram so that the edited environment can be passed to
        // it.
        const Run run = runProgram(BREVANT_CLI, {"pdf", "--output", pdf, "mixed.txt"}, environment);
        QCOMPARE(run.exitCode, 0);
        // Comparing with an empty QByteArray requires standard error to hold nothing at all, not
        // even a warning about the missing session.
        QCOMPARE(run.err, QByteArray());
        // Only a nonzero size is checked. No poppler tool is needed, so this test never skips.
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    // Written to standard output when that is a pipe, the record holds the questions, the
    // answers typed and the file's scores.
    void theRecordHoldsQuestionsTextsAndScores_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected");
        // Each row lists texts that pdftotext's output must contain. "340\n\n340" is the maximum
        // and the score as two table cells with a blank line between them. The sheet numbers 18
        // and 20 agree with 17 + 1 and 17 + 3 above.
        QTest::newRow("best") << "best.txt"
                              << QStringList{"Do you monitor your Fuel Cost To Generate Steam",
                                             "How often do you detect noticeable Water Hammer",
                                             "Total Brevant Questionnaire Score",
                                             "340\n\n340",
                                             "100.0%",
                                             "best.txt",
                                             "Summary Results - sheet 15 of 18",
                                             "Improvement Plan - sheet 18 of 18"};
        // Checks that a quoted text with a line break and the completion date come through as
        // typed in the file. It also checks that 47 of 340 appears as 13.8%.
        QTest::newRow("mixed") << "mixed.txt"
                               << QStringList{"Paper mill, \"SIC 2621\"\nTwo shifts", "2026-12-13", "13.8%",
                                              "340\n\n47", "mixed.txt", "Improvement Plan - sheet 20 of 20",
                                              "Score 47 of 340 (13.8%): 293 points still to gain.",
                                              // lines break where the screen breaks them
                                              "its generating capacity, its fuels and its heat engines.\n"};
    }

    void theRecordHoldsQuestionsTextsAndScores()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, expected);
        if (!hasPoppler())
            QSKIP("no poppler-utils to read the PDF back");
        // Without --output the PDF is written to standard output, which is a pipe here.
        const Run run = runCli({"pdf", file});
        QCOMPARE(run.exitCode, 0);
        // Every PDF begins with "%PDF-", so this shows that standard output holds the document
        // itself rather than a message.
        QVERIFY(run.out.startsWith("%PDF-"));
        // pdftotext reads a file, so the bytes are first saved in the temporary folder under the
        // assessment's name.
        const QString pdf = dir.filePath(file + ".pdf");
        QFile out(pdf);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(run.out);
        // Closing flushes the bytes to disk before pdftotext opens the file.
        out.close();
        const QString text = pdfText(pdf);
        // Each part is checked on its own, and a failure names the part that is missing.
        for (const QString& part : expected)
            QVERIFY2(text.contains(part), qPrintable(part));
    }

    // No display, no X server, and no platform asked for.
    void runsWithoutADisplay()
    {
        QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
        // All three variables are removed, so the program gets no display and no platform choice
        // from its environment.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            bare.remove(name);
        const QString pdf = dir.filePath("bare.pdf");
        const Run run = runProgram(BREVANT_CLI, {"pdf", "--page", "2", "--output", pdf, "mixed.txt"}, bare);
        // The exit code is checked before the skip below, so the run itself is still tested on a
        // host without poppler.
        QVERIFY2(run.exitCode == 0, run.err.constData());
        if (!hasPoppler())
            QSKIP("no poppler-utils to read the PDF back");
        // Page 2 alone takes 2 sheets.
        QCOMPARE(pdfInfo(pdf, "Pages"), QString("2"));
    }

    void failuresAreReported_data()
    {
        // Exit code 1 marks a failure while reading or writing. Exit code 2 marks command-line
        // misuse, and only those runs must end with the help hint.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        // The reader's errors are the score command's table; here, that one reaches the user.
        QTest::newRow("a line no answer takes")
            << QStringList{"pdf", "unknown-key.txt"} << 1
            << "unknown-key.txt: line 3: names no answer of this questionnaire";
        // The expected text stops at ": " because the system's reason follows it, and that reason
        // differs by platform.
        QTest::newRow("no such folder") << QStringList{"pdf", "--output", "missing/out.pdf", "best.txt"} << 1
                                        << "brevant-cli: cannot write the output to missing/out.pdf: ";
        QTest::newRow("output is the input") << QStringList{"pdf", "--output", "best.txt", "best.txt"} << 2
                                             << "brevant-cli: the output best.txt is the assessment file";
        // Page 0, page 9 and a non-number all share one message about the range 1 to 8.
        QTest::newRow("page 0") << QStringList{"pdf", "--page", "0", "best.txt"} << 2
                                << "brevant-cli: the page must be a number from 1 to 8";
        QTest::newRow("page 9") << QStringList{"pdf", "--page", "9", "best.txt"} << 2
                                << "brevant-cli: the page must be a number from 1 to 8";
        QTest::newRow("page not a number") << QStringList{"pdf", "--page", "two", "best.txt"} << 2
                                           << "brevant-cli: the page must be a number from 1 to 8";
        QTest::newRow("other paper") << QStringList{"pdf", "--paper", "b5", "best.txt"} << 2
                                     << "brevant-cli: the paper must be a4 or letter";
        QTest::newRow("no file") << QStringList{"pdf"} << 2 << "brevant-cli: give one assessment file";
        QTest::newRow("two files") << QStringList{"pdf", "best.txt", "fresh.txt"} << 2
                                   << "brevant-cli: give one assessment file";
        // --output given as the last argument, with no value after it.
        QTest::newRow("missing value")
            << QStringList{"pdf", "best.txt", "--output"} << 2 << "brevant-cli: --output needs a value";
        // pdf rejects --format even though other commands, such as plan, take it.
        QTest::newRow("unknown option") << QStringList{"pdf", "--format", "csv", "best.txt"} << 2
                                        << "brevant-cli: unknown option --format";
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
        // Only usage errors are checked for the closing hint. Runs that exit with 1 may end
        // differently.
        if (exitCode == 2)
            QVERIFY(run.err.endsWith("\nTry 'brevant-cli --help' for more information.\n"));
    }

    void helpDescribesTheCommand()
    {
        // Both the program's own --help and pdf --help must exit with 0 and print the pdf usage
        // line.
        for (const QStringList& args : {QStringList{"--help"}, QStringList{"pdf", "--help"}}) {
            const Run run = runCli(args);
            QCOMPARE(run.exitCode, 0);
            QVERIFY(
                run.out.contains("Usage: brevant-cli pdf [--page N] [--paper a4|letter] [--output FILE]"));
        }
    }
};

// QTEST_GUILESS_MAIN builds a QCoreApplication, so the test runner itself needs no display either.
QTEST_GUILESS_MAIN(TestPdf)
#include "test_pdf.moc"
