/*
 * Runs the Portfolio command: asks for folders, reads every assessment file found in them with a
 * reader from makeReader, builds a Portfolio and hands a PortfolioResults view to the services to
 * show. The view's two actions call exportPortfolioPdf and savePortfolioCsv, which work from the
 * stored portfolio and do nothing before one has been read. The folder picked and the names last
 * saved under stay in this object from one use to the next.
 */
#include "portfolio/PortfolioCommands.h"

#include "content/Questionnaire.h"
#include "files/AssessmentFile.h"
#include "plan/ResultsCommands.h"
#include "portfolio/PortfolioFormat.h"
#include "portfolio/PortfolioResults.h"
#include "portfolio/PortfolioSheets.h"
#include "report/PrintCommands.h"
#include "widgets/Services.h"

#include <QDir>

namespace brevant {

namespace {

// How many unreadable files a message names before it only counts the rest.
constexpr qsizetype kNamedFailures = 8;

} // namespace

// services and tree are held by reference, so both must outlive this object.
PortfolioCommands::PortfolioCommands(Services& services, const WidgetTree& tree,
                                     std::function<QuestionCatalogue()> catalogue,
                                     std::function<RecordReader()> makeReader,
                                     std::function<bool(const QString&)> open)
    : m_services(services), m_tree(tree), m_catalogue(std::move(catalogue)),
      m_makeReader(std::move(makeReader)), m_open(std::move(open))
{
}

void PortfolioCommands::reportFailure(const QString& text)
{
    m_services.messageBox(text, QString::fromLatin1(kAppTitle), MessageButtons::Ok);
}

std::shared_ptr<const Portfolio> PortfolioCommands::read(const QStringList& folders)
{
    // A fresh reader for each reading of the folders.
    const RecordReader reader = m_makeReader();
    std::vector<AssessmentRecord> records;
    QStringList failures;
    // Unreadable files and unreadable folders are both collected as failures, and reading goes on.
    forEachPortfolioFile(
        folders,
        [&](const PortfolioFile& file) {
            FileError error;
            if (auto record = reader(file, &error))
                records.push_back(*std::move(record));
            else
                failures << error.message();
        },
        [&](const FileError& error) { failures << error.message(); });
    if (!failures.isEmpty()) {
        // With 11 failures, 8 are named, followed by "... and 3 more."
        QStringList named = failures.mid(0, kNamedFailures);
        if (failures.size() > kNamedFailures)
            named << QStringLiteral("... and %1 more.").arg(failures.size() - kNamedFailures);
        reportFailure(
            QStringLiteral("%1 of the files cannot be read and are left out of the portfolio:\n\n%2")
                .arg(failures.size())
                .arg(named.join(u'\n')));
    }
    // When nothing was read this second message follows any failure message, and the previous
    // portfolio stays shown.
    if (records.empty()) {
        reportFailure(QStringLiteral("No assessment file was read in %1.")
                          .arg(QDir::toNativeSeparators(folders.join(QStringLiteral(", ")))));
        return nullptr;
    }
    return std::make_shared<const Portfolio>(makePortfolio(std::move(records)));
}

void PortfolioCommands::mnPortfolio_Click()
{
    const QStringList folders =
        m_services.foldersDialog(QStringLiteral("Portfolio: pick the folders of the sites"), m_dlgFolder);
    if (folders.isEmpty())
        return;
    // The first folder picked becomes where the next folder dialog starts and where save dialogs
    // offer a new name.
    m_dlgFolder = folders.constFirst();
    auto portfolio = read(folders);
    if (!portfolio)
        return;
    m_portfolio = std::move(portfolio);
    // The view's open takes no result, so the bool from m_open is dropped.
    const auto open = [this](const QString& path) { (void)m_open(path); };
    // The view shares ownership of the portfolio, and the catalogue is fetched anew each time a
    // portfolio is shown.
    m_results = std::make_shared<PortfolioResults>(
        m_portfolio, m_catalogue(), m_services.locale(), open,
        std::vector<ResultsAction>{{QStringLiteral("Export as P&DF..."), [this] { exportPortfolioPdf(); }},
                                   {QStringLiteral("Save as &CSV..."), [this] { savePortfolioCsv(); }}});
    m_services.showResults(m_results);
}

QString PortfolioCommands::offeredName(const QString& last, const QString& suffix) const
{
    // With no name saved under yet and the folder "C:/sites", this offers
    // "C:/sites/portfolio.pdf".
    return !last.isEmpty() ? last : QDir(m_dlgFolder).filePath(QStringLiteral("portfolio") + suffix);
}

void PortfolioCommands::exportPortfolioPdf()
{
    if (!m_portfolio)
        return;
    saveResultsAs(m_services, QStringLiteral("PDF Files (*.pdf)|*.pdf"),
                  offeredName(m_dlgPdfName, QStringLiteral(".pdf")), m_dlgPdfName,
                  [this](const QString& path, FileError* error) {
                      // The catalogue and sheets are made for each export and live until writePdf
                      // returns, which the print callback uses by reference.
                      const QuestionCatalogue catalogue = m_catalogue();
                      const PortfolioSheets sheets(*m_portfolio, catalogue, m_services.locale());
                      return writePdf(
                          m_services, path,
                          QStringLiteral("%1 - Portfolio").arg(QString::fromLatin1(kWindowCaption)),
                          [&](Printer& printer, QString* reason) {
                              // The report prints under the title "Portfolio", its pages drawn
                              // from sheets, any failure reason passed back through reason.
                              return PrintReport(m_tree).printAnswerRecord(
                                  printer, {}, QStringLiteral("Portfolio"), reason, &sheets);
                          },
                          error);
                  });
}

void PortfolioCommands::savePortfolioCsv()
{
    if (!m_portfolio)
        return;
    saveResultsAs(m_services, QStringLiteral("CSV Files (*.csv)|*.csv"),
                  offeredName(m_dlgCsvName, QStringLiteral(".csv")), m_dlgCsvName,
                  [this](const QString& path, FileError* error) {
                      // The CSV bytes go to the path through the same atomic write the assessment
                      // files use.
                      return assessment_file::writeAtomically(path, portfolioCsv(*m_portfolio), error);
                  });
}

} // namespace brevant
