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
        }
    });
    poll->start(10);
}
