// brevant-cli score, run as a user runs it.
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
// BREVANT_ASAN is defined when either GCC's macro or Clang's __has_feature reports
// AddressSanitizer. It switches off the address-space limit set in the child process below.
#define BREVANT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BREVANT_ASAN 1
#endif
#endif

namespace {

// The result of one run. An exitCode of -1 means the process did not exit normally, and -2 means
// it was killed after hanging. Neither can match the 0, 1 or 2 that the tests expect.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

struct RunSetup {
    QString folder = QStringLiteral(BREVANT_TEST_DATA);
    QString stdoutFile;
    QByteArray input;
    qint64 fileSizeLimit = 0; // a full disk, as the tool sees one
};

#if defined(Q_OS_UNIX) && !defined(BREVANT_ASAN)
// The tool's address space is held well below what reading a device without end would take,
// so that such a fault shows as a failed run rather than a machine out of memory.
// (AddressSanitizer reserves far more address space than it uses, so not under it.)
constexpr rlim_t kAddressSpaceLimit = rlim_t(768) << 20;
#endif

// Runs the tool in setup.folder, so that file names in its output are as given.
Run runCli(const QStringList& args, const RunSetup& setup = {})
{
    QProcess process;
    process.setWorkingDirectory(setup.folder);
    if (!setup.stdoutFile.isEmpty())
        process.setStandardOutputFile(setup.stdoutFile);
#ifdef Q_OS_UNIX
    // The limit is copied into the lambda by value because the modifier runs in the forked child,
    // just before exec, and must not reach back into this stack frame.
    const qint64 fileSizeLimit = setup.fileSizeLimit;
    process.setChildProcessModifier([fileSizeLimit] {
#ifndef BREVANT_ASAN
        // RLIMIT_AS caps the child's whole address space at 768 MiB. An unbounded read then fails
        // inside the tool instead of exhausting the test machine.
        const rlimit memory{kAddressSpaceLimit, kAddressSpaceLimit};
        setrlimit(RLIMIT_AS, &memory);
#endif
        if (fileSizeLimit > 0) {
            // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error the tool must
            // report, instead of the signal killing the process. Only then can the disk-full rows
            // check the exit code and message.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit size{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &size);
        }
    });
#endif
    // The input is written and the write channel closed right away, even when it is empty. A tool
    // that reads standard input then sees its end instead of waiting for more.
    process.start(BREVANT_CLI, args);
    process.write(setup.input);
    process.closeWriteChannel();
    // Every run here ends within moments; one that does not has hung on its input.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {-2, process.readAllStandardOutput(), "hung: " + process.readAllStandardError()};
    }
    // A crash maps to -1 rather than to whatever exitCode() happens to hold, so it can never pass
    // as a clean exit.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

#ifdef Q_OS_UNIX
// Runs a shell command line, for arguments that only raw bytes can spell.
Run runShell(const QString& folder, const QByteArray& script)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    // The command line is handed to sh with BREVANT_CLI as $0, so the script can run the tool with
    // exec "$0". The script itself is plain ASCII; raw bytes are produced by printf inside the
    // shell and never pass through a QString.
    process.start("/bin/sh", {"-c", QString::fromLatin1(script), BREVANT_CLI});
    process.waitForFinished(30000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}
#endif

// Returns an empty array both for an empty file and for one that cannot be opened. A check that
// compares against empty bytes therefore also passes when the file was never created.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates or truncates the file, and reports success only if every byte was written. An empty
// array counts as success, giving an empty file.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray fixture(const QString& name)
{
    // The fixtures folder is compiled into the test as BREVANT_TEST_DATA, so fixtures are found
    // whatever the working directory.
    return readBytes(QStringLiteral(BREVANT_TEST_DATA "/") + name);
}

// The first cell of each CSV row after the header: the files that got a row. Rows end with
// CR LF; a line break inside a cell is a lone LF.
QStringList rowFiles(const QByteArray& csv)
{
    // The loop starts at the header's CR LF and jumps from one CR LF to the next, taking each
    // row's text up to its first comma. It stops when a CR LF is the last two bytes. For
    // "h\r\na,1\r\nb,2\r\n" (13 bytes), starts 1 and 6 yield "a" and "b"; the CR LF at 11 ends the
    // table.
    QStringList files;
    for (qsizetype start = csv.indexOf("\r\n"); start >= 0 && start + 2 < csv.size();
         start = csv.indexOf("\r\n", start + 2)) {
        const QByteArray row = csv.mid(start + 2);
        files << QString::fromUtf8(row.left(row.indexOf(',')));
    }
    return files;
}

// A folder with copies of the fixtures, for runs that make files beside them.
struct Workspace {
    // The temporary folder and the copies in it are removed when the Workspace is destroyed, so
    // files a run creates there do not outlive the test.
    QTemporaryDir dir;
    Workspace()
    {
        for (const char* name : {"fresh.txt", "best.txt", "mixed.txt", "unknown-key.txt"})
            QFile::copy(QStringLiteral(BREVANT_TEST_DATA "/") + name, dir.filePath(name));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Running the tool inside the workspace lets relative names in the arguments resolve to the
    // copies. The names then come back in the output exactly as given.
    RunSetup setup() const
    {
        RunSetup setup;
        setup.folder = dir.path();
        return setup;
    }
};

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

