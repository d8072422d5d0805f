// Recovery copies of unsaved answers: written after a pause in the changes, removed by a save
// or a closing by choice, offered to the next window when their own window is gone.
#include "files/AssessmentFile.h"
#include "files/FileSystem.h"
#include "recovery/CopyWriter.h"
#include "recovery/RecoveryFolder.h"
#include "recovery/RecoverySlot.h"
#include "support/FileBytes.h"
#include "support/LoadedWindow.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace brevant;
using namespace std::chrono_literals;

namespace {

constexpr auto kDelay = 30ms;

// A window of the desktop program after start-up: the next message box gets answer.
std::unique_ptr<LoadedWindow> startWindow(std::optional<MessageResult> answer = std::nullopt)
{
    auto win = std::make_unique<LoadedWindow>();
    if (answer)
        win->services.queueAnswer(*answer);
    win->form.recovery().setDelay(kDelay);
    win->form.startRecovery();
    return win;
}

// An option, a check box and a typed text: three kinds of answer.
void answerSome(LoadedWindow& win)
{
    win.w("opAnswer", 0).setValue(true);
    win.w("chkAnswer", 8).setValue(true);
    win.w("txtAnswer", 1).setText("Pulp mill = two boilers");
    win.form.txtAnswer_LostFocus(1);
    win.w("opAnswer", 39).setValue(true);
}

// What is planted in the recovery folder, beside or instead of a left copy.
enum class Plant {
    CopyLinkedToAFile,
    PathLinkedToAFile,
    PathLinkedToAnEndlessDevice,
    PathAFifo,
    LockAFifo,
    CopyAFolder,
    PathTooLarge,
    FolderALink,
};

// Each entry of folder whose name matches pattern, with what it is and what it holds.
QStringList contents(const QString& folder, const QString& pattern)
{
    constexpr qint64 kShownBytes = 4096;
    QStringList lines;
    const auto filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo& info : QDir(folder).entryInfoList({pattern}, filters, QDir::Name)) {
        QString line = info.fileName() + u' ';
        if (info.isSymLink())
            line += "link to " + info.symLinkTarget();
        else if (info.isDir())
            line += "folder";
        else if (!info.isFile())
            line += "special";
        else if (info.size() > kShownBytes)
            line += QString::number(info.size()) + " bytes";
        else
            line += QString::fromLatin1(readBytes(info.filePath()).toHex());
        lines << line;
    }
    return lines;
}

