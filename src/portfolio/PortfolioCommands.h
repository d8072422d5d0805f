#pragma once

#include "files/FileError.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioFiles.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace brevant {

class ResultsSource;
class Services;
class WidgetTree;

// Results, Portfolio: picks one or more folders of site folders, reads every assessment in
// them and shows the sites side by side and over time in a dialog beside the window, whose
// buttons export the report as a PDF and save it as CSV. A double-click on an assessment opens
// it in the window, through the unsaved-changes prompt.
class PortfolioCommands {
public:
    // Reads one assessment file into its record; nothing, with error set, when it cannot.
    using RecordReader = std::function<std::optional<AssessmentRecord>(const PortfolioFile&, FileError*)>;

    // catalogue gives the questionnaire's questions, makeReader a reader for one run, open opens
    // a file in the window (asking about unsaved changes first), and tree is the window's.
    PortfolioCommands(Services& services, const WidgetTree& tree,
                      std::function<QuestionCatalogue()> catalogue, std::function<RecordReader()> makeReader,
                      std::function<bool(const QString&)> open);

    void mnPortfolio_Click();

    // The portfolio shown last; null until one is.
    const std::shared_ptr<const Portfolio>& portfolio() const { return m_portfolio; }

    // The dialog's buttons: each asks where to and reports a failure in a message box.
    void exportPortfolioPdf();
    void savePortfolioCsv();

private:
    // The portfolio of the assessments in folders; the files that cannot be read are reported.
    std::shared_ptr<const Portfolio> read(const QStringList& folders);
    // The name a save dialog offers: the last one chosen, or "portfolio" and suffix in the folder.
    QString offeredName(const QString& last, const QString& suffix) const;
    void reportFailure(const QString& text);

    Services& m_services;
    const WidgetTree& m_tree;
    std::function<QuestionCatalogue()> m_catalogue;
    std::function<RecordReader()> m_makeReader;
    std::function<bool(const QString&)> m_open;
    std::shared_ptr<const Portfolio> m_portfolio;
    std::shared_ptr<ResultsSource> m_results;
    // The names the dialogs hold from one use to the next.
    QString m_dlgFolder;
    QString m_dlgPdfName;
    QString m_dlgCsvName;
};

} // namespace brevant