    // Three fixtures are scored in one run and the whole of standard output is compared byte for
    // byte with the expected file. Any change to columns, quoting, number format or line ends
    // fails here.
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
        // The text answer must keep its inner quotes and its line break as typed, with only JSON's
        // own escaping.
        QCOMPARE(mixed["basicData"].toObject()["BD1_1"].toString(),
                 QString("Paper mill, \"SIC 2621\"\nTwo shifts"));
        QCOMPARE(mixed["completed"].toString(), QString("2026-12-13"));
    }

    void aFailingFileIsReportedAndTheOthersScored()
    {
        // The failing files sit between good ones. The rows must keep the order of the arguments
        // and skip only the files that failed, each of which gets one line on standard error.
        const Run run = runCli({"score", "fresh.txt", "unknown-key.txt", "missing.txt", "best.txt"});
        QCOMPARE(run.exitCode, 1);
        const QList<QByteArray> errors = run.err.trimmed().split('\n');
        QCOMPARE(errors.size(), 2);
        QCOMPARE(errors[0], QByteArray("unknown-key.txt: line 3: names no answer of this questionnaire"));
        // The end of the message is the system's reason, which differs between platforms, so only
        // its start is compared.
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

    // Every usage error must exit with 2 and write nothing to standard output. Standard error must
    // hold exactly two lines: the fault, then the pointer to --help.
    void usageErrors()
    {
        QFETCH(QStringList, args);
        const Run run = runCli(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        // One line that says what is wrong and one that says where to read more, as Unix tools do.
        QVERIFY(run.err.startsWith("brevant-cli: "));
        QVERIFY2(run.err.endsWith("\nTry 'brevant-cli --help' for more information.\n") &&
                     run.err.count('\n') == 2,
                 run.err.constData());
    }

    void theVersionAndReadableColumnNames()
    {
        for (const char* option : {"-V", "--version"}) {
            const Run run = runCli({option});
            QCOMPARE(run.exitCode, 0);
            // The whole output must be the program name, a three-part dotted version and one
            // newline.
            QVERIFY2(QRegularExpression("^brevant-cli \\d+\\.\\d+\\.\\d+\\n$")
                         .match(QString::fromUtf8(run.out))
                         .hasMatch(),
                     run.out.constData());
        }
        const Run keys = runCli({"score", "--header", "keys", "fresh.txt"});
        // Splitting the default output on LF leaves the header with its CR. The keys header must
        // therefore match the default header exactly, CR included.
        QVERIFY(keys.out.startsWith(runCli({"score", "fresh.txt"}).out.split('\n').first()));
        QVERIFY(keys.out.contains(",BD7_1,"));
        const Run names = runCli({"score", "--header", "names", "fresh.txt"});
        QCOMPARE(names.exitCode, 0);
        const QByteArray header = names.out.left(names.out.indexOf("\r\n"));
        QVERIFY(header.startsWith("file,SC1,"));
        QVERIFY(header.contains(",F. No. 6 Fuel Oil,F. No. 2 Fuel Oil,"));
        // A column name that holds a comma must be quoted in the header, as any CSV cell would be.
        QVERIFY(header.contains(",\"G. Condensing Steam Turbines, Number\","));
        QVERIFY(!header.contains("BD7_1"));
        // The rows are the same.
        QCOMPARE(names.out.mid(names.out.indexOf("\r\n")), keys.out.mid(keys.out.indexOf("\r\n")));
        // Only "keys" and "names" are accepted; any other header style is a usage error.
        QCOMPARE(runCli({"score", "--header", "titles", "fresh.txt"}).exitCode, 2);
    }

    // An empty name is no file: it does not mean standard output.
    void anEmptyOutputNameIsAUsageError_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("score") << QStringList{"score", "--output", "", "fresh.txt"};
        QTest::newRow("plan") << QStringList{"plan", "--output", "", "fresh.txt"};
        QTest::newRow("compare") << QStringList{"compare", "--output", "", "fresh.txt", "best.txt"};
        QTest::newRow("pdf") << QStringList{"pdf", "--output", "", "fresh.txt"};
    }

    // Standard output goes to a file so the test can show that nothing at all was written there.
    // It also accepts a file that was never created, since readBytes returns empty for it.
    void anEmptyOutputNameIsAUsageError()
    {
        QFETCH(QStringList, args);
        RunSetup setup;
        QTemporaryDir dir;
        setup.stdoutFile = dir.filePath("stdout");
        const Run run = runCli(args, setup);
        QCOMPARE(run.exitCode, 2);
        // Each command must reject an empty --output name itself, with this message and the usual
        // two-line usage error.
        QVERIFY2(run.err.contains("brevant-cli: --output needs a file name\n"), run.err.constData());
        QVERIFY2(run.err.endsWith("\nTry 'brevant-cli --help' for more information.\n") &&
                     run.err.count('\n') == 2,
                 run.err.constData());
        QCOMPARE(readBytes(setup.stdoutFile), QByteArray());
    }

    void helpExplainsTheCommand()
    {
        const Run run = runCli({"--help"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains("--format csv|json"));
        QVERIFY(run.out.contains("--output FILE"));
    }

    // Each bad input gets one message naming it (and its line where one is at fault), no
    // row, and an exit status of 1; the files around it are still scored, and the run ends
    // at once with its memory bounded whatever the path names. This is the table of the
    // reader's errors: the other commands check that one of them reaches the user.
    void badInputsAreReportedAndTheOthersScored_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // %1: the path given
        QTest::newRow("missing") << "missing"
                                 << "%1: cannot be opened: " + special_files::missingFileReason();
        QTest::newRow("unknown key") << "unknown-key.txt"
                                     << "%1: line 3: names no answer of this questionnaire";
        QTest::newRow("bad value") << "bad value"
                                   << "%1: line 2: holds a value that its answer cannot take";
        QTest::newRow("look-alike key") << "look-alike"
                                        << "%1: line 1: names no answer of this questionnaire";
        QTest::newRow("FIFO with no writer") << "fifo"
                                             << "%1: is not a regular file";
        QTest::newRow("/dev/zero") << "/dev/zero"
                                   << "%1: is not a regular file";
        QTest::newRow("link to /dev/zero") << "zero link"
                                           << "%1: is not a regular file";
        QTest::newRow("sparse 8 GiB") << "sparse"
                                      << "%1: is too large to be an assessment file";
        QTest::newRow("empty") << "empty"
                               << "%1: holds no answers";
        QTest::newRow("blank lines") << "blank"
                                     << "%1: holds no answers";
        QTest::newRow("UTF-8 and a Windows-1252 byte")
            << "mixed"
            << "%1: line 2: holds a byte that is not UTF-8, in a file of UTF-8 text";
    }

    void badInputsAreReportedAndTheOthersScored()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        Workspace work;
        // The path starts as the row's kind, which is the real path for "/dev/zero". The
        // special_files helpers set cannot when this platform cannot make such a file, and the
        // test then skips rather than fails.
        special_files::Made bad{kind, {}};
        if (kind == "missing")
            bad.path = "missing.txt";
        else if (kind == "bad value")
            QVERIFY(writeBytes(work.path(bad.path = "bad.txt"), "SC1_1=True\r\nSC2_1=maybe\r\n"));
        else if (kind == "look-alike")
            QVERIFY(writeBytes(work.path(bad.path = "alike.txt"), "\xc5\xbf"
                                                                  "c1_1=True\r\n"));
        else if (kind == "fifo")
            bad = special_files::fifo(work.path("fifo.txt"));
        else if (kind == "/dev/zero")
            bad.cannot = QFile::exists(kind) ? QString() : "no /dev/zero here";
        else if (kind == "zero link")
            bad = special_files::linkTo("/dev/zero", work.path("zero.txt"));
        else if (kind == "sparse")
            bad = special_files::sparse(work.path("huge.txt"), qint64(8) << 30);
        else if (kind == "empty")
            QVERIFY(writeBytes(work.path(bad.path = "empty.txt"), ""));
        else if (kind == "blank")
            QVERIFY(writeBytes(work.path(bad.path = "blank.txt"), "\r\n\n\r\n"));
        else if (kind == "mixed")
            QVERIFY(writeBytes(work.path(bad.path = "mixed.txt"), "BD1_1=Caf\xc3\xa9\r\nBD3_1=Caf\xe9\r\n"));
        if (!bad.ok())
            QSKIP(qPrintable(bad.cannot));

        // A good file on each side of the bad one shows that the run goes on past it and keeps its
        // order.
        const Run run = runCli({"score", "fresh.txt", bad.path, "best.txt"}, work.setup());
        // Standard error must be exactly this one line: no second message about the same file and
        // no summary.
        QCOMPARE(run.err, message.arg(bad.path).toUtf8() + "\n");
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(rowFiles(run.out), (QStringList{"fresh.txt", "best.txt"}));
    }

