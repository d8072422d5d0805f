/*
 * Runs the Results menu: the plan and comparison dialogs, their CSV, print and PDF buttons, and
 * the updating of open dialogs. The first show registers this object with the widget tree and
 * tracks each dialog shown by weak pointer. After that, answer and caption changes tell every
 * dialog still alive to refresh. The results sources, sheets and file actions read the scores
 * through m_current when they run, so each works on the answers at that moment. Saving and PDF
 * export go through saveAs, which offers the last name or one made from the assessment's path and
 * remembers the path chosen.
 */
#include "plan/ResultsCommands.h"

#include "content/Questionnaire.h"
#include "files/AssessmentFile.h"
#include "files/FileCommands.h"
#include "files/FileError.h"
#include "plan/ComparisonFormat.h"
#include "plan/ComparisonResults.h"
#include "plan/ComparisonSheets.h"
#include "plan/PlanFormat.h"
#include "plan/PlanResults.h"
#include "report/PrintCommands.h"
#include "widgets/Services.h"
#include "widgets/WidgetTree.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace brevant {

ResultsCommands::ResultsCommands(WidgetTree& tree, std::function<Scorecard()> current, Services& services,
                                 const FileCommands& files, const PrintCommands& printing,
                                 ScorecardReader readScorecard)
    : m_tree(tree), m_current(std::move(current)), m_services(services), m_files(files), m_printing(printing),
      m_readScorecard(std::move(readScorecard)),
      m_planSheets([this] { return plan(); }, [this] { return m_services.locale(); }), m_report(tree)
{
}

ResultsCommands::~ResultsCommands()
{
    // Unregisters only if show ever registered this object with the tree.
    if (m_observing)
        m_tree.removeObserver(this);
}

ImprovementPlan ResultsCommands::plan() const
{
    return improvementPlan(m_current());
}

QString ResultsCommands::assessmentName() const
{
    return assessmentDisplayName(m_files.strFilePathName());
}

// The last name chosen is offered first. Otherwise the name goes beside the assessment file:
// "C:/a/site.txt" with "-plan.csv" gives "C:/a/site-plan.csv". With no file open, it is
// "assessment-plan.csv".
QString ResultsCommands::offeredName(const QString& last, const QString& suffix) const
{
    if (!last.isEmpty())
        return last;
    const QString& path = m_files.strFilePathName();
    if (path.isEmpty())
        return QStringLiteral("assessment") + suffix;
    const QFileInfo assessment(path);
    return assessment.dir().filePath(assessment.completeBaseName() + suffix);
}

void ResultsCommands::reportFailure(const QString& text)
{
    m_services.messageBox(text, QString::fromLatin1(kAppTitle), MessageButtons::Ok);
}

void ResultsCommands::show(const std::shared_ptr<ResultsSource>& results)
{
    // Dialogs follow the answers: the tree tells of every answer given, from the first dialog on.
    if (!m_observing) {
        m_tree.addObserver(this);
        m_observing = true;
    }
    // Drops closed dialogs, then lists this one only if it is not there yet, so showing the plan
    // dialog again does not refresh it twice.
    std::erase_if(m_shown, [](const std::weak_ptr<ResultsSource>& shown) { return shown.expired(); });
    if (std::none_of(m_shown.cbegin(), m_shown.cend(),
                     [&](const std::weak_ptr<ResultsSource>& shown) { return shown.lock() == results; }))
        m_shown.push_back(results);
    m_services.showResults(results);
}

void ResultsCommands::widgetChanged(Widget& widget, WidgetProperty property)
{
    // Only value changes of option buttons and check boxes count as answers. Other widgets and
    // properties are ignored.
    if (property == WidgetProperty::Value &&
        (widget.kind() == WidgetKind::OptionButton || widget.kind() == WidgetKind::CheckBox))
        answersChanged();
}

void ResultsCommands::windowCaptionChanged(const QString& caption)
{
    // The caption names the file, which the dialogs name too.
    (void)caption;
    answersChanged();
}

void ResultsCommands::answersChanged()
{
    for (const std::weak_ptr<ResultsSource>& shown : m_shown) {
        if (const auto results = shown.lock())
            results->changed();
    }
}

void ResultsCommands::mnPlan_Click()
{
    // Made once and kept, so every choice of the menu shows the same dialog. m_opener is copied
    // when it is made, so a later setQuestionOpener does not reach it.
    if (!m_planResults) {
        m_planResults = std::make_shared<PlanResults>(
            [this] { return plan(); }, [this] { return assessmentName(); },
            [this] { return m_services.locale(); },
            std::vector<ResultsAction>{{QStringLiteral("Save as &CSV..."), [this] { savePlanCsv(); }},
                                       {QStringLiteral("&Print..."), [this] { printPlan(); }},
                                       {QStringLiteral("Export as P&DF..."), [this] { exportPlanPdf(); }}},
            m_opener);
    }
    show(m_planResults);
}

