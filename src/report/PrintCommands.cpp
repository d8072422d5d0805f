/*
 * Carries out the window's Print, Print Preview and Export as PDF commands by choosing pages (the
 * one shown, or every page of the wizard family) and passing them to PrintReport with a footer
 * name from recordName. Print and Export report failures in a message box, while the preview
 * ignores them. recordName reads the file again through the injected reader and compares its bytes
 * with those the window would save. writePdf draws into memory first and writes the file only
 * after the whole record has printed.
 */
#include "report/PrintCommands.h"

#include "content/Families.h"
#include "content/Questionnaire.h"
#include "files/AssessmentFile.h"
#include "files/FileCommands.h"
#include "navigation/Navigation.h"
#include "widgets/WidgetTree.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

namespace brevant {

namespace {

// An empty reason falls back to a generic one, e.g. ("The page cannot be printed", "") gives "The
// page cannot be printed: the printer failed."
QString withReason(const QString& text, const QString& reason)
{
    return QStringLiteral("%1: %2.").arg(text,
                                         reason.isEmpty() ? QStringLiteral("the printer failed") : reason);
}

} // namespace

PrintCommands::PrintCommands(const WidgetTree& tree, Services& services, const Navigation& navigation,
                             const FileCommands& files, SavedAnswersReader readSavedAnswers)
    : m_tree(tree), m_services(services), m_navigation(navigation), m_files(files),
      m_readSavedAnswers(std::move(readSavedAnswers)), m_report(tree)
{
}

const Widget& PrintCommands::currentPage() const
{
    return m_tree.at(family::fraWizard, m_navigation.iCurrentFrame());
}

QString assessmentDisplayName(const QString& path, bool unsaved)
{
    // For example "/d/Home.txt" with unsaved set gives "Home.txt (unsaved changes)"; no path at
    // all gives the fixed label whatever unsaved says.
    if (path.isEmpty())
        return QStringLiteral("Unsaved assessment");
    const QString name = QFileInfo(path).fileName();
    return unsaved ? name + QStringLiteral(" (unsaved changes)") : name;
}

QString PrintCommands::recordName() const
{
    // The file is read again rather than trusting the unsaved-changes flag, which a text being
    // typed, a text emptied or another program's Save leaves as it was.
    const QString& path = m_files.strFilePathName();
    // A file that can no longer be read yields nothing, which never equals the held bytes, so it
    // is marked unsaved too.
    return assessmentDisplayName(path, !path.isEmpty() && m_readSavedAnswers(path) != m_files.fileBytes());
}

QString PrintCommands::jobTitle(const QString& subject) const
{
    return QStringLiteral("%1 - %2").arg(QString::fromLatin1(kWindowCaption), subject);
}

void PrintCommands::reportFailure(const QString& text)
{
    m_services.messageBox(text, QString::fromLatin1(kAppTitle), MessageButtons::Ok);
}

void PrintCommands::mnPrint_Click()
{
    const Widget& page = currentPage();
    QString unavailable;
    const auto printer = m_services.printDialog(jobTitle(page.caption().trimmed()), unavailable);
    // No printer means either a cancelled dialog or a failure; only a non-empty unavailable text
    // marks a failure worth reporting.
    if (!printer) {
        if (!unavailable.isEmpty())
            reportFailure(withReason(QStringLiteral("The page cannot be printed"), unavailable));
        return;
    }
    // A sheet on paper is kept as a record of the answers, as the PDF is.
    QString error;
    if (!printAnswerRecord(*printer, ExportScope::CurrentPage, recordName(), &error))
        reportFailure(withReason(QStringLiteral("The page cannot be printed"), error));
}

void PrintCommands::mnPrintPreview_Click()
{
    const Widget& page = currentPage();
    // The drawing callback captures name and this by reference, so both must stay alive for as
    // long as printPreview may call it.
    const QString name = recordName();
    // What the preview cannot draw, it leaves out; its own window shows the result. Its print
    // button is File, Print.
    m_services.printPreview(
        jobTitle(page.caption().trimmed()),
        [&](Printer& printer) { (void)printAnswerRecord(printer, ExportScope::CurrentPage, name, nullptr); },
        [this] { mnPrint_Click(); });
}

QString PrintCommands::offeredPdfName(ExportScope scope) const
{
    // In the folder of the PDF written last, else of the assessment; named after the
    // assessment, and for one page after the page too, so that the page's record does not
    // offer to replace the whole one.
    const QString& path = m_files.strFilePathName();
    const QString base = path.isEmpty() ? QStringLiteral("assessment") : QFileInfo(path).completeBaseName();
    // For example path "/d/Home.txt" and page caption " Heating " give "Home - Heating.pdf" for
    // one page and "Home.pdf" for the whole assessment.
    const QString name = scope == ExportScope::WholeAssessment
                             ? base + QStringLiteral(".pdf")
                             : QStringLiteral("%1 - %2.pdf").arg(base, currentPage().caption().trimmed());
    // A folder chosen by an earlier export takes precedence over the assessment's own folder; with
    // neither, only the bare name is offered.
    const QString folder = !m_dlgPdfName.isEmpty() ? QFileInfo(m_dlgPdfName).absolutePath()
                           : path.isEmpty()        ? QString()
                                                   : QFileInfo(path).absolutePath();
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

void PrintCommands::mnExportPdf_Click()
{
    const auto choice = m_services.exportPdfDialog(
        [this](ExportScope scope) { return offeredPdfName(scope); }, currentPage().caption().trimmed());
    if (!choice || choice->path.isEmpty())
        return;
    // The chosen path is remembered even when the export then fails, so the next offer starts in
    // that folder.
    m_dlgPdfName = choice->path;
    FileError error;
    if (!exportPdf(choice->path, choice->scope, &error))
        reportFailure(error.message());
}

bool PrintCommands::printAnswerRecord(Printer& printer, ExportScope scope, const QString& fileName,
                                      QString* error) const
{
    std::vector<const Widget*> pages;
    if (scope == ExportScope::CurrentPage) {
        pages.push_back(&currentPage());
    } else {
        // Pages follow the wizard family's order in the tree; the appendix is added only for the
        // whole assessment.
        for (const Widget* page : m_tree.family(family::fraWizard))
            pages.push_back(page);
    }
    return m_report.printAnswerRecord(printer, pages, fileName, error,
                                      scope == ExportScope::WholeAssessment ? m_appendix : nullptr);
}

bool PrintCommands::exportPdf(const QString& path, ExportScope scope, FileError* error)
{
    // The name is computed once so the job title and every footer show the same marking.
    const QString name = recordName();
    return writePdf(
        m_services, path, jobTitle(name),
        [&](Printer& printer, QString* reason) { return printAnswerRecord(printer, scope, name, reason); },
        error);
}

bool writePdf(Services& services, const QString& path, const QString& title,
              const std::function<bool(Printer&, QString*)>& print, FileError* error)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QString reason;
    auto printer = services.pdfPrinter(pdf, title);
    if (!printer) {
        if (error)
            *error = {path, 0, QStringLiteral("cannot be made: there is no PDF printer")};
        return false;
    }
    const bool printed = print(*printer, &reason);
    // The printer is released before the buffer is read, so everything it drew is in pdf.data()
    // when it is written.
    printer.reset();
    // Both failures return before anything is written, so an existing file at path stays as it
    // was.
    if (!printed) {
        if (error)
            *error = {path, 0, QStringLiteral("cannot be made: %1").arg(reason)};
        return false;
    }
    return assessment_file::writeAtomically(path, pdf.data(), error);
}

} // namespace brevant
