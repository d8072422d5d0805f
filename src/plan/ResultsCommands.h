#pragma once

#include "plan/ImprovementPlan.h"
#include "plan/PlanSheets.h"
#include "report/PrintReport.h"
#include "widgets/WidgetEvents.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brevant {

class FileCommands;
class PrintCommands;
class ResultsSource;
class Services;
class WidgetTree;
struct FileError;

// The Results menu: the improvement plan of the answers on screen, and their comparison with
// another assessment file. Both open in dialogs that stay beside the window and follow every
// answer given. The buttons of each save it as CSV, print it and export it as a PDF; the plan's
// sheets also end the record of the whole assessment (planSheets).
class ResultsCommands : private WidgetObserver {
public:
    // Reads the scores of another assessment file as Open reads one, into an engine of its own,
    // so that the answers on screen stay as they are; nothing, with error set, on failure.
    using ScorecardReader = std::function<std::optional<Scorecard>(const QString& path, FileError* error)>;

    // current gives the scores of the answers on screen as they are; printing names the
    // assessment in the footers of the plan's sheets.
    ResultsCommands(WidgetTree& tree, std::function<Scorecard()> current, Services& services,
                    const FileCommands& files, const PrintCommands& printing, ScorecardReader readScorecard);
    ~ResultsCommands() override;
    ResultsCommands(const ResultsCommands&) = delete;
    ResultsCommands& operator=(const ResultsCommands&) = delete;

    void mnPlan_Click();
    void mnCompare_Click();
    // What opening a question from a results dialog does: shows it on its page.
    void setQuestionOpener(std::function<void(const QString& key)> opener) { m_opener = std::move(opener); }

    // The plan of the answers as they are now.
    ImprovementPlan plan() const;
    const RecordAppendix& planSheets() const { return m_planSheets; }

    // The plan dialog's buttons: each asks where to, or which printer, and reports a failure
    // in a message box.
    void savePlanCsv();
    void printPlan();
    void exportPlanPdf();

private:
    void widgetChanged(Widget& widget, WidgetProperty property) override;
    void windowCaptionChanged(const QString& caption) override;
    void answersChanged();
    void show(const std::shared_ptr<ResultsSource>& results);
    // The name of the assessment in use, and the name offered for a file made from it.
    QString assessmentName() const;
    QString offeredName(const QString& last, const QString& suffix) const;
    // Asks for a file of filter, offering last (then remembered), and writes it with write.
    void saveAs(const QString& filter, QString& last, const QString& suffix,
                const std::function<bool(const QString& path, FileError* error)>& write);
    void reportFailure(const QString& text);
    // Prints sheets as a job of their own, asking which printer; what names them in a failure's
    // message ("plan").
    void printResults(const RecordAppendix& sheets, const QString& what);
    // Asks where to, offering the assessment's name and suffix (then last, which it keeps), and
    // writes sheets there as a PDF.
    void exportResultsPdf(const RecordAppendix& sheets, QString& last, const QString& suffix);

    WidgetTree& m_tree;
    std::function<Scorecard()> m_current;
    Services& m_services;
    const FileCommands& m_files;
    const PrintCommands& m_printing;
    ScorecardReader m_readScorecard;
    std::function<void(const QString& key)> m_opener;
    PlanSheets m_planSheets;
    PrintReport m_report;
    // The plan's dialog, made once and shown again; every results dialog shown, while open.
    std::shared_ptr<ResultsSource> m_planResults;
    std::vector<std::weak_ptr<ResultsSource>> m_shown;
    bool m_observing = false;
    // The names the dialogs hold from one use to the next.
    QString m_dlgCsvName;
    QString m_dlgPdfName;
    QString m_dlgComparedName;
    QString m_dlgComparisonCsvName;
    QString m_dlgComparisonPdfName;
};

// Asks where to save a file of filter, offering offered, keeps the path chosen in last and
// writes it there with write; a failure is reported in a message box.
void saveResultsAs(Services& services, const QString& filter, const QString& offered, QString& last,
                   const std::function<bool(const QString& path, FileError* error)>& write);

} // namespace brevant
