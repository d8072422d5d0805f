#pragma once

// What the start-up benchmark's child processes share: the time since the process's own start,
// its peak memory, and a watch that tells when a top-level window has finished a paint. Qt
// Widgets only, so that the bare window links nothing else.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <functional>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif
#ifdef BENCH_HAVE_XCB
#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace bench {

// The process's peak resident memory in KiB, where the platform tells it.
inline long peakMemoryKiB()
{
#ifdef Q_OS_UNIX
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        return usage.ru_maxrss;
#endif
    return -1;
}

// Nanoseconds since the child's main() began; its lines carry them so that the parent can set
// two moments of one process against each other without the pipe's delay.
inline QElapsedTimer& childClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock;
}

// Writes one line for the parent: what happened, when (child clock) and the peak memory so far.
inline void report(const char* what)
{
    std::printf("%s %lld %ld\n", what, static_cast<long long>(childClock().nsecsElapsed()), peakMemoryKiB());
    std::fflush(stdout);
}

// Waits until the window system has taken in what was flushed to it: under X, a round trip
// to the server. Not QGuiApplication::sync(), which first handles the events that are waiting
// and so would count work the program does after the paint (a step run in idle time) as part
// of it.
inline void waitForWindowSystem()
{
#ifdef BENCH_HAVE_XCB
    // The offscreen platform may answer as an X11 application too, without a connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() == u"xcb" && x11 && x11->connection()) {
        xcb_connection_t* connection = x11->connection();
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
#endif
}

// Calls done(window) once, when the next paint of a top-level window that which accepts has
// ended: every widget of it painted, the picture handed to the platform and, under X, taken in
// by the server. A paint event only begins the paint; the call comes once the event that caused
// it (an expose or an update) has been handled.
class PaintEnd : public QObject {
public:
    PaintEnd(std::function<bool(const QWidget&)> which, std::function<void(QWidget&)> done)
        : m_which(std::move(which)), m_done(std::move(done))
    {
        qApp->installEventFilter(this);
    }
    PaintEnd(const PaintEnd&) = delete;
    PaintEnd& operator=(const PaintEnd&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        // A window painted into an image before it shows is not on screen yet.
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (!window->isVisible() || !m_which(*window))
            return false;
        qApp->removeEventFilter(this);
        // Queued: it runs once the paint has returned to the event loop.
        QMetaObject::invokeMethod(
            this,
            [this, window = QPointer<QWidget>(window)] {
                waitForWindowSystem();
                if (window)
                    m_done(*window);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::function<bool(const QWidget&)> m_which;
    std::function<void(QWidget&)> m_done;
};

} // namespace bench
