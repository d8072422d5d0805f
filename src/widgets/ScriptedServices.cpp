/*
 * Scripted services record each dialog and message request, then answer it from the front of the
 * matching queue. When that queue is empty, they give the answer Escape or Cancel would.
 * clearRecords resets only the records, so queued answers, paths and the hook survive it. A modal
 * window is loaded and handed to the hook, then treated as closed.
 */
#include "widgets/ScriptedServices.h"

#include "widgets/Form.h"

namespace brevant {

void ScriptedServices::clearRecords()
{
    m_messages.clear();
    m_openDialogs = 0;
    m_saveDialogs = 0;
    m_modalWindows = 0;
    m_offeredNames.clear();
}

MessageResult ScriptedServices::messageBox(const QString& text, const QString& title, MessageButtons buttons)
{
    m_messages.push_back({text, title, buttons});
    if (m_answers.empty()) {
        // An empty queue answers OK for an OK box, No for Yes/No and Cancel for Yes/No/Cancel.
        if (buttons == MessageButtons::Ok)
            return MessageResult::Ok;
        return buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Cancel;
    }
    const MessageResult result = m_answers.front();
    m_answers.pop_front();
    return result;
}

QString ScriptedServices::openFileDialog(const QString& filter, const QString& fileName)
{
    ++m_openDialogs;
    m_lastFilter = filter;
    // The offered name is recorded even when the dialog returns no path.
    m_offeredNames << fileName;
    if (m_openPaths.empty())
        return {};
    QString path = m_openPaths.front();
    m_openPaths.pop_front();
    return path;
}

QString ScriptedServices::saveFileDialog(const QString& filter, const QString& fileName)
{
    ++m_saveDialogs;
    m_lastFilter = filter;
    m_offeredNames << fileName;
    if (m_savePaths.empty())
        return {};
    QString path = m_savePaths.front();
    m_savePaths.pop_front();
    return path;
}

void ScriptedServices::showModal(Form& window)
{
    ++m_modalWindows;
    // Form_Load runs before the hook, so the hook sees the window as it was loaded.
    window.Form_Load();
    if (m_modalHook)
        m_modalHook(window);
}

} // namespace brevant
