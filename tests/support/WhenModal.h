#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

// Runs act on the first modal dialog of type T once it is up, from inside its own event loop.
template <typename T> void whenModal(std::function<void(T*)> act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            dialog && dialog->isVisible()) {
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
