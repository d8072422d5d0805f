/*
 * Keeps a recovery copy of a window's unsaved answers: every change restarts a delay, and when it
 * runs out the file's bytes are handed to the CopyWriter for this window's slot in the recovery
 * folder. At start the folder is opened without reporting errors and copies left by earlier runs
 * are offered, the first restored becoming this window's slot. When the file is marked unchanged
 * or the window closes the copy is removed. A failed write is shown in the status bar until the
 * next good write clears it.
 */
#include "recovery/Recovery.h"

#include "content/Questionnaire.h"
#include "files/AssessmentFile.h"
#include "files/FileCommands.h"
#include "model/ChangeFlag.h"
#include "recovery/RecoveryFolder.h"
#include "recovery/RecoverySlot.h"
#include "widgets/Services.h"
#include "widgets/WidgetTree.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>

namespace brevant {

namespace {

const QString kOfferTitle = QStringLiteral("Unsaved Answers");
// However busy the user, a change waits no longer than this many delays for its copy.
constexpr int kLongestWaitInDelays = 5;

QString quoted(const QString& path)
{
    return u'"' + QDir::toNativeSeparators(path) + u'"';
}

} // namespace

Recovery::Recovery(WidgetTree& tree, FileCommands& files, ChangeFlag& fileChanged, Services& services)
    : m_tree(tree), m_files(files), m_fileChanged(fileChanged), m_services(services),
      m_writer([this](bool written, const FileError& error) { copyWritten(written, error); })
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { delayRunOut(); });
    m_listener = m_fileChanged.addListener([this](bool changed) { fileChangedSet(changed); });
}

Recovery::~Recovery()
{
    m_fileChanged.removeListener(m_listener);
    // A copy still in its delay is written now, and the writer is waited for so no job outlives
    // the slot or files.
    writePendingNow();
}

QString Recovery::defaultFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // With no writable location the folder is empty.
    return data.isEmpty() ? QString() : data + QStringLiteral("/recovery");
}

void Recovery::start(const QString& folder)
{
    m_folder = folder;
    // A folder that cannot be used is said once a copy is to be written.
    m_opened = RecoveryFolder::open(folder, false, nullptr);
    if (m_opened)
        offerLeftCopies();
    // Set before answersChanged, which does nothing until it is.
    m_running = true;
    // A restored copy is this window's now, and is kept up to date like any change.
    if (m_fileChanged)
        answersChanged();
}

void Recovery::setDelay(std::chrono::milliseconds delay)
{
    m_delay = delay;
}

void Recovery::windowClosed()
{
    m_running = false;
    m_timer.stop();
    // Before the slot is reset, since removeCopy works through it.
    removeCopy();
    m_slot.reset();
}

QString Recovery::copyPath()
{
    // Outcomes not yet told could still set m_hasCopy.
    m_writer.tellDone();
    return m_slot && m_hasCopy ? m_slot->copyPath() : QString();
}

bool Recovery::writePending()
{
    return m_timer.isActive() || m_writer.busy();
}

int Recovery::copiesWritten()
{
    m_writer.tellDone();
    return m_copiesWritten;
}

void Recovery::writePendingNow()
{
    if (m_timer.isActive()) {
        m_timer.stop();
        // Written at once rather than after the delay.
        writeCopy();
    }
    m_writer.wait();
}

void Recovery::removeCopy()
{
    if (!m_slot)
        return;
    // A copy that waits would bring back what is removed; one being written is let finish.
    m_writer.dropWaiting();
    // Waiting first keeps a write in progress from recreating the copy after it is removed.
    m_writer.wait();
    m_slot->remove();
    m_hasCopy = false;
}

void Recovery::textChanged()
{
    answersChanged();
}

void Recovery::fileChangedSet(bool changed)
{
    if (changed) {
        answersChanged();
        return;
    }
    if (!m_running)
        return;
    // Marked unchanged: the timer is stopped and the copy removed.
    m_timer.stop();
    removeCopy();
}

void Recovery::answersChanged()
{
    if (!m_running)
        return;
    // A click costs a reading of the clock; the timer is only armed by the first change that
    // waits, and when it runs out early it waits on for the rest of the delay.
    m_sinceChange.start();
    if (!m_timer.isActive()) {
        m_waiting.start();
        m_timer.start(m_delay);
    }
}

void Recovery::delayRunOut()
{
    const std::chrono::milliseconds sinceChange(m_sinceChange.elapsed());
    const std::chrono::milliseconds waited(m_waiting.elapsed());
    // With a 2000 ms delay, a timeout 2000 ms after the first change and the last change 500 ms
    // ago: rest = min(1500, 10000 - 2000) = 1500. Steady changes push waited to 10000, and the
    // copy is written.
    const auto rest = std::min(m_delay - sinceChange, m_delay * kLongestWaitInDelays - waited);
    if (rest > std::chrono::milliseconds(0))
        m_timer.start(rest);
    else
        writeCopy();
}

