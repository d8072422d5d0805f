#pragma once

#include "widgets/Services.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

#include <utility>
#include <vector>

namespace brevant {

// The windows' dialogs as real Qt dialogs, modal to the main window, modal windows in a dialog
// shell, the system's printers and the system locale.
class QtServices : public Services {
public:
    QtServices() = default;

    // The window the dialogs belong to; none until the main window exists.
    void setParentWidget(QWidget* parent) { m_parent = parent; }
    // Work to do while the next modal window waits for the user: once it has painted, one step
    // in each turn of the event loop, so that a click or a key waits for one step at most. The
    // steps that have not run when the window closes are dropped.
    void whileNextModalWaits(std::vector<std::function<void()>> steps) { m_whileWaiting = std::move(steps); }

    MessageResult messageBox(const QString& text, const QString& title, MessageButtons buttons) override;
    void aboutBox(const QString& title, const QString& text) override;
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
    QLocale locale() const override { return QLocale::system(); }

private:
    QPointer<QWidget> m_parent;
    std::vector<std::function<void()>> m_whileWaiting;
    // The results dialogs open now, each with what it shows.
    std::vector<std::pair<std::weak_ptr<ResultsSource>, QPointer<QWidget>>> m_results;
};

// A filter of "description|pattern" pairs ("Text Files (*.txt)|*.txt") as Qt's name filters
// ("Text Files (*.txt)"). A description that does not show its pattern gets it appended.
QStringList qtNameFilters(const QString& filter);

// Asks whether to export the current page (pageTitle) or the whole assessment; nothing when
// the user cancelled.
std::optional<ExportScope> askExportScope(QWidget* parent, const QString& pageTitle);

} // namespace brevant