#ifdef Q_OS_UNIX
int modeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}
#endif

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_files;

    QString folder() const { return Recovery::defaultFolder(); }
    QStringList entries(const QString& pattern) const
    {
        return QDir(folder()).entryList({pattern}, QDir::Files);
    }
    QString path(const QString& name) const { return m_files->filePath(name); }
    // A copy as a window that is gone leaves it, last written at written.
    void leaveCopy(const QString& id, const QByteArray& bytes, const QString& filePath = {},
                   const QDateTime& written = QDateTime::currentDateTime())
    {
        QVERIFY(QDir().mkpath(folder()));
        const QString copy = folder() + "/answers-" + id + ".txt";
        writeBytes(copy, bytes);
        if (!filePath.isEmpty())
            writeBytes(folder() + "/answers-" + id + ".path", filePath.toUtf8());
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(folder().contains(QLatin1String("qttest")));
    }

    void init()
    {
        // A link first, so that nothing is removed where it leads.
        QFile::remove(folder());
        QDir(folder()).removeRecursively();
        m_files = std::make_unique<QTemporaryDir>();
        QVERIFY(m_files->isValid());
    }

    void cleanupTestCase()
    {
        QFile::remove(folder());
        QDir(folder()).removeRecursively();
    }

    void aBurstOfChangesMakesOneCopyOfWhatSaveWrites()
    {
        auto win = startWindow();
        answerSome(*win);
        QVERIFY(win->form.recovery().writePending());
        QVERIFY(win->form.recovery().copyPath().isEmpty());

        QTRY_VERIFY(!win->form.recovery().copyPath().isEmpty());
        QCOMPARE(win->form.recovery().copiesWritten(), 1);
        const QString copy = win->form.recovery().copyPath();
        const QByteArray copied = readBytes(copy);

        win->services.queueSavePath(path("plant.txt"));
        QVERIFY(win->form.doSave());
        QCOMPARE(copied, readBytes(path("plant.txt")));
        QVERIFY(!QFile::exists(copy));
        QVERIFY(!win->form.recovery().writePending());

        // The next change after the save belongs to the saved file.
        win->w("opAnswer", 13).setValue(true);
        QTRY_COMPARE(win->form.recovery().copiesWritten(), 2);
        QCOMPARE(readBytes(win->form.recovery().copyPath()), win->form.files().fileBytes());
    }

    // Copies go to the disk on a thread of their own: however fast they are asked for, the copy
    // on the disk only ever moves on to a later one, and the last one asked for is kept.
    void copiesOnlyEverMoveOnToALaterOne()
    {
        FileError error;
        const std::shared_ptr<const RecoveryFolder> opened = RecoveryFolder::open(folder(), true, &error);
        QVERIFY(opened);
        const auto slot = RecoverySlot::claimNew(opened, &error);
        QVERIFY(slot);
#ifndef Q_OS_WIN
        int seen = -1;
#endif
        int told = 0;
        bool failed = false;
        bool backwards = false;
        CopyWriter writer([&](bool written, const FileError&) {
            failed = failed || !written;
            ++told;
#ifndef Q_OS_WIN
            // Windows refuses to replace a file that another handle has open, so the copy is
            // only read there once the writer is done.
            const int now = readBytes(slot->copyPath()).toInt();
            backwards = backwards || now < seen;
            seen = now;
#endif
        });
        constexpr int kCopies = 300;
        for (int i = 0; i < kCopies; ++i) {
            writer.write(*slot, QByteArray::number(i), QString());
            if (i % 10 == 0)
                QCoreApplication::processEvents();
        }
        writer.wait();
        QVERIFY(!writer.busy());
        QVERIFY(!failed);
        QVERIFY(!backwards);
        QVERIFY(told > 0 && told <= kCopies);
        QCOMPARE(readBytes(slot->copyPath()), QByteArray::number(kCopies - 1));
    }

    // A save that comes while a copy is on its way to the disk leaves no copy behind: the write
    // under way ends first, and a copy still waiting is dropped.
    void aSaveWhileACopyIsWrittenLeavesNoCopy()
    {
        auto win = startWindow();
        win->w("opAnswer", 0).setValue(true);
        win->services.queueSavePath(path("plant.txt"));
        QVERIFY(win->form.doSave());
        for (int wait = 20; wait <= 45; ++wait) {
            win->w("opAnswer", (wait + 1) % 2).setValue(true);
            QTest::qWait(wait);
            QVERIFY(win->form.doSave());
            QCOMPARE(entries("answers-*.txt"), QStringList());
            QVERIFY(win->form.recovery().copyPath().isEmpty());
            QVERIFY(!win->form.recovery().writePending());
        }
        QTest::qWait(int(2 * kDelay.count()));
        QCOMPARE(entries("answers-*.txt"), QStringList());
        QCOMPARE(readBytes(path("plant.txt")), win->form.files().fileBytes());
    }

    void steadyChangesAreStillWritten()
    {
        auto win = startWindow();
        for (int i = 0; i < 20 && win->form.recovery().copiesWritten() == 0; ++i) {
            win->w("opAnswer", i % 2).setValue(true);
            QTest::qWait(int(kDelay.count() / 2));
        }
        QVERIFY(win->form.recovery().copiesWritten() > 0);
    }

    void textBeingTypedIsKeptBeforeTheBoxIsLeft()
    {
        auto first = startWindow();
        Widget& box = first->w("txtAnswer", 1);
        for (const char* typed : {"B", "Brew", "Brewery with two boilers"})
            box.setText(typed);
        QVERIFY(first->form.recovery().writePending());
        QTRY_COMPARE(first->form.recovery().copiesWritten(), 1);
        QCOMPARE(readBytes(first->form.recovery().copyPath()), first->form.files().fileBytes());
        // The answers count as changed once the box is left, as before.
        QVERIFY(!first->form.bFileChanged());
        first.reset(); // killed while the box still has the focus

        auto second = startWindow(MessageResult::Yes);
        QCOMPARE(second->services.messages().size(), size_t(1));
        QCOMPARE(second->w("txtAnswer", 1).text(), QStringLiteral("Brewery with two boilers"));
        QVERIFY(second->form.bFileChanged());
    }

    void closingKeepsTheCopyOnlyWhileAnswersAreUnsaved_data()
    {
        QTest::addColumn<MessageResult>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("copyKept");
        QTest::newRow("No closes without saving") << MessageResult::No << true << false;
        QTest::newRow("Yes saves and closes") << MessageResult::Yes << true << false;
        QTest::newRow("Cancel stays open") << MessageResult::Cancel << false << true;
    }

    void closingKeepsTheCopyOnlyWhileAnswersAreUnsaved()
    {
        QFETCH(MessageResult, answer);
        QFETCH(bool, closes);
        QFETCH(bool, copyKept);
        auto win = startWindow();
        answerSome(*win);
        QTRY_VERIFY(!win->form.recovery().copyPath().isEmpty());
        const QString copy = win->form.recovery().copyPath();

        win->services.queueAnswer(answer);
        win->services.queueSavePath(path("closed.txt"));
        bool cancel = false;
        win->form.Form_Unload(cancel);
        QCOMPARE(!cancel, closes);
        QCOMPARE(QFile::exists(copy), copyKept);
        win.reset();
        QCOMPARE(entries("answers-*.txt").size(), copyKept ? 1 : 0);
        QCOMPARE(entries("answers-*.lock").size(), 0);
    }

    void theNextWindowRestoresALeftCopy_data()
    {
        QTest::addColumn<QByteArray>("savedAs"); // empty: a new assessment
        QTest::addColumn<bool>("waited");
        QTest::addColumn<bool>("overLimit");
        QTest::newRow("a new assessment, written after the pause") << QByteArray() << true << false;
        QTest::newRow("a saved file, written as the window ends")
            << QByteArray("boiler.txt") << false << false;
        // More than Save would write: the answers are kept all the same, for the user to shorten.
        QTest::newRow("text beyond a file's limit") << QByteArray() << true << true;
#ifdef Q_OS_UNIX
        QTest::newRow("a saved file whose name is not UTF-8") << QByteArray("lat\xe9.txt") << false << false;
#endif
    }

    void theNextWindowRestoresALeftCopy()
    {
        QFETCH(QByteArray, savedAs);
        QFETCH(bool, waited);
        QFETCH(bool, overLimit);
        const bool saved = !savedAs.isEmpty();
        const QString savedPath = path(file_system::fromLocalBytes(savedAs));
        auto first = startWindow();
        if (saved) {
            first->services.queueSavePath(savedPath);
            QVERIFY(first->form.doSave());
        }
        answerSome(*first);
        if (overLimit)
            first->w("txtAnswer", 2).setText(QString(int(assessment_file::kMaxFileSize), u'x'));
        if (waited)
            QTRY_VERIFY(!first->form.recovery().writePending());
        const QStringList before = snapshot(*first);
        const QByteArray unsaved = first->form.files().fileBytes();
        const QString caption = first->form.tree().caption();
        first.reset(); // ends without unloading, as a crash would

        auto second = startWindow(MessageResult::Yes);
        QCOMPARE(second->services.messages().size(), size_t(1));
        const auto& offer = second->services.messages().front();
        QCOMPARE(offer.buttons, MessageButtons::YesNo);
        QVERIFY2(offer.text.contains(saved ? '"' + QDir::toNativeSeparators(savedPath) + '"'
                                           : QStringLiteral("a new assessment")),
                 qPrintable(offer.text));
        QCOMPARE(snapshot(*second), before);
        QCOMPARE(second->form.tree().caption(), caption);
        QCOMPARE(second->form.strFilePathName(), saved ? savedPath : QString());
        QVERIFY(second->form.bFileChanged());

        // The restored answers are the second window's unsaved work now: kept, and its own.
        QTRY_COMPARE(readBytes(second->form.recovery().copyPath()), unsaved);
        auto third = startWindow(MessageResult::Yes);
        QVERIFY(third->services.messages().empty());
        QVERIFY(!third->form.bFileChanged());

        // Closing asks to save them, as for any unsaved change.
        second->services.queueAnswer(MessageResult::No);
        bool cancel = false;
        second->form.Form_Unload(cancel);
        QCOMPARE(second->services.messages().back().title, QStringLiteral("File Has Changed"));
        QVERIFY(entries("answers-*").isEmpty());
    }

    void noRemovesTheLeftCopy()
    {
        auto first = startWindow();
        answerSome(*first);
        first.reset();

        auto second = startWindow(MessageResult::No);
        QCOMPARE(second->services.messages().size(), size_t(1));
        QVERIFY(!second->form.bFileChanged());
        QCOMPARE(snapshot(*second), snapshot(*std::make_unique<LoadedWindow>()));
        QVERIFY(entries("answers-*.txt").isEmpty());
        second.reset();
        QVERIFY(startWindow(MessageResult::Yes)->services.messages().empty());
    }

    void eachLeftCopyIsOfferedNewestFirstUntilOneIsRestored()
    {
        const QDateTime now = QDateTime::currentDateTime();
        leaveCopy("01", "SC1_1=True\r\n", path("oldest.txt"), now.addSecs(-300));
        leaveCopy("02", "SC2_1=True\r\n", path("middle.txt"), now.addSecs(-200));
        leaveCopy("03", "BM1_2=True\r\n", path("newest.txt"), now.addSecs(-100));

        auto win = std::make_unique<LoadedWindow>();
        win->services.queueAnswer(MessageResult::No);
        win->services.queueAnswer(MessageResult::Yes);
        win->form.startRecovery();
        const auto& offers = win->services.messages();
        QCOMPARE(offers.size(), size_t(2));
        QVERIFY(offers[0].text.contains("newest.txt"));
        QVERIFY(offers[1].text.contains("middle.txt"));
        QCOMPARE(win->form.strFilePathName(), path("middle.txt"));
        QVERIFY(win->w("opAnswer", 2).value());
        QVERIFY(!QFile::exists(folder() + "/answers-03.txt"));

        // The oldest waits for the next start.
        QVERIFY(QFile::exists(folder() + "/answers-01.txt"));
        auto next = startWindow(MessageResult::Yes);
        QCOMPARE(next->services.messages().size(), size_t(1));
        QCOMPARE(next->form.strFilePathName(), path("oldest.txt"));
    }

    void aRunningWindowsCopyIsNotOffered()
    {
        auto first = startWindow();
        answerSome(*first);
        QTRY_VERIFY(!first->form.recovery().copyPath().isEmpty());
        // A lock is given up only by a window that is gone, however old it is.
        const QString lock = entries("answers-*.lock").value(0);
        QVERIFY(!lock.isEmpty());
        QFile lockFile(QDir(folder()).filePath(lock));
#ifdef Q_OS_WIN
        // There the window holds its lock open for itself: no one can write it, nor age it.
        QVERIFY(!lockFile.open(QIODevice::ReadWrite));
#else
        QVERIFY(lockFile.open(QIODevice::ReadWrite));
        QVERIFY(lockFile.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                     QFileDevice::FileModificationTime));
        lockFile.close();