void Recovery::offerLeftCopies()
{
    QStringList refused;
    auto left = RecoverySlot::claimLeftCopies(m_opened, &refused);
    if (!refused.isEmpty())
        reportRefused(refused);
    for (auto& slot : left) {
        // Stops at the first copy restored; the rest are not offered in this run.
        if (offer(slot))
            return;
    }
}

void Recovery::reportRefused(const QStringList& refused)
{
    const QString text =
        QStringLiteral("The recovery folder %1 holds files that Steam System Brevant did not write. They are "
                       "left as they are, and any unsaved answers that go with them are not offered:\n\n%2")
            .arg(quoted(m_opened->path()), refused.join(u'\n'));
    m_services.messageBox(text, QString::fromLatin1(kAppTitle), MessageButtons::Ok);
}

bool Recovery::offer(std::unique_ptr<RecoverySlot>& slot)
{
    FileError error;
    const auto bytes = slot->readCopy(&error);
    if (!bytes) {
        // An unreadable copy is set aside and the next one tried.
        setAside(*slot, error);
        return false;
    }
    const QString text = assessment_file::decode(*bytes);
    // Decoded text with no first line holds nothing to restore.
    if (assessment_file::LineView first; !assessment_file::LineReader(text).next(first)) {
        setAside(*slot, {slot->copyPath(), 0, QStringLiteral("holds no answers")});
        return false;
    }

    const QString filePath = slot->filePath();
    const QString question =
        QStringLiteral("Steam System Brevant did not close normally. The answers to %1 were changed "
                       "on %2 and not saved.\n\nDo you want to restore them?")
            .arg(filePath.isEmpty() ? QStringLiteral("a new assessment") : quoted(filePath),
                 m_services.locale().toString(slot->lastWritten(), QLocale::ShortFormat));
    // Yes restores and takes over the slot, which already holds a copy; No deletes the copy.
    switch (m_services.messageBox(question, kOfferTitle, MessageButtons::YesNo)) {
    case MessageResult::Yes:
        if (!m_files.restoreUnsaved(*bytes, slot->copyPath(), filePath, &error)) {
            setAside(*slot, error);
            return false;
        }
        m_slot = std::move(slot);
        m_hasCopy = true;
        return true;
    case MessageResult::No:
        slot->remove();
        return false;
    default:
        // Neither: it is offered again at the next start.
        return false;
    }
}

void Recovery::setAside(RecoverySlot& slot, const FileError& error)
{
    QString text =
        QStringLiteral("Unsaved answers from an earlier run cannot be restored. %1").arg(error.message());
    const QString aside = slot.setAside();
    // An empty path means the copy was not kept, and the message says nothing of it.
    if (!aside.isEmpty())
        text += QStringLiteral("\n\nThe copy has been kept as %1.").arg(quoted(aside));
    m_services.messageBox(text, QString::fromLatin1(kAppTitle), MessageButtons::Ok);
}

void Recovery::writeCopy()
{
    FileError error;
    // A folder that failed at start is tried again here, this time with its error recorded.
    if (!m_slot && !m_opened)
        m_opened = RecoveryFolder::open(m_folder, true, &error);
    // A slot is claimed once per window and reused for every later copy.
    if (!m_slot && m_opened)
        m_slot = RecoverySlot::claimNew(m_opened, &error);
    if (!m_slot) {
        cannotWrite(error);
        return;
    }
    // Synced to the disk on the writer's thread.
    m_writer.write(*m_slot, m_files.fileBytes(), m_files.strFilePathName());
}

void Recovery::copyWritten(bool written, const FileError& error)
{
    if (!written) {
        cannotWrite(error);
        return;
    }
    m_hasCopy = true;
    ++m_copiesWritten;
    // Clears the status only while it still shows this message, so other text is not erased.
    if (!m_status.isEmpty() && m_tree.statusText() == m_status)
        m_tree.setStatusText(QString());
    m_status.clear();
}

void Recovery::cannotWrite(const FileError& error)
{
    // Said once, in the status bar: the user goes on working and can still save.
    const QString why = error.path.isEmpty() ? error.reason : quoted(error.path) + u' ' + error.reason;
    // Kept so copyWritten can tell whether the status bar still shows it.
    m_status = QStringLiteral("Unsaved answers cannot be kept safe: %1. Save your work to keep it.").arg(why);
    m_tree.setStatusText(m_status);
}

} // namespace brevant
