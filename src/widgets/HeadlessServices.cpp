/*
 * Answers every service request as if no one were there. Messages get their Escape answer, file
 * and folder dialogs return nothing, printing and PDF export are refused, and a modal window only
 * runs its load step.
 */
#include "widgets/HeadlessServices.h"

#include "widgets/Form.h"

namespace brevant {

MessageResult HeadlessServices::messageBox(const QString& text, const QString& title, MessageButtons buttons)
{
    (void)text;
    (void)title;
    // Ok gives Ok and YesNo gives No; any other button set falls to Cancel.
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageResult::Ok;
    case MessageButtons::YesNo:
        return MessageResult::No;
    default:
        return MessageResult::Cancel;
    }
}

QString HeadlessServices::openFileDialog(const QString& filter, const QString& fileName)
{
    (void)filter;
    (void)fileName;
    // A default-constructed QString: no file name comes back.
    return {};
}

QString HeadlessServices::saveFileDialog(const QString& filter, const QString& fileName)
{
    (void)filter;
    (void)fileName;
    return {};
}

QStringList HeadlessServices::foldersDialog(const QString& title, const QString& folder)
{
    (void)title;
    (void)folder;
    // An empty list: no folder comes back.
    return {};
}

std::unique_ptr<Printer> HeadlessServices::printDialog(const QString& title, QString& unavailable)
{
    (void)title;
    // The reason is written into unavailable so the caller can say why no printer came back.
    unavailable = QStringLiteral("there is no printer without a display");
    return nullptr;
}

void HeadlessServices::printPreview(const QString& title, const std::function<void(Printer&)>& print,
                                    const std::function<void()>& printCommand)
{
    (void)title;
    (void)print;
    (void)printCommand;
}

std::optional<PdfExportChoice>
HeadlessServices::exportPdfDialog(const std::function<QString(ExportScope)>& fileName,
                                  const QString& pageTitle)
{
    (void)fileName;
    (void)pageTitle;
    // No choice is returned, as for a dialog that was dismissed.
    return std::nullopt;
}

std::unique_ptr<Printer> HeadlessServices::pdfPrinter(QIODevice& device, const QString& title)
{
    (void)device;
    (void)title;
    return nullptr;
}

void HeadlessServices::showResults(const std::shared_ptr<ResultsSource>& results)
{
    (void)results;
}

void HeadlessServices::showModal(Form& window)
{
    // Only Form_Load runs. Nothing here shows the window or calls Form_Unload.
    window.Form_Load();
}

} // namespace brevant
