#pragma once

#include "report/PrintReport.h"
#include "widgets/Services.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace brevant {

class FileCommands;
class Navigation;
class Printer;
class Widget;
class WidgetTree;
struct FileError;

// The window's print commands: Print and Print Preview of the page shown, and Export as PDF of
// that page or of the whole assessment. A printer or a file that fails is reported in a message
// box and leaves the window and any file as they were; a cancelled dialog does nothing.
class PrintCommands {
public:
    // Reads the assessment file at path as Open reads it, into an engine of its own, and gives
    // the bytes that Save would write for the answers it holds; nothing when it cannot be read.
    using SavedAnswersReader = std::function<std::optional<QByteArray>(const QString& path)>;

    PrintCommands(const WidgetTree& tree, Services& services, const Navigation& navigation,
                  const FileCommands& files, SavedAnswersReader readSavedAnswers);

    void mnPrint_Click();
    void mnPrintPreview_Click();
    void mnExportPdf_Click();

    // Prints the page shown, or all pages in order, as a record of the answers that names
    // fileName in its footers. False, with error saying why, when the printer failed.
    bool printAnswerRecord(Printer& printer, ExportScope scope, const QString& fileName,
                           QString* error) const;
    // Writes the record of scope as a PDF to path, replacing the file only once all of it is
    // written. On failure returns false and sets error.
    bool exportPdf(const QString& path, ExportScope scope, FileError* error);
    // The sheets that follow the eight pages in the record of the whole assessment; none by
    // default. appendix must outlive these commands.
    void setRecordAppendix(const RecordAppendix* appendix) { m_appendix = appendix; }

    // The name of the assessment file in use as a record of the answers shows it, marked
    // "(unsaved changes)" when the file does not hold the answers the window holds: answers
    // changed since it was opened or saved, or the file changed since.
    QString recordName() const;

private:
    const Widget& currentPage() const;
    // The name Export as PDF offers for a record of scope.
    QString offeredPdfName(ExportScope scope) const;
    QString jobTitle(const QString& subject) const;
    void reportFailure(const QString& text);

    const WidgetTree& m_tree;
    Services& m_services;
    const Navigation& m_navigation;
    const FileCommands& m_files;
    SavedAnswersReader m_readSavedAnswers;
    PrintReport m_report;
    const RecordAppendix* m_appendix = nullptr;
    // The name the export dialog holds from one use to the next.
    QString m_dlgPdfName;
};

// Writes what print draws, as a PDF job titled title, to path: made in memory first, so that
// the file is replaced only once all of it exists. print returns false with a reason when the
// printer failed. On failure returns false and sets error.
bool writePdf(Services& services, const QString& path, const QString& title,
              const std::function<bool(Printer&, QString*)>& print, FileError* error);

// The name of the assessment file in use (path), as footers and titles show it; unsaved marks
// a record of answers that the file does not hold.
QString assessmentDisplayName(const QString& path, bool unsaved = false);

} // namespace brevant
