#pragma once

#include "widgets/Printer.h"
#include "widgets/ResultsSource.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QIODevice;

namespace brevant {

class Form;

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageResult { Ok, Yes, No, Cancel };

// What an exported PDF holds: the page shown, or all eight pages in order.
enum class ExportScope { CurrentPage, WholeAssessment };

struct PdfExportChoice {
    QString path;
    ExportScope scope = ExportScope::CurrentPage;
};

// The modal dialogs, modal windows and the locale that the windows rely on. The desktop program shows real
// dialogs; tests and the command-line tool answer from a script.
class Services {
public:
    virtual ~Services() = default;

    // A modal message box without icon; with Yes/No or Yes/No/Cancel, Yes is the default
    // button, and Escape answers No or Cancel.
    virtual MessageResult messageBox(const QString& text, const QString& title, MessageButtons buttons) = 0;
    // What the program is: a message box with the program's icon, which also offers the
    // toolkit's own notice.
    virtual void aboutBox(const QString& title, const QString& text)
    {
        messageBox(text, title, MessageButtons::Ok);
    }
    // File dialogs. filter is "description|pattern"; fileName is the name left from the last
    // use. The result is the chosen path, or an empty string when the user cancelled.
    virtual QString openFileDialog(const QString& filter, const QString& fileName) = 0;
    virtual QString saveFileDialog(const QString& filter, const QString& fileName) = 0;
    // A folder dialog that picks one or more folders, titled title and starting at folder; the
    // folders chosen, none when the user cancelled.
    virtual QStringList foldersDialog(const QString& title, const QString& folder) = 0;
    // The print dialog for a job titled title: the printer chosen, or null when the user
    // cancelled or when there is no printer to choose, which unavailable then says.
    virtual std::unique_ptr<Printer> printDialog(const QString& title, QString& unavailable) = 0;
    // Shows the sheets that print draws in a preview window until the user closes it. print
    // runs again whenever the preview needs the sheets anew. The preview's own print button
    // closes it and runs printCommand, the window's Print.
    virtual void printPreview(const QString& title, const std::function<void(Printer&)>& print,
                              const std::function<void()>& printCommand) = 0;
    // Asks whether to write a PDF of the current page (pageTitle) or of the whole assessment,
    // then where, offering fileName of the scope chosen; nothing when the user cancelled.
    virtual std::optional<PdfExportChoice>
    exportPdfDialog(const std::function<QString(ExportScope)>& fileName, const QString& pageTitle) = 0;
    // A printer that writes a job titled title as a PDF onto device.
    virtual std::unique_ptr<Printer> pdfPrinter(QIODevice& device, const QString& title) = 0;
    // Shows results in a dialog of their own beside the window, which stays open while the user
    // goes on answering, and returns at once. Results already shown are brought to the front.
    virtual void showResults(const std::shared_ptr<ResultsSource>& results) = 0;
    // Loads window and shows it modally, owned by the window in front; returns once it has closed.
    virtual void showModal(Form& window) = 0;
    // The user's locale, for the numeric test and the percentage.
    virtual QLocale locale() const = 0;
};

} // namespace brevant
