#pragma once

#include "files/FileError.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QThread;

namespace brevant {

class RecoverySlot;

// Writes a window's recovery copies on a thread of its own, so that a disk slow to take them
// (every copy is synced before it replaces the last) never holds the window up. One copy is
// written at a time, in the order asked for; a copy asked for while another still waits takes
// its place, so that an earlier copy is never written over a later one. What became of each
// write is told back on the thread that asked, through done.
class CopyWriter {
public:
    // written, or not with the error; called on the owner's thread.
    using Done = std::function<void(bool written, const FileError& error)>;

    explicit CopyWriter(Done done);
    // Waits for the copy being written and the one waiting.
    ~CopyWriter();
    CopyWriter(const CopyWriter&) = delete;
    CopyWriter& operator=(const CopyWriter&) = delete;

    // Writes answers, and the assessment file they belong to, into slot, which must outlive the
    // write (wait() ends it).
    void write(RecoverySlot& slot, const QByteArray& answers, const QString& filePath);
    // Drops the copy that waits, if any: the answers it holds need no copy any more.
    void dropWaiting();
    // Returns once no copy is being written or waits, with what became of them told.
    void wait();
    // Whether a copy is being written or waits, or what became of one is still to be told.
    bool busy() const;
    // Tells what became of the copies written so far.
    void tellDone();

private:
    struct Job {
        RecoverySlot* slot = nullptr;
        QByteArray answers;
        QString filePath;
    };
    struct Outcome {
        bool written = false;
        FileError error;
    };
    void run();

    Done m_done;
    // Where the outcomes are told: an object of the owner's thread.
    QObject m_teller;
    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    std::optional<Job> m_waiting;
    bool m_writing = false;
    bool m_stopping = false;
    std::deque<Outcome> m_outcomes;
    std::unique_ptr<QThread> m_thread;
};

} // namespace brevant
