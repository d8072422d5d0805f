#pragma once

#include "widgets/Services.h"

#include <QStringList>

#include <deque>
#include <functional>

namespace brevant {

// Services that answer from queues instead of asking a person: "the next message box answers
// Yes", "the next save dialog yields this path". Every message shown is recorded. An empty
// queue answers as Escape would (OK, No or Cancel) and an empty path (a cancelled dialog). A modal window is
// loaded and closes at once, so that headless runs go straight on.
class ScriptedServices : public Services {
public:
    explicit ScriptedServices(const QLocale& locale = QLocale::c()) : m_locale(locale) {}

    struct Message {
        QString text;
        QString title;
        MessageButtons buttons;
    };

    void queueAnswer(MessageResult result) { m_answers.push_back(result); }
    void queueOpenPath(const QString& path) { m_openPaths.push_back(path); }
    void queueSavePath(const QString& path) { m_savePaths.push_back(path); }
    void setLocale(const QLocale& locale) { m_locale = locale; }
    // Acts on each modal window while it is open, after its load step: what a person would
    // do before it closes.
    void setModalHook(std::function<void(Form&)> hook) { m_modalHook = std::move(hook); }

    const std::deque<Message>& messages() const { return m_messages; }
    int openDialogs() const { return m_openDialogs; }
    int saveDialogs() const { return m_saveDialogs; }
    int modalWindows() const { return m_modalWindows; }
    // The file name each dialog was offered, in order.
    const QStringList& offeredNames() const { return m_offeredNames; }
    const QString& lastFilter() const { return m_lastFilter; }
    void clearRecords();

    MessageResult messageBox(const QString& text, const QString& title, MessageButtons buttons) override;
    QString openFileDialog(const QString& filter, const QString& fileName) override;
    QString saveFileDialog(const QString& filter, const QString& fileName) override;
    void showModal(Form& window) override;
    QLocale locale() const override { return m_locale; }

private:
    QLocale m_locale;
    std::deque<MessageResult> m_answers;
    std::deque<QString> m_openPaths;
    std::deque<QString> m_savePaths;
    std::deque<Message> m_messages;
    int m_openDialogs = 0;
    int m_saveDialogs = 0;
    int m_modalWindows = 0;
    std::function<void(Form&)> m_modalHook;
    QStringList m_offeredNames;
    QString m_lastFilter;
};

} // namespace brevant
