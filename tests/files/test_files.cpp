// Assessment files: the format, Open, Save, Save As, failures, and the unsaved-changes prompt.
#include "files/AssessmentFile.h"
#include "files/CommandLine.h"
#include "files/FileSystem.h"
#include "files/OutputFile.h"
#include "support/FileBytes.h"
#include "support/LoadedWindow.h"
#include "support/SpecialFiles.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <array>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace brevant;

namespace {

// The options a fresh assessment has selected (21 names, in no order). A fresh save writes "True"
// for exactly these, and "False" for every other option.
const QStringList kResetOptions = {"SC1_2", "SC2_3", "BM1_1", "BM2_3", "MS2_2", "IN1_3", "IN2_1",
                                   "WT2_1", "WT1_3", "WT3_3", "WH1_2", "GB2_3", "GB3_1", "CR1_4",
                                   "PR1_1", "DS1_1", "GB1_2", "FS1_1", "LK1_1", "BE1_2", "BE3_2"};

#ifdef Q_OS_UNIX
// lstat reports a link itself, not the file it leads to. On failure it warns and returns a zeroed
// struct, so the comparisons that follow fail instead of reading garbage.
struct stat statOf(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        qWarning("cannot stat %s", qPrintable(path));
    return status;
}
#endif

} // namespace

// Each test runs against its own temporary folder and its own freshly loaded window. The helpers
// in support/ queue dialog answers and record every message shown.
class TestFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Held by pointer so that init can replace the window before every test function and data row.
    std::unique_ptr<LoadedWindow> win;

    // Every file a test makes lives inside the temporary folder, so it is removed with the folder.
    QString path(const QString& name) { return dir->filePath(name); }