void ResultsCommands::mnCompare_Click()
{
    // Offers the last file compared, or else the folder of the assessment in use.
    QString offered = m_dlgComparedName;
    if (offered.isEmpty() && !m_files.strFilePathName().isEmpty())
        offered = QFileInfo(m_files.strFilePathName()).absolutePath();
    const QString path = m_services.openFileDialog(QStringLiteral("Text Files (*.txt)|*.txt"), offered);
    if (path.isEmpty())
        return;
    m_dlgComparedName = path;
    FileError error;
    // The other file is read into a scorecard of its own, leaving the answers on screen as they
    // are. On failure the reader's error message is shown.
    std::optional<Scorecard> other = m_readScorecard(path, &error);
    if (!other) {
        reportFailure(QStringLiteral("The answers cannot be compared. %1").arg(error.message()));
        return;
    }
    const QString name = QFileInfo(path).fileName();
    // The other file's scores are copied into each lambda, while the current ones are read through
    // m_current at each use. The CSV, the print and the PDF therefore compare against the answers
    // as they stand then.
    const auto saveCsv = [this, before = *other] {
        saveAs(QStringLiteral("CSV Files (*.csv)|*.csv"), m_dlgComparisonCsvName,
               QStringLiteral("-comparison.csv"), [&](const QString& csvPath, FileError* csvError) {
                   return assessment_file::writeAtomically(
                       csvPath, comparisonCsv(compareScores(before, m_current())), csvError);
               });
    };
    // The sheets read the answers as they are when printed, as the dialog does.
    const auto sheets = std::make_shared<const ComparisonSheets>(
        [this, before = *other] { return compareScores(before, m_current()); }, name,
        [this] { return assessmentName(); });
    // Unlike the plan's dialog, a comparison dialog is made new each time, and show keeps only a
    // weak pointer to it.
    show(std::make_shared<ComparisonResults>(
        *std::move(other), name, m_current,
        std::vector<ResultsAction>{{QStringLiteral("Save as &CSV..."), saveCsv},
                                   {QStringLiteral("&Print..."),
                                    [this, sheets] { printResults(*sheets, QStringLiteral("comparison")); }},
                                   {QStringLiteral("Export as P&DF..."),
                                    [this, sheets] {
                                        exportResultsPdf(*sheets, m_dlgComparisonPdfName,
                                                         QStringLiteral("-comparison.pdf"));
                                    }}},
        m_opener));
}

void ResultsCommands::saveAs(const QString& filter, QString& last, const QString& suffix,
                             const std::function<bool(const QString& path, FileError* error)>& write)
{
    saveResultsAs(m_services, filter, offeredName(last, suffix), last, write);
}

void saveResultsAs(Services& services, const QString& filter, const QString& offered, QString& last,
                   const std::function<bool(const QString& path, FileError* error)>& write)
{
    const QString path = services.saveFileDialog(filter, offered);
    if (path.isEmpty())
        return;
    // The path is remembered even when writing fails, so the next dialog offers it again.
    last = path;
    FileError error;
    if (!write(path, &error))
        services.messageBox(error.message(), QString::fromLatin1(kAppTitle), MessageButtons::Ok);
}

void ResultsCommands::savePlanCsv()
{
    saveAs(QStringLiteral("CSV Files (*.csv)|*.csv"), m_dlgCsvName, QStringLiteral("-plan.csv"),
           [this](const QString& path, FileError* error) {
               // The plan is built when the file is written, so the CSV matches the answers at
               // that moment.
               return assessment_file::writeAtomically(path, planCsv(plan()), error);
           });
}

void ResultsCommands::printPlan()
{
    printResults(m_planSheets, QStringLiteral("plan"));
}

void ResultsCommands::exportPlanPdf()
{
    exportResultsPdf(m_planSheets, m_dlgPdfName, QStringLiteral("-plan.pdf"));
}

void ResultsCommands::printResults(const RecordAppendix& sheets, const QString& what)
{
    const QString failed = QStringLiteral("The %1 cannot be printed: %2.");
    QString unavailable;
    const auto printer = m_services.printDialog(
        QStringLiteral("%1 - %2").arg(QString::fromLatin1(kWindowCaption), sheets.title()), unavailable);
    // With no printer, an empty unavailable reports nothing; otherwise it holds the reason
    // printing cannot start.
    if (!printer) {
        if (!unavailable.isEmpty())
            reportFailure(failed.arg(what, unavailable));
        return;
    }
    QString error;
    // The sheets are passed as the appendix of the record printing. A failure with no text gets a
    // general reason.
    if (!m_report.printAnswerRecord(*printer, {}, m_printing.recordName(), &error, &sheets))
        reportFailure(failed.arg(what, error.isEmpty() ? QStringLiteral("the printer failed") : error));
}

void ResultsCommands::exportResultsPdf(const RecordAppendix& sheets, QString& last, const QString& suffix)
{
    saveAs(QStringLiteral("PDF Files (*.pdf)|*.pdf"), last, suffix,
           [&](const QString& path, FileError* error) {
               // The name is read once, so the PDF's title and the record printed into it name the
               // same assessment.
               const QString name = m_printing.recordName();
               return writePdf(
                   m_services, path, QStringLiteral("%1 - %2").arg(sheets.title(), name),
                   [&](Printer& printer, QString* reason) {
                       return m_report.printAnswerRecord(printer, {}, name, reason, &sheets);
                   },
                   error);
           });
}

} // namespace brevant
