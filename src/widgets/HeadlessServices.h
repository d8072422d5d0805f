#pragma once

#include "widgets/Services.h"

namespace brevant {

// The services of an assessment that no person sees (the command line's, a comparison's other
// file): nobody answers, so every question is answered as Escape would (OK, No or Cancel),
// every dialog is cancelled and there is no printer; a modal window loads and closes at once.
// Numbers are read and the percentage written in the C locale, the same on every machine.
class HeadlessServices : public Services {
public:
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
    QLocale locale() const override { return QLocale::c(); }
};

} // namespace brevant