private slots:
    void init()
    {
        // Replacing the unique_ptr destroys the previous folder and everything in it, so no test
        // sees another test's files.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        win = std::make_unique<LoadedWindow>();
    }

    void freshAssessmentIsWrittenLineForLine()
    {
        win->services.queueSavePath(path("fresh.txt"));
        QVERIFY(win->form.doSave());
        const QByteArray bytes = readBytes(path("fresh.txt"));
        QCOMPARE(bytes, readBytes(BREVANT_TEST_DATA "/fresh.txt"));

        // The completion date is the last record, and a fresh assessment leaves it empty.
        QVERIFY(bytes.endsWith("dCompDate=\r\n"));
        QList<QByteArray> lines = bytes.split('\n');
        // The file ends in "\r\n", so splitting on '\n' leaves one empty element after the last
        // record.
        QCOMPARE(lines.takeLast(), QByteArray());
        // One record per answer widget: 66 options, 19 check boxes and 26 text boxes.
        QCOMPARE(lines.size(), 111);
        QStringList selected;
        int position = 0;
        for (const QByteArray& line : lines) {
            QVERIFY(line.endsWith('\r'));
            const QString text = QString::fromUtf8(line.chopped(1));
            // Records follow the order of colAnswers, which is numbered from 1. The pre-increment
            // makes the first line item 1.
            QCOMPARE(text.section('=', 0, 0), win->form.colAnswers().item(++position)->Name);
            const QString value = text.section('=', 1);
            const WidgetKind kind = win->form.colAnswers().item(position)->Control()->kind();
            // Options are written as True or False, check boxes as 0, and text boxes empty.
            if (kind == WidgetKind::OptionButton && value == "True")
                selected << text.section('=', 0, 0);
            else if (kind == WidgetKind::OptionButton)
                QCOMPARE(value, QString("False"));
            else if (kind == WidgetKind::CheckBox)
                QCOMPARE(value, QString("0"));
            else
                QCOMPARE(value, QString());
        }
        selected.sort();
        QStringList expected = kResetOptions;
        expected.sort();
        QCOMPARE(selected, expected);
    }

    void roundTripRestoresAnswersAndScores()
    {
        win->w("opAnswer", 0).setValue(true);
        win->w("opAnswer", 13).setValue(true);
        win->w("chkAnswer", 8).setValue(true);
        win->w("chkAnswer", 1).setValue(true);
        win->w("opAnswer", 39).setValue(true);
        // The text mixes a lone LF, a CR LF and '=' signs, so the round trip tests breaks and
        // separators inside a value.
        win->w("txtAnswer", 1).setText("Pulp and paper, SIC 2621\nTwo shifts\r\nwith = signs");
        win->w("txtAnswer", 9).setText("60");
        win->w("txtAnswer", 13).setText("60");
        win->w("txtAnswer", 25).setText("2026-12-13");
        win->w("txtAnswer", 19).setText("Gas engine = CHP");
        win->services.queueSavePath(path("round.txt"));
        QVERIFY(win->form.doSave());

        LoadedWindow other;
        other.services.queueOpenPath(path("round.txt"));
        QVERIFY(other.form.doOpen());
        // The CR LF inside the text reads back as a lone LF, because line breaks inside a value
        // are written as lone LF.
        QCOMPARE(other.w("txtAnswer", 1).text(),
                 QString("Pulp and paper, SIC 2621\nTwo shifts\nwith = signs"));
        // Aligns the first window with that one difference, so the snapshots must otherwise match
        // exactly.
        win->w("txtAnswer", 1).setText(other.w("txtAnswer", 1).text());
        QCOMPARE(snapshot(other), snapshot(*win));
        // A window that has just opened a file has nothing unsaved, and its caption names only the
        // file, not its folder.
        QVERIFY(!other.form.bFileChanged());
        QCOMPARE(other.form.strFilePathName(), path("round.txt"));
        QCOMPARE(other.form.tree().caption(), QString("Steam System Brevant - round.txt"));
    }

    void readingAppliesAnySubsetInAnyCase()
    {
        // Keys and "true" in any case, a blank line, a number in a text box, and SC1_1 set and
        // then cleared before SC1_2 is chosen.
        writeBytes(path("some.txt"),
                   "sc1_1=true\r\n\r\nMS1_3=1\r\nbd3_1=450\r\nSC1_1=False\r\nSC1_2=True\r\n");
        win->w("chkAnswer", 0).setValue(true); // reset by Open
        // The check box change above makes Open prompt first. Answering No discards that change.
        win->services.queueAnswer(MessageResult::No);
        win->services.queueOpenPath(path("some.txt"));
        QVERIFY2(win->form.doOpen(),
                 win->services.messages().empty() ? "" : qPrintable(win->services.messages().back().text));
        QVERIFY(win->w("opAnswer", 1).value()); // the later line wins
        QVERIFY(win->w("chkAnswer", 2).value());
        QVERIFY(!win->w("chkAnswer", 0).value());
        QCOMPARE(win->w("txtAnswer", 11).text(), QString("450"));
        QVERIFY(win->w("opAnswer", 4).value()); // untouched answers keep their reset state
        QCOMPARE(win->cell("MS1"), QString("6"));
        QCOMPARE(win->caption("lblTotalScore"), QString("6"));
        // Any read error would add a second message.
        QCOMPARE(int(win->services.messages().size()), 1); // the prompt alone
    }

    // UTF-8, with or without a byte order mark, and Windows-1252, the character set of older
    // installs, decided for the whole file; either way written back as UTF-8.
    void textEncodingsAreRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QByteArray(
                                      "SC1_1=True\r\nBD1_1=Caf\xc3\xa9 \xe2\x80\x9csteam\xe2\x80\x9d\r\n")
                               << QString::fromUtf8("Café “steam”");
        QTest::newRow("UTF-8 after a byte order mark")
            << QByteArray("\xef\xbb\xbfSC1_1=True\r\nBD1_1=Caf\xc3\xa9\r\n") << QString::fromUtf8("Café");
        QTest::newRow("Windows-1252") << QByteArray("SC1_1=True\r\nBD1_1=Caf\xe9 \x93steam\x94 \x80\r\n")
                                      << QString::fromUtf8("Café “steam” €");
    }

    // SC1 scoring 10 shows that the record before the text was applied as well.
    void textEncodingsAreRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        writeBytes(path("old.txt"), bytes);
        QVERIFY(win->form.readFromFile(path("old.txt")));
        QCOMPARE(win->w("txtAnswer", 1).text(), text);
        QCOMPARE(win->cell("SC1"), QString("10"));
        QVERIFY(win->form.writeToFile(path("new.txt")));
        // Whatever the file's encoding was, the text is written back as UTF-8 bytes.
        QVERIFY(readBytes(path("new.txt")).contains("BD1_1=" + text.toUtf8() + "\r\n"));
    }

    void lineBreaksInsideAValueAreWrittenAsLoneLf()
    {
        using assessment_file::Record;
        // A CR LF, a lone CR and a lone LF inside a value each become one LF. Only the record
        // itself ends in CR LF.
        QCOMPARE(assessment_file::encode({Record{"BD1_1", "a\r\nb\rc\nd"}}),
                 QByteArray("BD1_1=a\nb\nc\nd\r\n"));
    }

    // Line ends are decided line by line: each file reads as the same answers written with
    // CR LF throughout, as this program writes them.
    void lineEndsReadAsTheWriterMeant_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("asWritten");
        const QByteArray written = "SC1_1=True\r\nBD1_1=Pulp = paper\r\nMS1_1=1\r\nST1_3=1\r\n"
                                   "dCompDate=2026-12-13\r\n";
        // In this file of LF lines, the one CR LF still just ends its line, so the value is "Pulp
        // = paper" with no CR in it.
        QTest::newRow("LF file with one CR LF line")
            << QByteArray("SC1_1=True\nBD1_1=Pulp = paper\r\nMS1_1=1\nST1_3=1\ndCompDate=2026-12-13\n")
            << written;
        QTest::newRow("CR LF file whose last line ends in a lone LF") << QByteArray(written).chopped(2) + "\n"
                                                                      << written;
        QTest::newRow("lone CRs") << QByteArray(written).replace("\r\n", "\r") << written;
        QTest::newRow("blank lines between records")
            << QByteArray(written).replace("\r\n", "\n\n") << written;
        // Texts of several lines, and an empty first line in a value: in CR LF form, each lone LF
        // is a break inside the text before it.
        const QByteArray lines = "BD1_1=Pulp\nTwo shifts\n\nBD3_1=450\r\nBD4_1=\nfirst line blank\r\n"
                                 "SC1_1=True\r\nBD6_1=Gas = 60%\nOil=40%\r\n";
        // With all line ends turned into LF, the file must still read as the CR LF version does.
        QTest::newRow("text of several lines, all LF") << QByteArray(lines).replace("\r\n", "\n") << lines;
        QTest::newRow("text of several lines, CR LF") << lines << lines;
        QTest::newRow("a fixture turned into LF")
            << readBytes(BREVANT_TEST_DATA "/mixed.txt").replace("\r\n", "\n")
            << readBytes(BREVANT_TEST_DATA "/mixed.txt");
    }

    void lineEndsReadAsTheWriterMeant()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, asWritten);
        writeBytes(path("plant.txt"), bytes);
        writeBytes(path("written.txt"), asWritten);
        win->services.queueOpenPath(path("written.txt"));
        // The window reads the reference file written as this program writes; the other window
        // reads the variant.
        QVERIFY(win->form.doOpen());
        LoadedWindow other;
        other.services.queueOpenPath(path("plant.txt"));
        QVERIFY(other.form.doOpen());
        QCOMPARE(snapshot(other), snapshot(*win));
        // A nonzero total shows the answers were read, so the match is not two untouched windows.
        QVERIFY(other.caption("lblTotalScore") != "0");
    }

    // Whatever a box holds is saved and read back as it is.
    void typedTextsReadBackAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("two lines") << "Pulp and paper\nTwo shifts";
        QTest::newRow("a blank line") << "one\n\nthree";
        QTest::newRow("a break first") << "\nsecond";
        QTest::newRow("a break last") << "first\n";
        QTest::newRow("breaks only") << "\n\n";
        QTest::newRow("lines with = that name no answer") << "Gas = 60%\nOil=40%\nBD99_1=x";
        QTest::newRow("a key after the first line's =") << "BD3_1=450";
    }

    void typedTextsReadBackAsTyped()
    {
        QFETCH(QString, text);
        // Box 25 is the completion date, whose record is the file's last line, so a trailing break
        // meets the end of the file.
        for (int box : {1, 25}) { // Basic Data's first box and the completion date, the last line
            win->w("txtAnswer", box).setText(text);
            win->services.queueSavePath(path("typed.txt"));
            // Each pass saves the same name again through Save As, overwriting the previous pass's
            // file.
            QVERIFY(win->form.doSaveAs());
            LoadedWindow other;
            // Reads without the dialog or the unsaved-changes prompt, into a window that has not
            // been touched.
            QVERIFY(other.form.readFromFile(path("typed.txt")));
            QCOMPARE(other.w("txtAnswer", box).text(), text);
            QCOMPARE(snapshot(other), snapshot(*win));
        }
    }

    // An option a file selects and a later line clears leaves its question with no option
    // selected: Open must score that as a save and a reopen of the same answers do.
    void openAndSaveAndReopenScoreAlike_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("sc1");
        QTest::addColumn<QString>("total");
        // The last SC1_1 line clears the only selected option, so SC1 has no selection and scores
        // 0.
        QTest::newRow("selected then cleared") << QByteArray("SC1_1=True\r\nSC1_1=False\r\n") << true << "0"
                                               << "0";
        QTest::newRow("cleared, others kept")
            << QByteArray("SC1_1=True\r\nSC2_1=True\r\nSC1_1=False\r\nMS1_1=1\r\n") << true << "0"
            << "20";
        // The failing line makes Open fail, and the fresh window's state stays in place.
        QTest::newRow("cleared, then a failing line")
            << QByteArray("SC1_1=True\r\nSC1_1=False\r\nXX9_9=True\r\n") << false << "0"
            << "0";
        QTest::newRow("cleared, then selected again")
            << QByteArray("SC1_1=True\r\nSC1_1=False\r\nSC1_1=True\r\n") << true << "10"
            << "10";
        // SC1_2 is the question's 0-point option. Clearing it leaves SC1 at 0, while SC2_1 adds 10
        // to the total.
        QTest::newRow("the 0-point option cleared")
            << QByteArray("SC1_2=False\r\nSC2_1=True\r\n") << true << "0"
            << "10";
    }

    void openAndSaveAndReopenScoreAlike()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opens);
        QFETCH(QString, sc1);
        QFETCH(QString, total);
        writeBytes(path("cleared.txt"), bytes);
        win->services.queueOpenPath(path("cleared.txt"));
        QCOMPARE(win->form.doOpen(), opens);
        QCOMPARE(win->cell("SC1"), sc1);
        QCOMPARE(win->caption("lblTotalScore"), total);

        // The state Open left is saved and reopened elsewhere; both must score and read alike.
        QVERIFY(win->form.writeToFile(path("saved.txt")));
        LoadedWindow other;
        other.services.queueOpenPath(path("saved.txt"));
        QVERIFY(other.form.doOpen());
        QCOMPARE(snapshot(other), snapshot(*win));
    }

    // What Open meets besides assessments: each is refused before a byte is read, at once, with
    // a message naming the file, and the answers on screen stay as they were.
    void openRefusesWhatIsNoAssessmentFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO with no writer") << "fifo"
                                             << "is not a regular file";
        QTest::newRow("/dev/zero") << "/dev/zero"
                                   << "is not a regular file";
        QTest::newRow("link to /dev/zero") << "zero link"
                                           << "is not a regular file";
        QTest::newRow("larger than any assessment") << "sparse 4 GiB"
                                                    << "is too large to be an assessment file";
        QTest::newRow("one byte over the limit") << "limit + 1"
                                                 << "is too large to be an assessment file";
        QTest::newRow("folder") << "folder"
                                << "cannot be opened: it is a folder";
        QTest::newRow("missing") << "missing"
                                 << "cannot be opened: " + special_files::missingFileReason();
    }

    void openRefusesWhatIsNoAssessmentFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // Starts as a plain path with an empty reason; a non-empty `cannot` means the case could
        // not be made here.
        special_files::Made made{path("input.txt"), {}};
        if (kind == "fifo")
            made = special_files::fifo(made.path);
        else if (kind == "/dev/zero")
            made = {"/dev/zero", QFile::exists("/dev/zero") ? QString() : "no /dev/zero here"};
        else if (kind == "zero link")
            made = special_files::linkTo("/dev/zero", made.path);
        else if (kind == "sparse 4 GiB")
            made = special_files::sparse(made.path, qint64(4) << 30);
        else if (kind == "limit + 1")
            writeBytes(made.path, "SC1_1=True\r\n" + QByteArray(assessment_file::kMaxFileSize, ' '));
        else if (kind == "folder")
            QVERIFY(QDir(dir->path()).mkdir("input.txt"));
        if (!made.ok())
            QSKIP(qPrintable(made.cannot));

        // Selects an option so that a reset would be visible, and answers the unsaved-changes
        // prompt with No so that Open goes on to the file.
        win->w("opAnswer", 0).setValue(true);
        win->services.queueAnswer(MessageResult::No);
        win->services.queueOpenPath(made.path);
        QVERIFY(!win->form.doOpen());
        // One full stop, also after a reason in Windows's words, which has its own.
        QString sentence =
            QStringLiteral("The file \"%1\" %2").arg(QDir::toNativeSeparators(made.path), reason);
        // The full stop is added only when the reason does not already end with one.
        if (!sentence.endsWith(u'.'))
            sentence += u'.';
        QCOMPARE(win->services.messages().back().text, sentence);
        // The refusal came before Open reset anything, and no file came into use.
        QVERIFY(win->w("opAnswer", 0).value()); // nothing was reset
        QVERIFY(win->form.strFilePathName().isEmpty());
    }

    void aFileAtTheLimitIsRead()
    {
        QByteArray bytes = "SC1_1=True\r\nBD1_1=";
        // The 18 bytes of "SC1_1=True\r\nBD1_1=", plus kMaxFileSize - 20 filler bytes, plus
        // "\r\n", make exactly kMaxFileSize bytes.
        bytes += QByteArray(assessment_file::kMaxFileSize - bytes.size() - 2, 'x') + "\r\n";
        QCOMPARE(bytes.size(), assessment_file::kMaxFileSize);
        writeBytes(path("big.txt"), bytes);
        QVERIFY(win->form.readFromFile(path("big.txt")));
        QCOMPARE(win->cell("SC1"), QString("10"));
    }

    // Save writes nothing that Open would refuse or read otherwise. It says why, naming the box,
    // and the old file stays whole and the answers unsaved; so do Save As and the save that
    // closing the window offers.
    void saveWritesNothingThatWouldNotReadBack_data()
    {
        QTest::addColumn<QString>("typed"); // added to the first Basic Data box
        QTest::addColumn<QString>("reason");
        QTest::newRow("ten characters over the reader's limit")
            << "0123456789"
            << "was not written: it would be larger than 1 MiB, the most an assessment file may hold, "
               "and the longest text, in %1, takes 1023 KiB of it. Shorten that text, then save again.";
        QTest::newRow("a line that would read as an answer")
            << "\nsc1_1=True"
            << "was not written: a line of the text in %1 begins with \"sc1_1=\", which the file would "
               "read as an answer of its own. Change that line, then save again.";
    }

    void saveWritesNothingThatWouldNotReadBack()
    {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        Widget& box = win->w("txtAnswer", 1);
        // Fills the box until the saved file is kMaxFileSize - 5 bytes. The ten typed characters
        // then push it 5 bytes over.
        if (typed.startsWith('0')) // a file just under the limit
            box.setText(
                QString(assessment_file::kMaxFileSize - 5 - win->form.files().fileBytes().size(), 'x'));
        win->services.queueSavePath(path("plant.txt"));
        QVERIFY(win->form.doSaveAs());
        const QByteArray saved = readBytes(path("plant.txt"));
        // This first save, just under the limit, must succeed, and its bytes are kept to compare
        // later.
        QVERIFY(saved.size() <= assessment_file::kMaxFileSize);

        box.setText(box.text() + typed);
        // Leaving the box ends the edit, so the typed text counts as a change before Save.
        box.leave();
        const QString message =
            "The file \"%1\" " +
            reason.arg("\"Briefly describe the type of production that your plant does\" (BD1_1)");
        // Save goes to the file in use, plant.txt, and must refuse with the box named.
        QVERIFY(!win->form.doSave());
        QCOMPARE(win->services.messages().back().text,
                 message.arg(QDir::toNativeSeparators(path("plant.txt"))));
        win->services.queueSavePath(path("other.txt"));
        // Save As to a new name refuses the same way and creates nothing.
        QVERIFY(!win->form.doSaveAs());
        QCOMPARE(win->services.messages().back().text,
                 message.arg(QDir::toNativeSeparators(path("other.txt"))));
        // Yes on closing tries the same save. Its failure sets cancel, so the window stays open.
        win->services.queueAnswer(MessageResult::Yes);
        bool cancel = false;
        win->form.Form_Unload(cancel);
        QVERIFY(cancel); // the window stays open with the answers

        QCOMPARE(readBytes(path("plant.txt")), saved);
        QVERIFY(!QFile::exists(path("other.txt")));
        QVERIFY(win->form.bFileChanged());
        QCOMPARE(win->form.strFilePathName(), path("plant.txt"));
        // Hidden files are listed too, so no temporary file was left behind.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plant.txt"});
    }