#endif

        auto second = startWindow(MessageResult::Yes);
        QVERIFY(second->services.messages().empty());
        QVERIFY(!second->form.bFileChanged());
        QVERIFY(QFile::exists(first->form.recovery().copyPath()));
    }

    void aLockLeftByAGoneProcessIsTakenOver()
    {
        // A process that has ended leaves its pid behind, as a killed window would.
        QProcess gone;
        gone.start(QCoreApplication::applicationFilePath(), {"-functions"});
        QVERIFY(gone.waitForStarted());
        const qint64 pid = gone.processId();
        QVERIFY(gone.waitForFinished());
        leaveCopy("0abc", "SC1_1=True\r\n");
        // This machine's name as a lock names it (on Windows not the host name, but COMPUTERNAME).
        QString host;
        {
            QLockFile mine(path("mine.lock"));
            qint64 myPid = 0;
            QString myName;
            QVERIFY(mine.tryLock(0) && mine.getLockInfo(&myPid, &host, &myName));
        }
        writeBytes(folder() + "/answers-0abc.lock",
                   QByteArray::number(pid) + "\ntest_recovery\n" + host.toUtf8() + "\n");
        // A write that the end cut short.
        writeBytes(folder() + "/answers-0abc.txt.Zq81xW", "SC1_1=Tr");

        auto win = startWindow(MessageResult::Yes);
        QCOMPARE(win->services.messages().size(), size_t(1));
        QVERIFY(win->w("opAnswer", 0).value());
        QCOMPARE(win->caption("lblTotalScore"), QStringLiteral("10"));
        QVERIFY(!QFile::exists(folder() + "/answers-0abc.txt.Zq81xW"));
    }

    void anUnreadableCopyIsSetAsideOnce_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << QByteArray() << false << "holds no answers";
        QTest::newRow("a key of no answer, after a good line")
            << QByteArray("SC1_1=True\r\nXX9_1=True\r\n") << true << "Line 2";
        QTest::newRow("a value its answer cannot take") << QByteArray("SC1_1=maybe\r\n") << true << "Line 1";
    }

    void anUnreadableCopyIsSetAsideOnce()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, asked);
        QFETCH(QString, reason);
        leaveCopy("0def", bytes, path("kiln.txt"));

        auto win = startWindow(MessageResult::Yes);
        const auto& messages = win->services.messages();
        QCOMPARE(messages.size(), size_t(asked ? 2 : 1));
        QCOMPARE(messages.back().buttons, MessageButtons::Ok);
        QVERIFY2(messages.back().text.contains(reason), qPrintable(messages.back().text));
        QVERIFY2(messages.back().text.contains("unreadable-0def.txt"), qPrintable(messages.back().text));
        QCOMPARE(readBytes(folder() + "/unreadable-0def.txt"), bytes);
        QVERIFY(entries("answers-*").isEmpty());

        // The window starts as if there had been no copy.
        QVERIFY(!win->form.bFileChanged());
        QVERIFY(win->form.strFilePathName().isEmpty());
        QCOMPARE(snapshot(*win), snapshot(*std::make_unique<LoadedWindow>()));
        QVERIFY(startWindow(MessageResult::Yes)->services.messages().empty());
    }

    void anUnwritableFolderIsSaidOnceInTheStatus()
    {
        // A file where the folder should be: no folder can be made there, even by root.
        QVERIFY(QDir().mkpath(QFileInfo(folder()).path()));
        writeBytes(folder(), "in the way");
        auto win = startWindow();
        QVERIFY(win->form.tree().statusText().isEmpty());
        answerSome(*win);
        QTRY_VERIFY(!win->form.recovery().writePending());
        const QString status = win->form.tree().statusText();
        QVERIFY2(status.contains("cannot be kept safe"), qPrintable(status));
        QVERIFY2(status.contains(QDir::toNativeSeparators(folder())), qPrintable(status));

        // Work goes on without a message box, as in a window that keeps no copies.
        win->w("opAnswer", 13).setValue(true);
        QTRY_VERIFY(!win->form.recovery().writePending());
        QVERIFY(win->services.messages().empty());
        LoadedWindow plain;
        answerSome(plain);
        plain.w("opAnswer", 13).setValue(true);
        QCOMPARE(snapshot(*win), snapshot(plain));

        // Once the folder can be written, the copy is made and the status cleared.
        QVERIFY(QFile::remove(folder()));
        win->w("opAnswer", 1).setValue(true);
        QTRY_VERIFY(!win->form.recovery().copyPath().isEmpty());
        QVERIFY(win->form.tree().statusText().isEmpty());
    }

    void theFolderAndItsFilesAreTheUsersAlone_data()
    {
        QTest::addColumn<bool>("earlier");
        QTest::newRow("a folder made now, with its parent") << false;
        QTest::newRow("an earlier run's folder, open to all") << true;
    }

    void theFolderAndItsFilesAreTheUsersAlone()
    {
#ifndef Q_OS_UNIX
        QSKIP("permission bits are Unix's; elsewhere the folder's own permissions pass to its files");
#else
        QFETCH(bool, earlier);
        const QString parent = QFileInfo(folder()).path();
        QVERIFY(QDir(parent).removeRecursively());
        if (earlier) {
            QVERIFY(QDir().mkpath(folder()));
            QVERIFY(::chmod(QFile::encodeName(folder()).constData(), 0755) == 0);
        }
        // With no mask at all, what a file is made with is what it keeps.
        const mode_t mask = ::umask(0);
        const auto restoreMask = qScopeGuard([mask] { ::umask(mask); });
        auto win = startWindow();
        win->services.queueSavePath(path("plant.txt"));
        QVERIFY(win->form.doSave());
        answerSome(*win);
        QTRY_VERIFY(!win->form.recovery().copyPath().isEmpty());

        QCOMPARE(modeOf(folder()), 0700);
        if (!earlier)
            QCOMPARE(modeOf(parent), 0700);
        const QStringList names = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(names.size(), 3); // the copy, its path and the lock
        for (const QString& name : names)
            QVERIFY2(modeOf(folder() + u'/' + name) == 0600, qPrintable(name));
#endif
    }

    void whatThisProgramDidNotWriteIsLeftAlone_data()
    {
        QTest::addColumn<Plant>("plant");
        // The entry reported, and what it is said to be; none when the folder itself is a link.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("what");
        QTest::newRow("a copy linked to another file") << Plant::CopyLinkedToAFile << "answers-0bad.txt"
                                                       << "a link";
        QTest::newRow("a path linked to another file") << Plant::PathLinkedToAFile << "answers-0bad.path"
                                                       << "a link";
        QTest::newRow("a path linked to an endless device")
            << Plant::PathLinkedToAnEndlessDevice << "answers-0bad.path"
            << "a link";
        QTest::newRow("a FIFO for a path") << Plant::PathAFifo << "answers-0bad.path"
                                           << "a FIFO";
        QTest::newRow("a FIFO for a lock") << Plant::LockAFifo << "answers-0bad.lock"
                                           << "a FIFO";
        QTest::newRow("a folder with a copy's name") << Plant::CopyAFolder << "answers-0bad.txt"
                                                     << "a folder";
        QTest::newRow("a path too large to be one") << Plant::PathTooLarge << "answers-0bad.path"
                                                    << "too large";
        QTest::newRow("the folder itself a link") << Plant::FolderALink << QString() << QString();
    }

    void whatThisProgramDidNotWriteIsLeftAlone()
    {
        QFETCH(Plant, plant);
        QFETCH(QString, entry);
        QFETCH(QString, what);
        // A file of the user's that a link leads to: answers, to be mistaken for a copy.
        const QString victim = path("victim.txt");
        const QByteArray victimBytes = "SC1_1=True\r\n";
        writeBytes(victim, victimBytes);
        QString real = folder();
        special_files::Made made;
        if (plant == Plant::FolderALink) {
            real = path("elsewhere");
            QVERIFY(QDir().mkpath(real));
            QVERIFY(QDir().mkpath(QFileInfo(folder()).path()));
            made = special_files::linkTo(real, folder());
        }
        QVERIFY(QDir().mkpath(real));
        // A copy left by a window that is gone: its answers, its path and its lock.
        const QString copy = real + "/answers-0bad.txt";
        const QString filePath = real + "/answers-0bad.path";
        writeBytes(copy, "SC2_1=True\r\n");
        writeBytes(filePath, path("kiln.txt").toUtf8());
        switch (plant) {
        case Plant::CopyLinkedToAFile:
            QVERIFY(QFile::remove(copy));
            made = special_files::linkTo(victim, copy);
            break;
        case Plant::PathLinkedToAFile:
            QVERIFY(QFile::remove(filePath));
            made = special_files::linkTo(victim, filePath);
            break;
        case Plant::PathLinkedToAnEndlessDevice:
            QVERIFY(QFile::remove(filePath));
            made = special_files::linkTo("/dev/zero", filePath);
            break;
        case Plant::PathAFifo:
            QVERIFY(QFile::remove(filePath));
            made = special_files::fifo(filePath);
            break;
        case Plant::LockAFifo:
            made = special_files::fifo(real + "/answers-0bad.lock");
            break;
        case Plant::CopyAFolder:
            QVERIFY(QFile::remove(copy));
            QVERIFY(QDir().mkdir(copy));
            break;
        case Plant::PathTooLarge:
            made = special_files::sparse(filePath, qint64(1024) * 1024);
            break;
        case Plant::FolderALink:
            break;
        }
        if (!made.ok())
            QSKIP(qPrintable(made.cannot));
        // All of the other folder, or the left copy's files beside this window's own.
        const QString pattern = entry.isEmpty() ? QStringLiteral("*") : QStringLiteral("answers-0bad*");
        const QStringList before = contents(real, pattern);

        auto win = startWindow(MessageResult::Yes);
        const auto& messages = win->services.messages();
        QCOMPARE(messages.size(), size_t(entry.isEmpty() ? 0 : 1));
        if (!entry.isEmpty()) {
            QCOMPARE(messages.front().buttons, MessageButtons::Ok);
            QVERIFY2(messages.front().text.contains(entry + ": " + what), qPrintable(messages.front().text));
        }
        QVERIFY(!win->form.bFileChanged());

        // The window keeps its own copy, or says in the status bar that it cannot; nothing
        // planted changes, nor what a link leads to, and nothing is said twice.
        answerSome(*win);
        QTRY_VERIFY(!win->form.recovery().writePending());
        win->w("opAnswer", 13).setValue(true);
        QTRY_VERIFY(!win->form.recovery().writePending());
        if (entry.isEmpty()) {
            QVERIFY(win->form.recovery().copyPath().isEmpty());
            const QString status = win->form.tree().statusText();
            QVERIFY2(status.contains("is a link"), qPrintable(status));
        } else {
            QCOMPARE(readBytes(win->form.recovery().copyPath()), win->form.files().fileBytes());
        }
        QCOMPARE(messages.size(), size_t(entry.isEmpty() ? 0 : 1));
        QCOMPARE(contents(real, pattern), before);
        QCOMPARE(readBytes(victim), victimBytes);
    }

    void aLockThatNamesNoOwnerIsTakenOverOnceNoWindowHoldsIt_data()
    {
        QTest::addColumn<QByteArray>("lock");
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("offered");
        QTest::newRow("empty") << QByteArray() << false << 3600 << false << true;
        QTest::newRow("no process number")
            << QByteArray("brevant\nplant-pc\n") << false << 3600 << false << true;
#ifdef Q_OS_UNIX
        QTest::newRow("unreadable") << QByteArray() << true << 3600 << false << true;
        // A window that has just made its lock and not yet written its name into it.
        QTest::newRow("empty and new") << QByteArray() << false << 0 << false << false;
        QTest::newRow("empty, held by a running window") << QByteArray() << false << 3600 << true << false;
#endif
    }

    void aLockThatNamesNoOwnerIsTakenOverOnceNoWindowHoldsIt()
    {
        QFETCH(QByteArray, lock);
        QFETCH(bool, unreadable);
        QFETCH(int, ageSeconds);
        QFETCH(bool, held);
        QFETCH(bool, offered);
        leaveCopy("0f00", "SC1_1=True\r\n");
        const QString lockPath = folder() + "/answers-0f00.lock";
        QLockFile holder(lockPath);
        if (held)
            QVERIFY(holder.tryLock(0));
        writeBytes(lockPath, lock);
        {
            QFile file(lockPath);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                     QFileDevice::FileModificationTime));
        }
        if (unreadable)
            QVERIFY(QFile::setPermissions(lockPath, {}));

        auto win = startWindow(MessageResult::Yes);
        QCOMPARE(win->services.messages().size(), size_t(offered ? 1 : 0));
        QCOMPARE(win->w("opAnswer", 0).value(), offered);
        QCOMPARE(win->form.bFileChanged(), offered);
        if (!offered)
            QCOMPARE(readBytes(lockPath), lock);
    }

    void aWindowNotStartedKeepsNoCopyAndOffersNone()
    {
        auto left = startWindow();
        answerSome(*left);
        left.reset();

        LoadedWindow headless; // as the command-line tool runs it
        answerSome(headless);
        QTest::qWait(int(kDelay.count()) * 3);
        QVERIFY(headless.services.messages().empty());
        QCOMPARE(entries("answers-*.txt").size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestRecovery)
#include "test_recovery.moc"
