#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

// Runs act on the first modal dialog of type T once it is up, from inside its own event loop.
// A key or a click that act sends reaches only an active window, as a user's would: with
// whenActive, act waits for the dialog to be the active window too (on Windows it may be shown
// some time before it is).
template <typename T> void whenModal(std::function<void(T*)> act, bool whenActive = false)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, whenActive] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            dialog && dialog->isVisible() && (!whenActive || dialog->isActiveWindow())) {
            poll->stop();
            poll->deleteLater();
            act(dialog);
            // A dialog that act closed while it waited in an event loop of its own has asked
            // the dialog's loop to end; on Windows that loop would go on waiting for its next
            // event first. This is one.
            QTimer::singleShot(0, qApp, [] {});
        }
    });
    poll->start(10);
}