#ifdef Q_OS_UNIX
    // A file named by bytes that are not UTF-8 opens from the command line and saves, as
    // brevant-cli reads it: brevant $'lat\xe9.txt'.
    void aNameThatIsNotUtf8OpensAndSaves()
    {
        const QString folder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir->path()));
        // The guard restores the working folder even when a check fails and returns early.
        const auto back = qScopeGuard([&] { QDir::setCurrent(folder); });
        // 0xE9 alone is not valid UTF-8, so the name cannot be a QString made from UTF-8.
        QByteArray name = "lat\xe9.txt";
        const QByteArray bytes = "SC1_1=True\r\n";
        // POSIX open creates the file from the raw bytes. O_EXCL makes the call fail if the name
        // already exists.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);

        QByteArray program = "brevant";
        std::array<char*, 2> argv = {program.data(), name.data()};
        // Turns argv into paths as the program's main would, skipping the program name.
        const QStringList args = command_line::arguments(int(argv.size()), argv.data());
        QCOMPARE(args.size(), 1);
        QVERIFY2(win->form.openAtStart(args.first()),
                 win->services.messages().empty() ? "" : qPrintable(win->services.messages().back().text));
        QCOMPARE(win->cell("SC1"), QString("10"));
        win->w("opAnswer", 2).setValue(true);
        QVERIFY2(win->form.doSave(),
                 win->services.messages().empty() ? "" : qPrintable(win->services.messages().back().text));

        QFile saved;
        const int in = ::open(name.constData(), O_RDONLY);
        QVERIFY(in >= 0 && saved.open(in, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        QVERIFY(saved.readAll().contains("SC2_1=True\r\n"));
        // The raw byte 0xE9 appears in the caption as the lone surrogate U+DCE9.
        QCOMPARE(win->form.tree().caption(), "Steam System Brevant - lat" + QString(QChar(0xDCE9)) + ".txt");
        DIR* listing = ::opendir(".");
        QVERIFY(listing);
        QByteArrayList entries;
        while (const dirent* entry = ::readdir(listing))
            entries << entry->d_name;
        ::closedir(listing);
        entries.removeAll(".");
        entries.removeAll("..");
        // readdir gives the raw bytes. There is exactly one entry, so the save replaced the same
        // name rather than writing a second one.
        QCOMPARE(entries, QByteArrayList{"lat\xe9.txt"});
    }

    // While a Save writes, its temporary file is its owner's alone. The file saved then has the
    // mode and owner of the file it replaced, or for a new file the mode the umask gives.
    void saveGivesTheFileItsModeAndOwner()
    {
        struct Umask {
            // Sets the umask to 027 for this test and restores the previous one when the test
            // returns.
            mode_t before = ::umask(027);
            ~Umask() { ::umask(before); }
        } umask027;
        OutputFile out;
        QVERIFY(out.open(path("new.txt")));
        QVERIFY(out.write("SC1_1=True\r\n"));
        const QStringList writing = QDir(dir->path()).entryList(QDir::Files);
        QCOMPARE(writing.size(), 1);
        // The temporary file is named after the target plus ".brevant-" and six letters or digits.
        QVERIFY2(QRegularExpression("^new\\.txt\\.brevant-[A-Za-z0-9]{6}$").match(writing.first()).hasMatch(),
                 qPrintable(writing.first()));
        // While writing, the temporary file is readable and writable by its owner alone.
        QCOMPARE(statOf(path(writing.first())).st_mode & 07777, mode_t(0600));
        QVERIFY(out.commit());
        // A new file gets 0666 with the umask's bits cleared: 0666 & ~027 = 0640.
        QCOMPARE(statOf(path("new.txt")).st_mode & 07777, mode_t(0640));

        writeBytes(path("plant.txt"), "SC1_1=True\r\n");
        // 0604 keeps a bit that umask 027 would clear (that would give 0600), so a kept 0604 shows
        // the mode was copied from the old file.
        QCOMPARE(::chmod(QFile::encodeName(path("plant.txt")).constData(), 0604), 0);
        // Only the superuser may give a file away; others keep the owner the file has.
        const bool giveAway = ::geteuid() == 0;
        // When running as root, the file is given to arbitrary ids, so a kept owner cannot be a
        // coincidence of the running user.
        const uid_t owner = giveAway ? 4242 : ::geteuid();
        const gid_t group = giveAway ? 4343 : ::getegid();
        if (giveAway)
            QCOMPARE(::chown(QFile::encodeName(path("plant.txt")).constData(), owner, group), 0);
        win->services.queueOpenPath(path("plant.txt"));
        QVERIFY(win->form.doOpen());
        win->w("opAnswer", 2).setValue(true);
        QVERIFY(win->form.doSave());
        const struct stat saved = statOf(path("plant.txt"));
        QCOMPARE(saved.st_mode & 07777, mode_t(0604));
        QCOMPARE(saved.st_uid, owner);
        QCOMPARE(saved.st_gid, group);
        QVERIFY(readBytes(path("plant.txt")).contains("SC2_1=True\r\n"));
        // Saving plant.txt left no temporary file beside it.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), (QStringList{"new.txt", "plant.txt"}));
    }

    // A Save killed before it renamed its temporary file leaves that file beside: the next Save
    // of the file clears it once no Save can still be writing it, and nothing else beside.
    void saveClearsTheTemporaryFilesOfSavesThatNeverEnded()
    {
        writeBytes(path("plant.txt"), "SC1_1=True\r\n");
        writeBytes(path("target.txt"), "a file a link leads to");
        // These match the temporary-file pattern and are aged below, so Save removes them.
        const QStringList stale = {"plant.txt.brevant-Ab12Cd", "plant.txt.brevant-000000"};
        const QStringList kept = {
            "plant.txt.brevant-Ab12C",   // not the pattern: five letters
            "plant.txt.brevant-Ab12Cde", // seven
            "plant.txt.backup",          // the user's own
            "plant.txt.AbCdEf",          // another program's pattern
            "other.txt.brevant-Ab12Cd",  // another file's
            "plant.txt.brevant-Link01",  // a link
            "plant.txt.brevant-Fresh1",  // a Save writing now
        };
        for (const QString& name : stale + kept) {
            // The link leads to target.txt. Removing the target through the link would change
            // target.txt's bytes, which are checked at the end.
            if (name.endsWith("Link01"))
                QVERIFY(QFile::link("target.txt", path(name)));
            else
                writeBytes(path(name), "half a file");
            // Keeps its current time, as the file of a Save still writing would.
            if (name.endsWith("Fresh1"))
                continue;
            const timespec hourAgo{::time(nullptr) - 3600, 0};
            const std::array<timespec, 2> times{hourAgo, hourAgo};
            // Sets both times to an hour ago. AT_SYMLINK_NOFOLLOW ages the link itself, not
            // target.txt.
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path(name)).constData(), times.data(),
                                 AT_SYMLINK_NOFOLLOW),
                     0);
        }
        win->services.queueOpenPath(path("plant.txt"));
        QVERIFY(win->form.doOpen());
        win->w("opAnswer", 2).setValue(true);
        QVERIFY(win->form.doSave());

        // Only the two stale files are gone. Every kept name and both ordinary files remain.
        QStringList expected = kept + QStringList{"plant.txt", "target.txt"};
        expected.sort();
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::System), expected);
        QCOMPARE(readBytes(path("target.txt")), QByteArray("a file a link leads to"));
    }
