// Assessment files: the format, Open, Save, Save As, failures, and the unsaved-changes prompt.
#include "files/AssessmentFile.h"
#include "support/FileBytes.h"
#include "support/LoadedWindow.h"
#include "support/SpecialFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace brevant;

namespace {

const QStringList kResetOptions = {"SC1_2", "SC2_3", "BM1_1", "BM2_3", "MS2_2", "IN1_3", "IN2_1",
                                   "WT2_1", "WT1_3", "WT3_3", "WH1_2", "GB2_3", "GB3_1", "CR1_4",
                                   "PR1_1", "DS1_1", "GB1_2", "FS1_1", "LK1_1", "BE1_2", "BE3_2"};

} // namespace

class TestFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<LoadedWindow> win;

    QString path(const QString& name) { return dir->filePath(name); }

private slots:
    void init()
    {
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

        QVERIFY(bytes.endsWith("dCompDate=\r\n"));
        QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(lines.takeLast(), QByteArray());
        QCOMPARE(lines.size(), 111);
        QStringList selected;
        int position = 0;
        for (const QByteArray& line : lines) {
            QVERIFY(line.endsWith('\r'));
            const QString text = QString::fromUtf8(line.chopped(1));
            QCOMPARE(text.section('=', 0, 0), win->form.colAnswers().item(++position)->Name);
            const QString value = text.section('=', 1);
            const WidgetKind kind = win->form.colAnswers().item(position)->Control()->kind();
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
        QCOMPARE(other.w("txtAnswer", 1).text(),
                 QString("Pulp and paper, SIC 2621\nTwo shifts\nwith = signs"));
        win->w("txtAnswer", 1).setText(other.w("txtAnswer", 1).text());
        QCOMPARE(snapshot(other), snapshot(*win));
        QVERIFY(!other.form.bFileChanged());
        QCOMPARE(other.form.strFilePathName(), path("round.txt"));
        QCOMPARE(other.form.tree().caption(), QString("Steam System Brevant - round.txt"));
    }

    void readingAppliesAnySubsetInAnyCase()
    {
        writeBytes(path("some.txt"),
                   "sc1_1=true\r\n\r\nMS1_3=1\r\nbd3_1=450\r\nSC1_1=False\r\nSC1_2=True\r\n");
        win->w("chkAnswer", 0).setValue(true); // reset by Open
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
        QCOMPARE(int(win->services.messages().size()), 1); // the prompt alone
    }

    void olderFilesInWindows1252AreRead()
    {
        writeBytes(path("old.txt"), "BD1_1=Caf\xe9 \x93steam\x94 \x80\r\n");
        QVERIFY(win->form.readFromFile(path("old.txt")));
        QCOMPARE(win->w("txtAnswer", 1).text(), QString::fromUtf8("Café “steam” €"));
        // Written back as UTF-8.
        QVERIFY(win->form.writeToFile(path("new.txt")));
        QVERIFY(readBytes(path("new.txt"))
                    .contains("BD1_1=Caf\xc3\xa9 \xe2\x80\x9csteam\xe2\x80\x9d \xe2\x82\xac\r\n"));
    }

    void lineBreaksInsideAValueStayInsideItsLine()
    {
        using assessment_file::Record;
        QCOMPARE(assessment_file::encode({Record{"BD1_1", "a\r\nb\rc\nd"}}),
                 QByteArray("BD1_1=a\nb\nc\nd\r\n"));
        const auto lines = assessment_file::splitLines("A=1\r\nB=x\ny\r\rC=2\rD");
        QCOMPARE(int(lines.size()), 4);
        QCOMPARE(lines[1].text, QString("B=x\ny"));
        QCOMPARE(lines[2].number, 4); // the empty line is skipped but counted
        QCOMPARE(lines[3].text, QString("D"));
        QCOMPARE(assessment_file::parseLine("k=a=b").value, QString("a=b"));
        QCOMPARE(assessment_file::parseLine("novalue").key, QString("novalue"));
    }

    void filesWithoutCarriageReturnsEndTheirLinesAtLf_data()
    {
        QTest::addColumn<QByteArray>("crlf");
        QTest::newRow("fixture") << readBytes(BREVANT_TEST_DATA "/best.txt");
        QTest::newRow("some answers, a typed text")
            << QByteArray("SC1_1=True\r\nMS1_1=1\r\nBD3_1=Pulp = paper\r\ndCompDate=2026-12-13\r\n");
    }

    void filesWithoutCarriageReturnsEndTheirLinesAtLf()
    {
        QFETCH(QByteArray, crlf);
        writeBytes(path("crlf.txt"), crlf);
        writeBytes(path("lf.txt"), QByteArray(crlf).replace("\r\n", "\n"));
        win->services.queueOpenPath(path("crlf.txt"));
        QVERIFY(win->form.doOpen());
        LoadedWindow other;
        other.services.queueOpenPath(path("lf.txt"));
        QVERIFY(other.form.doOpen());
        QCOMPARE(snapshot(other), snapshot(*win));
        QVERIFY(other.caption("lblTotalScore") != "0");
    }

    void lineEnds()
    {
        // With a CR anywhere, CR LF and CR end lines and a lone LF stays in its line.
        auto lines = assessment_file::splitLines("A=1\nB=2\r\nC=3");
        QCOMPARE(int(lines.size()), 2);
        QCOMPARE(lines[0].text, QString("A=1\nB=2"));
        // Without one, LF ends lines; empty lines are skipped but counted.
        lines = assessment_file::splitLines("A=1\n\nB=2\nC=3\n");
        QCOMPARE(int(lines.size()), 3);
        QCOMPARE(lines[1].text, QString("B=2"));
        QCOMPARE(lines[1].number, 3);
    }

    // An option a file selects and a later line clears leaves its question with no option
    // selected: Open must score that as a save and a reopen of the same answers do.
    void openAndSaveAndReopenScoreAlike_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("sc1");
        QTest::addColumn<QString>("total");
        QTest::newRow("selected then cleared") << QByteArray("SC1_1=True\r\nSC1_1=False\r\n") << true << "0"
                                               << "0";
        QTest::newRow("cleared, others kept")
            << QByteArray("SC1_1=True\r\nSC2_1=True\r\nSC1_1=False\r\nMS1_1=1\r\n") << true << "0"
            << "20";
        QTest::newRow("cleared, then a failing line")
            << QByteArray("SC1_1=True\r\nSC1_1=False\r\nXX9_9=True\r\n") << false << "0"
            << "0";
        QTest::newRow("cleared, then selected again")
            << QByteArray("SC1_1=True\r\nSC1_1=False\r\nSC1_1=True\r\n") << true << "10"
            << "10";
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

        win->w("opAnswer", 0).setValue(true);
        win->services.queueAnswer(MessageResult::No);
        win->services.queueOpenPath(made.path);
        QVERIFY(!win->form.doOpen());
        // One full stop, also after a reason in Windows's words, which has its own.
        QString sentence =
            QStringLiteral("The file \"%1\" %2").arg(QDir::toNativeSeparators(made.path), reason);
        if (!sentence.endsWith(u'.'))
            sentence += u'.';
        QCOMPARE(win->services.messages().back().text, sentence);
        QVERIFY(win->w("opAnswer", 0).value()); // nothing was reset
        QVERIFY(win->form.strFilePathName().isEmpty());
    }

    void aFileAtTheLimitIsRead()
    {
        QByteArray bytes = "SC1_1=True\r\nBD1_1=";
        bytes += QByteArray(assessment_file::kMaxFileSize - bytes.size() - 2, 'x') + "\r\n";
        QCOMPARE(bytes.size(), assessment_file::kMaxFileSize);
        writeBytes(path("big.txt"), bytes);
        QVERIFY(win->form.readFromFile(path("big.txt")));
        QCOMPARE(win->cell("SC1"), QString("10"));
    }

    void saveAfterOpenUsesTheOpenedFile()
    {
        writeBytes(path("plant.txt"), "SC1_1=True\r\n");
        win->services.queueOpenPath(path("plant.txt"));
        QVERIFY(win->form.doOpen());
        win->w("opAnswer", 2).setValue(true);
        QVERIFY(win->form.doSave());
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
        writeBytes(path("a\\b.txt"), "SC1_1=True\r\n");
        win->services.queueOpenPath(path("a\\b.txt"));
        QVERIFY(win->form.doOpen());
        QCOMPARE(win->form.tree().caption(), QString("Steam System Brevant - b.txt"));
    }

    void failedOpenOfABadLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown key") << QByteArray("SC1_1=True\r\nMS1_1=1\r\nXX9_9=True\r\nSC2_1=True\r\n")
                                     << "Line 3 of \"%1\" names no answer of this questionnaire.";
        QTest::newRow("bad option value") << QByteArray("SC1_1=True\r\nMS1_1=1\r\nSC2_1=maybe\r\n")
                                          << "Line 3 of \"%1\" holds a value that its answer cannot take.";
        QTest::newRow("bad check value") << QByteArray("SC1_1=True\r\nMS1_1=1\r\nMS1_2=True\r\n")
                                         << "Line 3 of \"%1\" holds a value that its answer cannot take.";
        // Keys and values are ASCII: letters that only fold to ASCII (long s, Kelvin sign) match nothing.
        QTest::newRow("long s in a key") << QByteArray("SC1_1=True\r\nMS1_1=1\r\n\xc5\xbf"
                                                       "c2_1=True\r\n")
                                         << "Line 3 of \"%1\" names no answer of this questionnaire.";
        QTest::newRow("Kelvin sign in a key") << QByteArray("SC1_1=True\r\nMS1_1=1\r\nL\xe2\x84\xaa"
                                                            "1_4=True\r\n")
                                              << "Line 3 of \"%1\" names no answer of this questionnaire.";
        QTest::newRow("long s in a value") << QByteArray("SC1_1=True\r\nMS1_1=1\r\nSC2_1=fal\xc5\xbf"
                                                         "e\r\n")
                                           << "Line 3 of \"%1\" holds a value that its answer cannot take.";
    }

    void failedOpenOfABadLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        writeBytes(path("bad.txt"), bytes);
        win->services.queueOpenPath(path("bad.txt"));
        QVERIFY(!win->form.doOpen());
        QVERIFY(win->w("opAnswer", 0).value()); // the first two lines stay applied
        QVERIFY(win->w("chkAnswer", 0).value());
        QVERIFY(!win->w("opAnswer", 2).value());
        QCOMPARE(win->form.tree().caption(), QString("Steam System Brevant"));
        QVERIFY(win->form.strFilePathName().isEmpty());
        QVERIFY(win->form.bFileChanged());
        QCOMPARE(int(win->services.messages().size()), 1);
        QCOMPARE(win->services.messages().back().text,
                 message.arg(QDir::toNativeSeparators(path("bad.txt"))));
    }

    void openOfAFileThatCannotBeReadResetsNothing()
    {
        win->w("opAnswer", 0).setValue(true);
        win->services.queueAnswer(MessageResult::No);
        win->services.queueOpenPath(path("missing.txt"));
        QVERIFY(!win->form.doOpen());
        QVERIFY(win->w("opAnswer", 0).value());
        QVERIFY(win->services.messages().back().text.startsWith(
            QStringLiteral("The file \"%1\" cannot be opened")
                .arg(QDir::toNativeSeparators(path("missing.txt")))));
    }

    void saveIntoAFolderThatCannotBeWrittenKeepsTheOldState()
    {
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
        QCOMPARE(readBytes(path("notadir")), QByteArray("a file, not a folder"));

        // Save keeps the name it took from the dialog, as the next Save will want it.
        win->services.queueSavePath(path("notadir/plant.txt"));
        QVERIFY(!win->form.doSave());
        QCOMPARE(win->form.strFilePathName(), path("notadir/plant.txt"));
    }

    void aDiskThatFillsDuringTheWriteLeavesTheOldFileWhole()
    {
#ifdef Q_OS_UNIX
        const QByteArray old(300, 'x');
        writeBytes(path("full.txt"), old);
        win->w("txtAnswer", 1).setText(QString(4000, 'a'));
        win->w("txtAnswer", 1).leave();
        // A file size limit makes the write fail part-way, as a full disk would.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = 2048;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        win->services.queueSavePath(path("full.txt"));
        const bool saved_ok = win->form.doSaveAs();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);

        QVERIFY(!saved_ok);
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
        QCOMPARE(holder.readAll(), old);
        // No temporary file is left beside it.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"held.txt"});
    }

    void aCancelledDialogChangesNothing()
    {
        win->w("opAnswer", 0).setValue(true);
        QVERIFY(!win->form.doSave());
        QVERIFY(!win->form.doSaveAs());
        QVERIFY(win->form.strFilePathName().isEmpty());
        win->services.queueAnswer(MessageResult::No);
        QVERIFY(!win->form.doOpen());
        QVERIFY(win->w("opAnswer", 0).value()); // nothing was reset
        QVERIFY(win->form.bFileChanged());
        QVERIFY(QDir(dir->path()).entryList(QDir::Files).isEmpty());

        // With a file in use, a cancelled Save As keeps it.
        win->services.queueSavePath(path("kept.txt"));
        QVERIFY(win->form.doSave());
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
        const auto& prompt = win->services.messages().front();
        QCOMPARE(prompt.text, QString("Do you want to save changes?"));
        QCOMPARE(prompt.title, QString("File Has Changed"));
        QCOMPARE(prompt.buttons, MessageButtons::YesNoCancel);
        QCOMPARE(QFile::exists(path("close.txt")), written);
        QVERIFY(win->w("opAnswer", 0).value());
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
        win->services.queueAnswer(MessageResult::Yes); // save first, but the save dialog is cancelled
        win->services.queueOpenPath(path("other.txt"));
        QVERIFY(!win->form.doOpen());
        QCOMPARE(win->services.openDialogs(), 0);
        QVERIFY(win->w("opAnswer", 0).value());
    }
};

QTEST_GUILESS_MAIN(TestFiles)
#include "test_files.moc"
