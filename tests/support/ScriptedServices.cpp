/*
 * Answers each Services call from a queue that the test filled beforehand, and records what was
 * asked: message texts, dialog counts, the file names offered and the last filter. Each method
 * takes the front of its own deque, so answers are used in the order they were queued. Once a
 * queue is empty, the call gets the answer of a cancelled dialog. Every printer handed out for
 * printing, preview or PDF is made by recordingPrinter, which keeps the job's shared pointer so
 * the job can still be read after the caller drops the printer.
 */
#include "support/ScriptedServices.h"

#include "widgets/Form.h"

namespace brevant {

MessageResult ScriptedServices::messageBox(const QString& text, const QString& title, MessageButtons buttons)
{
    // The message is recorded before any answer is chosen, so an unscripted box still shows up in
    // messages().
    m_messages.push_back({text, title, buttons});
    // With no queued answer, Ok buttons give Ok, YesNo gives No and any other set gives Cancel.
    if (m_answers.empty()) {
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
    // The offered name is kept even when the queue is empty and the dialog yields an empty path.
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

QStringList ScriptedServices::foldersDialog(const QString& title, const QString& folder)
{
    (void)title;
    ++m_folderDialogs;
    m_offeredNames << folder;
    if (m_folders.empty())
        return {};
    QStringList folders = m_folders.front();
    m_folders.pop_front();
    return folders;
}

std::unique_ptr<Printer> ScriptedServices::recordingPrinter(const RecordingSetup& setup, const QString& title,
                                                            QIODevice* output)
{
    auto printer = std::make_unique<RecordingPrinter>(setup, title, output);
    // Only the job is kept here, not the printer, so tests can read the transcript after the
    // caller has destroyed the printer.
    m_printJobs.push_back(printer->job());
    return printer;
}

std::unique_ptr<Printer> ScriptedServices::printDialog(const QString& title, QString& unavailable)
{
    ++m_printDialogs;
    if (m_printers.empty())
        return nullptr;
    const PrinterScript script = m_printers.front();
    m_printers.pop_front();
    // unavailable is always overwritten from the script; a script made by queuePrinter sets it to
    // an empty string.
    unavailable = script.unavailable;
    // A script without a setup stands for a print dialog that found no printer, so null is
    // returned with the reason left in unavailable.
    return script.setup ? recordingPrinter(*script.setup, title) : nullptr;
}

void ScriptedServices::printPreview(const QString& title, const std::function<void(Printer&)>& print,
                                    const std::function<void()>& printCommand)
{
    ++m_previews;
    // The preview's printer lives only for this statement, but its job stays readable through
    // m_printJobs.
    print(*recordingPrinter(RecordingSetup(), title));
    // Only whether a flag is queued matters, not its value. printCommand runs after the preview
    // has been drawn.
    if (!m_previewsPrinted.empty()) {
        m_previewsPrinted.pop_front();
        printCommand();
    }
}

std::optional<PdfExportChoice>
ScriptedServices::exportPdfDialog(const std::function<QString(ExportScope)>& fileName,
                                  const QString& pageTitle)
{
    (void)pageTitle;
    ++m_exportDialogs;
    // The scope is chosen first: the name offered is the one for the scope the script chose.
    if (m_exportChoices.empty()) {
        // With no scripted choice the dialog is cancelled, but the name for the current page is
        // still asked for and recorded, as if the dialog had been shown.
        m_offeredNames << fileName(ExportScope::CurrentPage);
        return std::nullopt;
    }
    PdfExportChoice choice = m_exportChoices.front();
    m_exportChoices.pop_front();
    m_offeredNames << fileName(choice.scope);
    return choice;
}

std::unique_ptr<Printer> ScriptedServices::pdfPrinter(QIODevice& device, const QString& title)
{
    RecordingSetup setup;
    // Without a queued setup, the default RecordingSetup records and never fails.
    if (!m_pdfPrinters.empty()) {
        setup = m_pdfPrinters.front();
        m_pdfPrinters.pop_front();
    }
    // The device becomes the printer's output, so the transcript is written to it once the job
    // ends.
    return recordingPrinter(setup, title, &device);
}

void ScriptedServices::showResults(const std::shared_ptr<ResultsSource>& results)
{
    m_shownResults.push_back(results);
}

void ScriptedServices::showModal(Form& window)
{
    ++m_modalWindows;
    // Form_Load runs before the hook, so the hook acts on a loaded window. Returning stands for
    // the window closing.
    window.Form_Load();
    if (m_modalHook)
        m_modalHook(window);
}

} // namespace brevant