    // A file whose CR LF became LF, and one that selects an option then clears it, score as
    // their answers say.
    void filesScoreAsTheirAnswersSay_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("sc1");
        QTest::addColumn<int>("total");
        // best.txt with its CR LF turned into LF must still give SC1 its 10 points and a total of
        // 340.
        QTest::newRow("LF line ends") << fixture("best.txt").replace("\r\n", "\n") << 10 << 340;
        // A later line overrides an earlier one for the same key. Clearing SC1_1 leaves SC1 at 0,
        // and SC2_1 alone gives a total of 10.
        QTest::newRow("selected then cleared")
            << QByteArray("SC1_1=True\r\nSC1_1=False\r\nSC2_1=True\r\n") << 0 << 10;
    }

    void filesScoreAsTheirAnswersSay()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, sc1);
        QFETCH(int, total);
        Workspace work;
        QVERIFY(writeBytes(work.path("plant.txt"), bytes));
        const Run run = runCli({"score", "--format", "json", "plant.txt"}, work.setup());
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        const QJsonObject plant = QJsonDocument::fromJson(run.out).array().first().toObject();
        QCOMPARE(plant["questions"].toObject()["SC1"].toInt(), sc1);
        QCOMPARE(plant["total"].toInt(), total);
    }

    void foldersAndListsAreScoredFileByFile_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("a folder: its *.txt by name")
            << QStringList{"plants"} << QByteArray()
            << QStringList{"plants/C.TXT", "plants/a.txt", "plants/b.txt"} << QByteArray();
        QTest::newRow("a folder among files")
            << QStringList{"best.txt", "plants/", "fresh.txt"} << QByteArray()
            << QStringList{"best.txt", "plants/C.TXT", "plants/a.txt", "plants/b.txt", "fresh.txt"}
            << QByteArray();
        // list.txt holds a blank line, which is skipped, and a missing file, which is reported
        // while the rest are scored. Its last line has no line end.
        QTest::newRow("a list, CR LF, blank lines, a folder")
            << QStringList{"--files-from", "list.txt"} << QByteArray()
            << QStringList{"best.txt", "plants/C.TXT", "plants/a.txt", "plants/b.txt", "mixed.txt"}
            << ("missing.txt: cannot be opened: " + special_files::missingFileReason() + "\n").toUtf8();
        // "-" reads the list from standard input at that position among the arguments. Its names
        // are scored between fresh.txt and best.txt, in list order.
        QTest::newRow("a list on standard input, between files")
            << QStringList{"fresh.txt", "--files-from", "-", "best.txt"}
            << QByteArray("mixed.txt\nplants/b.txt")
            << QStringList{"fresh.txt", "mixed.txt", "plants/b.txt", "best.txt"} << QByteArray();
        // A list with a line that cannot name a file is no list: the run ends there.
        QTest::newRow("a list with a line too long for a path")
            << QStringList{"--files-from", "-", "mixed.txt"}
            << "best.txt\n" + QByteArray(100000, 'x') + "\nfresh.txt\n"
            << QStringList{"best.txt"}
            << QByteArray("(standard input): line 2: is too long to name a file\n");
        QTest::newRow("a list with a NUL byte")
            << QStringList{"--files-from", "-", "mixed.txt"}
            << "best.txt\r\nfresh.txt" + QByteArray(1, '\0') + "x\r\nbest.txt\n"
            << QStringList{"best.txt"}
            << QByteArray("(standard input): line 2: holds a NUL byte, which no file name can\n");
