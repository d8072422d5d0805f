#pragma once

#include "recovery/CopyWriter.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>

namespace brevant {

class ChangeFlag;
class FileCommands;
class RecoveryFolder;
class RecoverySlot;
class Services;
class WidgetTree;
struct FileError;

// Keeps a day's work safe from a crash or a power cut. While the assessment is marked changed,
// a recovery copy of what Save would write sits in the user's application data folder, written
// shortly after the last change so that a burst of clicks costs one write; saving, opening or
// closing the window by choice removes it. At start it offers the copies that runs which did
// not end normally left behind. Off until started: the command-line tool never starts it.
class Recovery {
public:
    Recovery(WidgetTree& tree, FileCommands& files, ChangeFlag& fileChanged, Services& services);
    // A window that ends without closing by choice keeps its copy, brought up to date.
    ~Recovery();
    Recovery(const Recovery&) = delete;
    Recovery& operator=(const Recovery&) = delete;

    // The user's recovery folder: "recovery" in the application data folder.
    static QString defaultFolder();

    // Offers each copy left in folder by a window that is gone, newest first, until the user
    // restores one; then keeps this window's copy from now on.
    void start(const QString& folder = defaultFolder());
    // How long after the last change the copy is written.
    void setDelay(std::chrono::milliseconds delay);
    // A text box's text has changed, typed or set: the copy follows it like any change, although
    // the window marks its answers changed only once the box is left.
    void textChanged();
    // The window closes by the user's choice: its copy is no longer needed.
    void windowClosed();

    // The folder the copies are kept in: the one start was given, else the user's.
    QString folder() const { return m_running ? m_folder : defaultFolder(); }
    // The file of this window's copy; empty while it has none.
    QString copyPath();
    // Whether a change waits for its copy, or the copy is being written.
    bool writePending();
    // Writes the copy now if a change waits for it, and returns once it is written.
    void writePendingNow();
    int copiesWritten();

private:
    void fileChangedSet(bool changed);
    // An answer has changed: the copy is written once the changes pause.
    void answersChanged();
    void delayRunOut();
    void offerLeftCopies();
    // Says once which files of the folder are left alone.
    void reportRefused(const QStringList& refused);
    // Asks about one left copy; true when the user restored it.
    bool offer(std::unique_ptr<RecoverySlot>& slot);
    void setAside(RecoverySlot& slot, const FileError& error);
    void writeCopy();
    void copyWritten(bool written, const FileError& error);
    // Removes the copy, once any write of it under way has ended.
    void removeCopy();
    void cannotWrite(const FileError& error);

    WidgetTree& m_tree;
    FileCommands& m_files;
    ChangeFlag& m_fileChanged;
    Services& m_services;
    QString m_folder;
    // The folder once it is open; it stays open while the window runs.
    std::shared_ptr<const RecoveryFolder> m_opened;
    bool m_running = false;
    // This copy's listener to the unsaved-changes flag.
    int m_listener = -1;
    std::unique_ptr<RecoverySlot> m_slot;
    // Whether the slot holds a copy written or restored, and not removed since.
    bool m_hasCopy = false;
    // Writes into m_slot, so it ends before it.
    CopyWriter m_writer;
    QTimer m_timer;
    std::chrono::milliseconds m_delay{1500};
    QElapsedTimer m_sinceChange;
    // Since the first change that waits: a steady stream of changes still gets written.
    QElapsedTimer m_waiting;
    int m_copiesWritten = 0;
    // The status text shown while copies cannot be written, to clear it once they can.
    QString m_status;
};

} // namespace brevant
