/*
 * Runs one worker thread, started by the first write, that takes jobs from a single waiting slot
 * guarded by m_mutex and signalled through m_changed. write replaces any job that waits; the
 * worker moves it out, writes with the mutex released, and queues the outcome. Outcomes reach done
 * through tellDone, either queued onto m_teller's thread or called directly from wait. The
 * destructor sets m_stopping and joins the thread, which still writes a job that waits before it
 * returns.
 */
#include "recovery/CopyWriter.h"

#include "recovery/RecoverySlot.h"

#include <QMutexLocker>
#include <QThread>

namespace brevant {

CopyWriter::CopyWriter(Done done) : m_done(std::move(done)) {}

CopyWriter::~CopyWriter()
{
    // No thread means no write was ever asked for, so there is nothing to join.
    if (!m_thread)
        return;
    {
        const QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_changed.wakeAll();
    }
    // The thread writes what waits before it ends.
    m_thread->wait();
}

void CopyWriter::write(RecoverySlot& slot, const QByteArray& answers, const QString& filePath)
{
    // Started with the first copy: most windows (the command line's) never write one.
    if (!m_thread) {
        m_thread.reset(QThread::create([this] { run(); }));
        m_thread->start();
    }
    const QMutexLocker lock(&m_mutex);
    // Assigning over the optional discards a job not yet started, so only the latest answers are
    // written.
    m_waiting = Job{&slot, answers, filePath};
    m_changed.wakeAll();
}

void CopyWriter::dropWaiting()
{
    const QMutexLocker lock(&m_mutex);
    m_waiting.reset();
}

void CopyWriter::wait()
{
    {
        QMutexLocker lock(&m_mutex);
        // Loops because wakeAll also fires on other changes; it returns only once idle.
        while (m_writing || m_waiting)
            m_changed.wait(&m_mutex);
    }
    tellDone();
}

bool CopyWriter::busy() const
{
    const QMutexLocker lock(&m_mutex);
    return m_writing || m_waiting || !m_outcomes.empty();
}

void CopyWriter::tellDone()
{
    // Taken under the lock but told outside it, so done can call back into this writer without
    // deadlocking on the mutex.
    std::deque<Outcome> outcomes;
    {
        const QMutexLocker lock(&m_mutex);
        outcomes.swap(m_outcomes);
    }
    for (const Outcome& outcome : outcomes)
        m_done(outcome.written, outcome.error);
}

void CopyWriter::run()
{
    QMutexLocker lock(&m_mutex);
    for (;;) {
        while (!m_waiting && !m_stopping)
            m_changed.wait(&m_mutex);
        // Reached only when stopping with nothing waiting.
        if (!m_waiting)
            return;
        const Job job = std::move(*m_waiting);
        m_waiting.reset();
        m_writing = true;
        // Released for the slow write so that write and dropWaiting never block on it.
        lock.unlock();

        Outcome outcome;
        outcome.written = job.slot->write(job.answers, job.filePath, &outcome.error);

        lock.relock();
        m_writing = false;
        m_outcomes.push_back(std::move(outcome));
        // Wakes wait(), which may be blocked until this write ends.
        m_changed.wakeAll();
        // Told on the owner's thread once its event loop runs; wait() tells it at once.
        QMetaObject::invokeMethod(
            &m_teller, [this] { tellDone(); }, Qt::QueuedConnection);
    }
}

} // namespace brevant