#ifdef Q_OS_UNIX
        // /dev/zero gives one line without end. The run must stop with a single message once that
        // line is too long, within the memory limit set in runCli.
        QTest::newRow("a list without end")
            << QStringList{"fresh.txt", "--files-from", "/dev/zero", "best.txt"} << QByteArray()
            << QStringList{"fresh.txt"} << QByteArray("/dev/zero: line 1: is too long to name a file\n");
#endif
        // A list that cannot be opened is reported like a missing file, and the run goes on with
        // best.txt. A list with a bad line, by contrast, ends the run.
        QTest::newRow("a list that is missing")
            << QStringList{"--files-from", "nolist.txt", "best.txt"} << QByteArray()
            << QStringList{"best.txt"}
            << ("nolist.txt: cannot be opened: " + special_files::missingFileReason() + "\n").toUtf8();
    }

    void foldersAndListsAreScoredFileByFile()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QStringList, files);
        QFETCH(QByteArray, err);
        Workspace work;
        QDir root(work.dir.path());
        // plants gets four files and a folder named old.txt. The expected order, C.TXT before
        // a.txt and b.txt, is that of plain byte comparison. Neither the hidden file, the folder,
        // nor notes.md may get a row.
        QVERIFY(root.mkpath("plants/old.txt")); // a folder named like a file is not scored
        for (const char* name : {"plants/b.txt", "plants/a.txt", "plants/C.TXT", "plants/.hidden.txt"})
            QVERIFY(QFile::copy(work.path("fresh.txt"), work.path(name)));
        QVERIFY(writeBytes(work.path("plants/notes.md"), "not an assessment"));
        QVERIFY(writeBytes(work.path("list.txt"), "best.txt\r\n\r\nplants\r\nmissing.txt\r\nmixed.txt"));

        RunSetup setup = work.setup();
        setup.input = input;
        const Run run = runCli(QStringList{"score"} + args, setup);
        QCOMPARE(run.err, err);
        // Every row that expects a message on standard error also expects exit status 1; the
        // others expect 0.
        QCOMPARE(run.exitCode, err.isEmpty() ? 0 : 1);
        QCOMPARE(rowFiles(run.out), files);
    }

    // A typed text a spreadsheet would run as a formula is written to CSV as a text; JSON and
    // the assessment file keep it as typed.
    void csvKeepsFormulaLikeTextsAsText_data()
    {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QByteArray>("cell");
        // A cell that starts with =, +, -, @ or a tab gets a leading apostrophe. The comma row
        // shows that CSV quoting wraps the text after the apostrophe has been added. A text that
        // is a whole number, such as -12.5 or +1e3, is left as typed; "-12 kW" is not a number, so
        // it is prefixed.
        QTest::newRow("=") << QByteArray("=1+2") << QByteArray("'=1+2");
        QTest::newRow("+") << QByteArray("+cmd|' /C calc'!A0") << QByteArray("'+cmd|' /C calc'!A0");
        QTest::newRow("-") << QByteArray("-2+3") << QByteArray("'-2+3");
        QTest::newRow("@") << QByteArray("@SUM(A1:A9)") << QByteArray("'@SUM(A1:A9)");
        QTest::newRow("tab") << QByteArray("\t=1") << QByteArray("'\t=1");
        QTest::newRow("quoted too") << QByteArray("=A1,B1") << QByteArray("\"'=A1,B1\"");
        QTest::newRow("negative number") << QByteArray("-12.5") << QByteArray("-12.5");
        QTest::newRow("signed exponent") << QByteArray("+1e3") << QByteArray("+1e3");
        QTest::newRow("number then text") << QByteArray("-12 kW") << QByteArray("'-12 kW");
        QTest::newRow("plain text") << QByteArray("Gas = 60%") << QByteArray("Gas = 60%");
    }

    void csvKeepsFormulaLikeTextsAsText()
    {
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, cell);
        Workspace work;
        // A file that answers only BD3_1 leaves the cells beside it empty. That is why the typed
        // text can be found between ",," on each side.
        QVERIFY(writeBytes(work.path("typed.txt"), "BD3_1=" + typed + "\r\n"));
        const Run csv = runCli({"score", "typed.txt"}, work.setup());
        QCOMPARE(csv.exitCode, 0);
        QVERIFY2(csv.out.contains(",," + cell + ",,"), csv.out.constData());
        const Run json = runCli({"score", "--format", "json", "typed.txt"}, work.setup());
        const QJsonObject data =
            QJsonDocument::fromJson(json.out).array().first().toObject()["basicData"].toObject();
        QCOMPARE(data["BD3_1"].toString(), QString::fromUtf8(typed));
    }

    // Names in any script reach the files, given as arguments or in a list, and come out as
    // UTF-8 in the table and on standard error (Windows passes arguments in UTF-16, and a
    // program that reads them in the ANSI code page gets "?" for most of them).
    void namesInAnyScriptAreOpened()
    {
        Workspace work;
        const QString name = QStringLiteral("Kessel \u03a9 \u65e5\u672c \u00fc.txt");
        QVERIFY(QFile::copy(work.path("best.txt"), work.path(name)));
        QVERIFY(writeBytes(work.path("list.txt"), (name + "\r\n").toUtf8()));
        const QString missing = QStringLiteral("\u0434\u0440\u0443\u0433\u043e\u0439.txt");
        // The same file is named once as an argument and once through the list, so it gets two
        // rows. The missing name must appear in the message as UTF-8 bytes.
        const Run run = runCli({"score", name, "--files-from", "list.txt", missing}, work.setup());
        QCOMPARE(run.err,
                 (missing + ": cannot be opened: " + special_files::missingFileReason() + "\n").toUtf8());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(rowFiles(run.out), (QStringList{name, name}));
        // Both rows must carry best.txt's total of 340 and 100.0 percent, showing that the file
        // behind each name was really read.
        QCOMPARE(run.out.count(",340,100.0,"), 2);
    }

    // On Windows a path has a drive letter and backslashes, or forward slashes: both open, the
    // table names each file as given, and --output takes either.
    void windowsPathsAreOpened()
    {
#ifdef Q_OS_WIN
        Workspace work;
        const QString best = QDir::toNativeSeparators(QFileInfo(work.path("best.txt")).absoluteFilePath());
        const QString fresh = QFileInfo(work.path("fresh.txt")).absoluteFilePath();
        // This check makes sure the run really mixes both forms: a drive letter with backslashes
        // for one file, forward slashes for the other.
        QVERIFY(best.contains(u':') && best.contains(u'\\') && fresh.contains(u'/'));
        const QString output = QDir::toNativeSeparators(work.path("scores.csv"));
        const Run run = runCli({"score", "--output", output, best, fresh});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(rowFiles(readBytes(work.path("scores.csv"))), (QStringList{best, fresh}));
#else
        QSKIP("drive letters and backslashes are Windows's");
#endif
    }

    void namesThatAreNotUtf8AreOpened()
    {
#ifdef Q_OS_UNIX
        Workspace work;
        QVERIFY(work.dir.isValid());
        // Names only raw bytes can spell: Latin-1 "é" and a stray 0xFF; in CSV as $'...' spells them.
        const Run run = runShell(work.dir.path(),
                                 "mkdir raw && cp best.txt \"$(printf 'caf\\351.txt')\" && "
                                 "cp best.txt \"raw/$(printf '\\377.txt')\" && "
                                 "cp best.txt \"$(printf 'it\\047s \\\\ caf\\351.txt')\" && "
                                 "exec \"$0\" score \"$(printf 'caf\\351.txt')\" raw "
                                 "\"$(printf 'gone\\377.txt')\" \"$(printf 'it\\047s \\\\ caf\\351.txt')\"");
        // Qt cannot name these files, so the shell removes them.
        runShell(work.dir.path(), "rm -r raw caf*.txt it*.txt");
        // On standard error the missing name keeps its raw 0xFF byte, while the table below
        // escapes such bytes.
        QCOMPARE(run.err, QByteArray("gone\xff.txt: cannot be opened: No such file or directory\n"));
        QCOMPARE(run.exitCode, 1);
        // In CSV each byte that is not UTF-8 is written as \x with two hex digits, and a backslash
        // or apostrophe in the name gets a backslash before it. The file found inside the folder
        // raw is scored like a named one.
        QCOMPARE(rowFiles(run.out),
                 (QStringList{"caf\\xE9.txt", "raw/\\xFF.txt", "it\\'s \\\\ caf\\xE9.txt"}));
        QVERIFY(run.out.count(",340,100.0,") == 3);
#else
        QSKIP("file names are UTF-16 on this system: any name reaches the program whole");
#endif
    }

    // What can go wrong with the output: the exit status, the one message, and the state of
    // whatever the output names afterwards.
    void outputFaults_data()
    {
        // The exit code is 1 when writing fails, 2 when --output would overwrite one of the inputs
        // or the list, and 0 when it names a copy of /dev/null.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message"); // its start; empty: no message
        QTest::newRow("stdout is /dev/full")
            << "stdout full" << 1 << "brevant-cli: cannot write the output: No space";
        QTest::newRow("stdout is /dev/full, one file")
            << "stdout full, one file" << 1 << "brevant-cli: cannot write the output: No space";
        QTest::newRow("--output /dev/full")
            << "output full" << 1 << "brevant-cli: cannot write the output to /dev/full: No space";
        QTest::newRow("--output a device node copy") << "device copy" << 0 << "";
        QTest::newRow("--output names an input")
            << "input" << 2 << "brevant-cli: the output best.txt is one of the files";
        QTest::newRow("--output links to an input")
            << "link" << 2 << "brevant-cli: the output out.txt is best.txt, one of";
        QTest::newRow("--output is in an input folder")
            << "in folder" << 2 << "brevant-cli: the output plants/a.txt is one of";
        QTest::newRow("--output is the list")
            << "list" << 2 << "brevant-cli: the output list is one of the files";
        QTest::newRow("--output is in a list")
            << "in list" << 2 << "brevant-cli: the output best.txt is one of the";
        QTest::newRow("full file system, --output")
            << "output disk full" << 1 << "brevant-cli: cannot write the output to out.csv: ";
        QTest::newRow("full file system, stdout")
            << "stdout disk full" << 1 << "brevant-cli: cannot write the output: ";
    }

    void outputFaults()
    {
        QFETCH(QString, kind);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        Workspace work;
        RunSetup setup = work.setup();
        // Twenty-one files give a long table. The "one file" row checks a failing write with a
        // single row as well.
        QStringList files(20, "fresh.txt");
        files << "best.txt";
        QString output; // what --output names
        const QByteArray old = "the table of an earlier run\n";
        // An earlier out.csv is written first, so the test can check after a failed run that the
        // old table is still there.
        QVERIFY(writeBytes(work.path("out.csv"), old));
        // Only the rows that name /dev/full are skipped without it; the disk rows make their full
        // disk with a size limit instead.
        if (kind.contains("full") && !kind.contains("disk") && !QFile::exists("/dev/full"))
            QSKIP("no /dev/full here");
#ifndef Q_OS_UNIX
        if (kind.contains("disk"))
            QSKIP("a full disk is made with a file size limit, which only Unix has");
#endif
        if (kind == "stdout full") {
            setup.stdoutFile = "/dev/full";
        } else if (kind == "stdout full, one file") {
            setup.stdoutFile = "/dev/full";
            files = QStringList{"best.txt"};
        } else if (kind == "output full") {
            output = "/dev/full";
        } else if (kind == "device copy") {
            const auto made = special_files::deviceCopy("/dev/null", work.path("null-copy"));
            if (!made.ok())
                QSKIP(qPrintable(made.cannot));
            output = "null-copy";
        } else if (kind == "input") {
            output = "best.txt";
        } else if (kind == "link") {
#ifdef Q_OS_WIN
            QSKIP("QFile::link makes a shortcut here, a file of its own that names no other");
#else
            QVERIFY(QFile::link("best.txt", work.path("out.txt")));
            output = "out.txt";
#endif
        } else if (kind == "in folder") {
            QVERIFY(QDir(work.dir.path()).mkdir("plants"));
            QVERIFY(QFile::copy(work.path("best.txt"), work.path("plants/a.txt")));
            files << "plants";
            output = "plants/a.txt";
        } else if (kind == "in list") {
            QVERIFY(writeBytes(work.path("list"), "fresh.txt\nbest.txt\n"));
            files = QStringList{"--files-from", "list"};
            output = "best.txt";
        } else if (kind == "list") {
            QVERIFY(writeBytes(work.path("list"), "fresh.txt\n"));
            files = QStringList{"--files-from", "list"};
            output = "list";
        } else if (kind == "output disk full") {
            // With a 1024-byte file size limit, any write that takes the output past 1 KiB fails
            // as on a full disk.
            setup.fileSizeLimit = 1024;
            output = "out.csv";
        } else if (kind == "stdout disk full") {
            setup.fileSizeLimit = 1024;
            setup.stdoutFile = work.path("stdout.csv");
        }
        // The listing, taken after setup, lets the end of the test find any file the run left
        // behind. QDir::System adds device nodes and broken links to it.
        const QStringList entriesBefore = QDir(work.dir.path()).entryList(QDir::AllEntries | QDir::System);
        const QByteArray inputBefore = readBytes(work.path("best.txt"));

        const QStringList outputArgs = output.isEmpty() ? QStringList() : QStringList{"--output", output};
        const Run run = runCli(QStringList{"score"} + outputArgs + files, setup);
        QCOMPARE(run.exitCode, exitCode);
        if (message.isEmpty())
            QCOMPARE(run.err, QByteArray());
        // For rows with no expected message the start is empty, and startsWith matches any text.
        // Those rows are checked by the exact comparison just above.
        QVERIFY2(run.err.startsWith(message.toUtf8()), run.err.constData());
        // A failed write must give exactly one line of message, whatever the number of files.
        if (exitCode == 1)
            QCOMPARE(run.err.count('\n'), 1);
        // When --output names a file, nothing may reach standard output.
        QVERIFY(run.out.isEmpty() || output.isEmpty());

        // Inputs are never written, an old output survives a failure, no temporary file is left
        // behind, and a device stays a device.
        QCOMPARE(readBytes(work.path("best.txt")), inputBefore);
        if (exitCode != 0 && output == "out.csv")
            QCOMPARE(readBytes(work.path("out.csv")), old);
        QStringList entriesAfter = QDir(work.dir.path()).entryList(QDir::AllEntries | QDir::System);
        // stdout.csv is made by the redirection of the tool's standard output, not by the tool, so
        // it is removed before the listings are compared.
        entriesAfter.removeOne("stdout.csv");
        QCOMPARE(entriesAfter, entriesBefore);
        // A device named by --output must be written to as it is, not replaced by a regular file.
        if (kind == "device copy")
            QVERIFY(special_files::isCharacterDevice(work.path("null-copy")));
    }

    void outputGoesToAFile()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath("scores.csv");
        const Run run = runCli({"score", "--output", out, "fresh.txt", "best.txt", "mixed.txt"});
        // With --output the file must hold exactly the bytes the expected CSV fixture holds, and
        // standard output must stay empty.
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.isEmpty());
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), fixture("score-expected.csv"));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