#endif

    void saveAfterOpenUsesTheOpenedFile()
    {
        writeBytes(path("plant.txt"), "SC1_1=True\r\n");
        win->services.queueOpenPath(path("plant.txt"));
        QVERIFY(win->form.doOpen());
        win->w("opAnswer", 2).setValue(true);
        QVERIFY(win->form.doSave());
        // The file opened is the file in use, so Save writes to it without showing a dialog.
        QCOMPARE(win->services.saveDialogs(), 0);
        QVERIFY(readBytes(path("plant.txt")).contains("SC2_1=True\r\n"));
        QVERIFY(!win->form.bFileChanged());
    }

    void captionNamesTheFileAndNeverGrows()
    {
        win->services.queueSavePath(path("x.txt"));
        QVERIFY(win->form.doSaveAs());
        QCOMPARE(win->form.tree().caption(), QString("Steam System Brevant - x.txt"));
        win->services.queueSavePath(path("y.txt"));
        QVERIFY(win->form.doSaveAs());
        QVERIFY(win->form.doSave());
        QCOMPARE(win->form.tree().caption(), QString("Steam System Brevant - y.txt"));
        QCOMPARE(win->form.strFilePathName(), path("y.txt"));
        // The dialog offers the name it was last given.
        QCOMPARE(win->services.offeredNames(), (QStringList{"", path("x.txt")}));
        QCOMPARE(win->services.lastFilter(), QString("Text Files (*.txt)|*.txt"));
    }

    void captionTakesTheNameAfterEitherSeparator()
    {
        // On Unix a name with a backslash; on Windows a file in the folder a.
        QVERIFY(QDir(dir->path()).mkdir("a"));
        // The same path string names a file with a backslash on Unix, and b.txt inside a on
        // Windows.
        writeBytes(path("a\\b.txt"), "SC1_1=True\r\n");
        win->services.queueOpenPath(path("a\\b.txt"));
        QVERIFY(win->form.doOpen());
        // The caption keeps only what follows the last separator, whether '/' or '\'.
        QCOMPARE(win->form.tree().caption(), QString("Steam System Brevant - b.txt"));
    }

    // A file that fails anywhere is reported with its name and line, and the window stays
    // exactly as it was: answers, scores, caption, file in use and the unsaved flag; so a Save
    // that follows writes the answers on screen to the file in use. Open, a file named when the
    // program starts and unsaved answers being restored all read a file this way.
    void aFailedReadLeavesTheWindowAsItWas_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message"); // %1: the file
        // %1 is left for the file name and %2 is filled with the line number.
        const QString noAnswer = "Line %2 of \"%1\" names no answer of this questionnaire.";
        const QString badValue = "Line %2 of \"%1\" holds a value that its answer cannot take.";
        // Adds each case three times, tagged "Open: ", "at start: " and "restore: ". The test
        // splits the tag at ':' to choose the way of reading.
        const auto row = [](const char* name, const QByteArray& bytes, const QString& message) {
            for (const char* how : {"Open", "at start", "restore"})
                QTest::addRow("%s: %s", how, name) << bytes << message;
        };
        row("unknown key", "SC2_1=True\r\nMS1_1=1\r\nXX9_9=True\r\nSC1_1=True\r\n", noAnswer.arg("%1", "3"));
        row("bad option value", "SC2_1=True\r\nMS1_1=1\r\nSC1_1=maybe\r\n", badValue.arg("%1", "3"));
        // MS1_2 is a check box, and a check box does not take the value True.
        row("bad check value", "SC2_1=True\r\nMS1_1=1\r\nMS1_2=True\r\n", badValue.arg("%1", "3"));
        // Keys and values are ASCII: letters that only fold to ASCII (long s, Kelvin sign) match nothing.
        row("long s in a key",
            "SC2_1=True\r\nMS1_1=1\r\n\xc5\xbf"
            "c1_1=True\r\n",
            noAnswer.arg("%1", "3"));
        row("Kelvin sign in a key",
            "SC2_1=True\r\nMS1_1=1\r\nL\xe2\x84\xaa"
            "1_4=True\r\n",
            noAnswer.arg("%1", "3"));
        row("long s in a value",
            "SC2_1=True\r\nMS1_1=1\r\nSC1_1=fal\xc5\xbf"
            "e\r\n",
            badValue.arg("%1", "3"));
        // Each line end counts, whichever it is.
        row("after a lone LF, text where no text goes on", "SC2_1=True\r\nMS1_1=1\nnot a record\r\n",
            noAnswer.arg("%1", "3"));
        row("after CR LF, a line that is no record", "BD1_1=Pulp\r\nTwo shifts\r\nSC1_1=True\r\n",
            noAnswer.arg("%1", "2"));
        row("an LF file with one stray line", "SC2_1=True\nMS1_1=1\nSC1_1=True\r\nstray\n",
            noAnswer.arg("%1", "4"));
        row("UTF-8 with a Windows-1252 byte", "BD1_1=Caf\xc3\xa9\r\nSC1_1=True\r\nBD3_1=Caf\xe9\r\n",
            "Line 3 of \"%1\" holds a byte that is not UTF-8, in a file of UTF-8 text.");
        row("a byte order mark, then Windows-1252", "\xef\xbb\xbfSC1_1=True\r\nBD1_1=Caf\xe9\r\n",
            "Line 2 of \"%1\" holds a byte that is not UTF-8, in a file marked as UTF-8.");
        // With no record to blame, the message names no line.
        row("empty", "", "The file \"%1\" holds no answers.");
        row("blank lines, CR LF", "\r\n\r\n\r\n", "The file \"%1\" holds no answers.");
        row("blank lines, LF", "\n\n\n", "The file \"%1\" holds no answers.");
    }

    void aFailedReadLeavesTheWindowAsItWas()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString how = QString(QTest::currentDataTag()).section(':', 0, 0);
        writeBytes(path("good.txt"), "WT1_1=True\r\nBD1_1=Brewery\r\n");
        // Opened at start, good.txt becomes the file in use with its answers on screen.
        QVERIFY(win->form.openAtStart(path("good.txt")));
        // One change left unsaved, so the test can check that the unsaved flag survives.
        win->w("opAnswer", 0).setValue(true); // unsaved
        const QStringList before = snapshot(*win);
        const QString caption = win->form.tree().caption();

        writeBytes(path("bad.txt"), bytes);
        if (how == "Open") {
            win->services.queueAnswer(MessageResult::No);
            win->services.queueOpenPath(path("bad.txt"));
            QVERIFY(!win->form.doOpen());
        } else if (how == "at start") {
            QVERIFY(!win->form.openAtStart(path("bad.txt")));
        } else {
            FileError error;
            // Restoring reports its failure through a FileError and shows nothing itself. Showing
            // the message here lets all three ways be checked alike.
            QVERIFY(!win->form.files().restoreUnsaved(bytes, path("bad.txt"), path("other.txt"), &error));
            win->services.messageBox(error.message(), "BRVT", MessageButtons::Ok);
        }
        QCOMPARE(win->services.messages().back().text,
                 message.arg(QDir::toNativeSeparators(path("bad.txt"))));
        QCOMPARE(snapshot(*win), before);
        QCOMPARE(win->form.tree().caption(), caption);
        QCOMPARE(win->form.strFilePathName(), path("good.txt"));
        QVERIFY(win->form.bFileChanged());

        // After the failed read, Save writes the screen's answers to good.txt, and reading that
        // file back gives the same snapshot.
        QVERIFY(win->form.doSave());
        LoadedWindow reopened;
        QVERIFY(reopened.form.readFromFile(path("good.txt")));
        QCOMPARE(snapshot(reopened), before);
    }

    void openOfAFileThatCannotBeReadResetsNothing()
    {
        win->w("opAnswer", 0).setValue(true);
        win->services.queueAnswer(MessageResult::No);
        win->services.queueOpenPath(path("missing.txt"));
        QVERIFY(!win->form.doOpen());
        // The file could not be read, so the answers were not reset.
        QVERIFY(win->w("opAnswer", 0).value());
        QVERIFY(win->services.messages().back().text.startsWith(
            QStringLiteral("The file \"%1\" cannot be opened")
                .arg(QDir::toNativeSeparators(path("missing.txt")))));
    }

    void saveIntoAFolderThatCannotBeWrittenKeepsTheOldState()
    {
        // A regular file named notadir makes any path beneath it impossible to create.
        writeBytes(path("notadir"), "a file, not a folder");
        win->w("opAnswer", 0).setValue(true);
        win->services.queueSavePath(path("notadir/plant.txt"));
        QVERIFY(!win->form.doSaveAs());
        QVERIFY(win->services.messages().back().text.startsWith(
            QStringLiteral("The file \"%1\" cannot be created")
                .arg(QDir::toNativeSeparators(path("notadir/plant.txt")))));
        QVERIFY(win->form.strFilePathName().isEmpty());
        QVERIFY(win->form.bFileChanged());
        QCOMPARE(win->form.tree().caption(), QString("Steam System Brevant"));
        // The failed save left the file that stands in the way untouched.
        QCOMPARE(readBytes(path("notadir")), QByteArray("a file, not a folder"));

        // Save keeps the name it took from the dialog, as the next Save will want it.
        win->services.queueSavePath(path("notadir/plant.txt"));
        // With no file in use, Save shows the dialog. It fails again but keeps the name it was
        // given.
        QVERIFY(!win->form.doSave());
        QCOMPARE(win->form.strFilePathName(), path("notadir/plant.txt"));
    }

    void aDiskThatFillsDuringTheWriteLeavesTheOldFileWhole()
    {
#ifdef Q_OS_UNIX
        const QByteArray old(300, 'x');
        writeBytes(path("full.txt"), old);
        // 4000 characters make the new file larger than the 2048-byte limit set below.
        win->w("txtAnswer", 1).setText(QString(4000, 'a'));
        win->w("txtAnswer", 1).leave();
        // A file size limit makes the write fail part-way, as a full disk would.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
        // test process.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = 2048;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        win->services.queueSavePath(path("full.txt"));
        const bool saved_ok = win->form.doSaveAs();
        // The limit and the signal are restored before any check, so a failing check cannot leave
        // them in place.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);

        QVERIFY(!saved_ok);
        // The 300-byte file that was to be replaced still holds its old bytes.
        QCOMPARE(readBytes(path("full.txt")), old);
        QVERIFY(win->services.messages().back().text.startsWith(
            QStringLiteral("The file \"%1\" cannot be written")
                .arg(QDir::toNativeSeparators(path("full.txt")))));
        QVERIFY(win->form.bFileChanged());
        QVERIFY(win->form.strFilePathName().isEmpty());
#else
        QSKIP("a full disk is made with a file size limit, which only Unix has");
#endif
    }

    // A file another program holds open, as a spreadsheet or a backup does, is never lost to a
    // save. On Windows such a file cannot be replaced: the save fails, names the file, and leaves
    // it whole and the answers unsaved. On Unix the new file takes its name, and the program that
    // holds the old one still reads it whole.
    void saveOverAFileHeldOpenKeepsTheOldOneWhole()
    {
        const QByteArray old = "SC1_1=True\r\n";
        writeBytes(path("held.txt"), old);
        // Held as most programs hold a file: others may read and write it, not delete it.
        QFile holder(path("held.txt"));
        // Opening with QFile shares the file for reading and writing, but not for deletion.
        QVERIFY(holder.open(QIODevice::ReadOnly));
        win->w("opAnswer", 2).setValue(true);
        win->services.queueSavePath(path("held.txt"));
        const bool saved = win->form.doSaveAs();
#ifdef Q_OS_WIN
        QVERIFY(!saved);
        QVERIFY2(win->services.messages().back().text.startsWith(
                     QStringLiteral("The file \"%1\" cannot be written: ")
                         .arg(QDir::toNativeSeparators(path("held.txt")))),
                 qPrintable(win->services.messages().back().text));
        QCOMPARE(readBytes(path("held.txt")), old);
        QVERIFY(win->form.bFileChanged());
        QVERIFY(win->form.strFilePathName().isEmpty());
#else
        QVERIFY(saved);
        QVERIFY(readBytes(path("held.txt")).contains("SC2_1=True\r\n"));
#endif
        // Either way, the program holding the file still reads the old bytes.
        QCOMPARE(holder.readAll(), old);
        // No temporary file is left beside it.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"held.txt"});
    }

    void aCancelledDialogChangesNothing()
    {
        // No save or open path is queued, so every dialog below is cancelled.
        win->w("opAnswer", 0).setValue(true);
        QVERIFY(!win->form.doSave());
        QVERIFY(!win->form.doSaveAs());
        QVERIFY(win->form.strFilePathName().isEmpty());
        // No discards the change at the prompt. The open dialog is then cancelled, so nothing is
        // reset.
        win->services.queueAnswer(MessageResult::No);
        QVERIFY(!win->form.doOpen());
        QVERIFY(win->w("opAnswer", 0).value()); // nothing was reset
        QVERIFY(win->form.bFileChanged());
        // Nothing was written to the folder.
        QVERIFY(QDir(dir->path()).entryList(QDir::Files).isEmpty());

        // With a file in use, a cancelled Save As keeps it.
        win->services.queueSavePath(path("kept.txt"));
        QVERIFY(win->form.doSave());
        // No path is queued this time, so the Save As dialog is cancelled.
        QVERIFY(!win->form.doSaveAs());
        QCOMPARE(win->form.strFilePathName(), path("kept.txt"));
    }

    void promptOnClose_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("savePath");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("written");
        QTest::newRow("cancel stays open") << int(MessageResult::Cancel) << "" << true << false;
        QTest::newRow("no closes unsaved") << int(MessageResult::No) << "" << false << false;
        QTest::newRow("yes saves and closes") << int(MessageResult::Yes) << "close.txt" << false << true;
        // Yes, but with no save path queued the save dialog is cancelled, so the window stays
        // open.
        QTest::newRow("yes, save cancelled, stays open") << int(MessageResult::Yes) << "" << true << false;
    }

    void promptOnClose()
    {
        QFETCH(int, answer);
        QFETCH(QString, savePath);
        QFETCH(bool, cancelled);
        QFETCH(bool, written);
        win->w("opAnswer", 0).setValue(true);
        win->services.queueAnswer(MessageResult(answer));
        if (!savePath.isEmpty())
            win->services.queueSavePath(path(savePath));
        bool cancel = false;
        win->form.Form_Unload(cancel);
        QCOMPARE(cancel, cancelled);
        // The first message is always the prompt, whatever follows it.
        const auto& prompt = win->services.messages().front();
        QCOMPARE(prompt.text, QString("Do you want to save changes?"));
        QCOMPARE(prompt.title, QString("File Has Changed"));
        QCOMPARE(prompt.buttons, MessageButtons::YesNoCancel);
        QCOMPARE(QFile::exists(path("close.txt")), written);
        // Closing never resets the answers, whichever button is chosen.
        QVERIFY(win->w("opAnswer", 0).value());
    }

    void anEditedTextCountsAsAChange_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("left");
        QTest::newRow("typed, the box still in use") << ""
                                                     << "Brewery with two boilers" << false;
        QTest::newRow("emptied, the box left") << "Brewery with two boilers"
                                               << "" << true;
        QTest::newRow("emptied, the box still in use") << "Brewery with two boilers"
                                                       << "" << false;
    }

    void anEditedTextCountsAsAChange()
    {
        QFETCH(QString, saved);
        QFETCH(QString, typed);
        QFETCH(bool, left);
        Widget& box = win->w("txtAnswer", 1);
        box.setText(saved);
        win->services.queueSavePath(path("plant.txt"));
        QVERIFY(win->form.doSave());
        // Focus comes by keyboard, and the text then changes while the box still has focus.
        box.focus(FocusCause::Keyboard);
        box.setText(typed);
        // Only in this case is the edit ended by moving to another box.
        if (left)
            win->w("txtAnswer", 2).focus(FocusCause::Keyboard);

        win->services.queueAnswer(MessageResult::Cancel);
        bool cancel = false;
        win->form.Form_Unload(cancel);
        QVERIFY(cancel);
        // The edit counts as unsaved even when the box was never left, so the prompt is the only
        // message.
        QCOMPARE(win->services.messages().size(), 1);
        QCOMPARE(win->services.messages().back().text, QString("Do you want to save changes?"));

        win->services.queueAnswer(MessageResult::Cancel);
        QVERIFY(!win->form.doOpen());
        QCOMPARE(win->services.messages().size(), 2);
        // Cancel at Open's prompt stops before the open dialog, and the typed text stays.
        QCOMPARE(win->services.openDialogs(), 0);
        QCOMPARE(box.text(), typed);
    }

    void openWithChangesAndCancelShowsNoDialog()
    {
        win->w("opAnswer", 0).setValue(true);
        win->services.queueAnswer(MessageResult::Cancel);
        QVERIFY(!win->form.doOpen());
        QCOMPARE(win->services.openDialogs(), 0);
        QVERIFY(win->w("opAnswer", 0).value());
    }

    void openWithChangesAndAFailedSaveKeepsTheAnswers()
    {
        writeBytes(path("other.txt"), "SC2_1=True\r\n");
        win->w("opAnswer", 0).setValue(true);
        // No save path is queued, so the save after Yes is cancelled, and Open never shows its own
        // dialog.
        win->services.queueAnswer(MessageResult::Yes); // save first, but the save dialog is cancelled
        win->services.queueOpenPath(path("other.txt"));
        QVERIFY(!win->form.doOpen());
        QCOMPARE(win->services.openDialogs(), 0);
        QVERIFY(win->w("opAnswer", 0).value());
    }

    void newBeginsAFreshAssessmentThroughThePrompt_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("begun");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Cancel keeps everything") << int(MessageResult::Cancel) << false << false;
        QTest::newRow("No discards the answers") << int(MessageResult::No) << true << false;
        QTest::newRow("Yes saves them first") << int(MessageResult::Yes) << true << true;
    }

    void newBeginsAFreshAssessmentThroughThePrompt()
    {
        QFETCH(int, answer);
        QFETCH(bool, begun);
        QFETCH(bool, saved);
        LoadedWindow fresh;
        // The state and caption that a brand-new window has, for comparing after New.
        const QStringList freshState = snapshot(fresh);
        const QString freshCaption = fresh.form.tree().caption();

        win->services.queueSavePath(path("plant.txt"));
        win->w("opAnswer", 0).setValue(true);
        win->w("txtAnswer", 1).setText("Brewery");
        QVERIFY(win->form.doSave());
        // This change comes after the save, so plant.txt holds MS1_1=1 only if Yes saves it.
        win->w("chkAnswer", 0).setValue(true);
        const QStringList changedState = snapshot(*win);
        const QString fileCaption = win->form.tree().caption();

        win->services.queueAnswer(MessageResult(answer));
        // New asks once. Cancel keeps everything, while No or Yes begins afresh with no file in
        // use.
        QCOMPARE(win->form.files().doNew(), begun);
        QCOMPARE(win->services.messages().size(), 1);
        QCOMPARE(win->services.messages().front().text, QString("Do you want to save changes?"));
        QCOMPARE(snapshot(*win), begun ? freshState : changedState);
        QCOMPARE(win->form.tree().caption(), begun ? freshCaption : fileCaption);
        QCOMPARE(win->form.strFilePathName(), begun ? QString() : path("plant.txt"));
        QCOMPARE(win->form.bFileChanged(), !begun);
        QCOMPARE(readBytes(path("plant.txt")).contains("MS1_1=1\r\n"), saved);

        // A new assessment is saved under a name asked for, in the folder of the file left.
        if (begun) {
            win->services.queueSavePath(path("next.txt"));
            win->w("opAnswer", 0).setValue(true);
            QVERIFY(win->form.doSave());
            // The dialog's offered name is the folder of the file that was left.
            QCOMPARE(win->services.offeredNames().back(), dir->path());
            // Saving the new assessment to next.txt left plant.txt as the prompt left it.
            QCOMPARE(readBytes(path("plant.txt")).contains("MS1_1=1\r\n"), saved);
        }
    }

    void newWithoutChangesAsksNothing()
    {
        QVERIFY(win->form.files().doNew());
        // With nothing unsaved, New shows no message.
        QVERIFY(win->services.messages().empty());
        QVERIFY(!win->form.bFileChanged());
    }
};

// Runs under a QCoreApplication: no window system is needed.
QTEST_GUILESS_MAIN(TestFiles)
#include "test_files.moc"
