#pragma once

#include "support/RecordingPrinter.h"
#include "widgets/Services.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace brevant {

// Services that answer from queues instead of asking a person: "the next message box answers
// Yes", "the next save dialog yields this path", "the next print dialog yields a printer that
// fails at the end". Every message shown and every print job is recorded. An empty queue
// answers as Escape would (OK, No or Cancel), an empty path and no printer (a cancelled
// dialog). A modal window is loaded and closes at once, so that headless runs go straight on.
// Previews and PDFs go to recording printers; results dialogs are kept, to be read.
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
    void queueFolders(const QStringList& folders) { m_folders.push_back(folders); }
    // The next print dialog yields a recording printer set up as given.
    void queuePrinter(const RecordingSetup& setup = RecordingSetup())
    {
        m_printers.push_back({setup, QString()});
    }
    // The next print dialog finds no printer, for reason.
    void queueNoPrinter(const QString& reason) { m_printers.push_back({std::nullopt, reason}); }
    // The next PDF printer records as set up; by default it records and succeeds.
    void queuePdfPrinter(const RecordingSetup& setup) { m_pdfPrinters.push_back(setup); }
    void queueExportChoice(const PdfExportChoice& choice) { m_exportChoices.push_back(choice); }
    // The next preview is closed with its own print button rather than closed.
    void queuePreviewPrinted() { m_previewsPrinted.push_back(true); }
    void setLocale(const QLocale& locale) { m_locale = locale; }
    // Acts on each modal window while it is open, after its load step: what a person would
    // do before it closes.
    void setModalHook(std::function<void(Form&)> hook) { m_modalHook = std::move(hook); }

    const std::deque<Message>& messages() const { return m_messages; }
    int openDialogs() const { return m_openDialogs; }
    int saveDialogs() const { return m_saveDialogs; }
    int folderDialogs() const { return m_folderDialogs; }
    int modalWindows() const { return m_modalWindows; }
    int printDialogs() const { return m_printDialogs; }
    int previews() const { return m_previews; }
    int exportDialogs() const { return m_exportDialogs; }
    // Every job given to a recording printer, in order: printed, previewed or written as PDF.
    const std::vector<std::shared_ptr<const PrintJob>>& printJobs() const { return m_printJobs; }
    // Every results dialog shown, in order.
    const std::vector<std::shared_ptr<ResultsSource>>& shownResults() const { return m_shownResults; }
    // The file name each dialog was offered, in order.
    const QStringList& offeredNames() const { return m_offeredNames; }
    const QString& lastFilter() const { return m_lastFilter; }

    MessageResult messageBox(const QString& text, const QString& title, MessageButtons buttons) override;
    QString openFileDialog(const QString& filter, const QString& fileName) override;
    QString saveFileDialog(const QString& filter, const QString& fileName) override;
    QStringList foldersDialog(const QString& title, const QString& folder) override;
    std::unique_ptr<Printer> printDialog(const QString& title, QString& unavailable) override;
    void printPreview(const QString& title, const std::function<void(Printer&)>& print,
                      const std::function<void()>& printCommand) override;
    std::optional<PdfExportChoice> exportPdfDialog(const std::function<QString(ExportScope)>& fileName,
                                                   const QString& pageTitle) override;
    std::unique_ptr<Printer> pdfPrinter(QIODevice& device, const QString& title) override;
    void showResults(const std::shared_ptr<ResultsSource>& results) override;
    void showModal(Form& window) override;
    QLocale locale() const override { return m_locale; }

private:
    struct PrinterScript {
        std::optional<RecordingSetup> setup;
        QString unavailable;
    };
    std::unique_ptr<Printer> recordingPrinter(const RecordingSetup& setup, const QString& title,
                                              QIODevice* output = nullptr);

    QLocale m_locale;
    std::deque<PrinterScript> m_printers;
    std::deque<RecordingSetup> m_pdfPrinters;
    std::deque<PdfExportChoice> m_exportChoices;
    std::deque<bool> m_previewsPrinted;
    std::vector<std::shared_ptr<const PrintJob>> m_printJobs;
    std::vector<std::shared_ptr<ResultsSource>> m_shownResults;
    int m_printDialogs = 0;
    int m_previews = 0;
    int m_exportDialogs = 0;
    std::deque<MessageResult> m_answers;
    std::deque<QString> m_openPaths;
    std::deque<QString> m_savePaths;
    std::deque<QStringList> m_folders;
    std::deque<Message> m_messages;
    int m_openDialogs = 0;
    int m_saveDialogs = 0;
    int m_folderDialogs = 0;
    int m_modalWindows = 0;
    std::function<void(Form&)> m_modalHook;
    QStringList m_offeredNames;
    QString m_lastFilter;
};

} // namespace brevant
