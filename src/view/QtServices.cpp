/*
 * Gives the program's windows their dialogs as Qt dialogs, each owned by m_parent, a QPointer that
 * is null until setParentWidget is called. The open and save dialogs go through runFileDialog,
 * which turns the program's "description|pattern" filters into Qt name filters and a default
 * suffix. A results dialog is modeless and kept in m_results, so that asking again for the same
 * source raises the open one; its place is restored from the settings or worked out with
 * placeBeside. showModal consumes the steps given by whileNextModalWaits, so each batch serves
 * only the next modal window. Printing to paper goes through PaperPrinter, which owns the QPrinter
 * the system dialog set up.
 */
#include "view/QtServices.h"

#include "print/PainterPrinter.h"
#include "view/DialogPlacement.h"
#include "view/DialogView.h"
#include "view/FileIconsByName.h"
#include "view/ResultsDialog.h"
#include "view/WindowView.h"
#include "widgets/Form.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

namespace brevant {

namespace {

// The extension a typed name without one gets: that of the first filter's first pattern.
QString defaultSuffix(const QString& filter)
{
    // Only the first pair counts: for "Text (*.txt)|*.txt;*.log|All (*.*)|*.*" the pattern is
    // "*.txt" and the suffix "txt", while a first pattern "*.*" leaves "*", which holds a wildcard
    // and gives no suffix.
    const QString pattern = filter.section(u'|', 1, 1).section(u';', 0, 0).trimmed();
    if (!pattern.startsWith(QLatin1String("*.")))
        return {};
    const QString suffix = pattern.mid(2);
    return suffix.contains(u'*') || suffix.contains(u'?') ? QString() : suffix;
}

QString runFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& filter,
                      const QString& fileName)
{
    // Outlives the dialog, which only borrows it.
    FileIconsByName icons;
    QFileDialog dialog(parent);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(mode);
    // Opening accepts only a file that exists; saving accepts any name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(qtNameFilters(filter));
    dialog.setDefaultSuffix(defaultSuffix(filter));
    // A folder opens the dialog there; a file has its name preselected, in its own folder only
    // when that folder exists.
    if (!fileName.isEmpty()) {
        const QFileInfo info(fileName);
        if (info.isDir()) {
            dialog.setDirectory(fileName);
        } else {
            if (info.dir().exists())
                dialog.setDirectory(info.absolutePath());
            dialog.selectFile(info.fileName());
        }
    }
    // Cancelling gives an empty string, as does an accepted dialog with no file selected.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}

// Paper from the system's print dialog: the printer owned, and a job that the print system
// refused reported as failed.
class PaperPrinter : public PainterPrinter {
public:
    // The cast takes device() to be the QPrinter just handed to the base.
    explicit PaperPrinter(std::unique_ptr<QPrinter> printer)
        : PainterPrinter(std::move(printer)), m_printer(static_cast<QPrinter&>(device()))
    {
    }

    bool startJob() override
    {
        // A printer that is not valid fails before any page is started, and its name goes into the
        // error.
        if (!m_printer.isValid()) {
            setErrorString(
                QStringLiteral("the printer \"%1\" is not available").arg(m_printer.printerName()));
            return false;
        }
        // The state is read after the base has started and after it has ended, and failed() sets
        // the error string whenever the printer reports an error.
        return PainterPrinter::startJob() && !failed();
    }

    bool endJob() override { return PainterPrinter::endJob() && !failed(); }

private:
    bool failed()
    {
        if (m_printer.printerState() != QPrinter::Error)
            return false;
        setErrorString(QStringLiteral("the printer \"%1\" reported an error").arg(m_printer.printerName()));
        return true;
    }

    QPrinter& m_printer;
};

} // namespace

QStringList qtNameFilters(const QString& filter)
{
    QStringList filters;
    const QStringList parts = filter.split(u'|');
    // i moves two at a time, so a last description with no pattern after it is dropped;
    // "Text|*.txt;*.log" gives "Text (*.txt *.log)", and "Text Files (*.txt)|*.txt" stays as it
    // is.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ').trimmed();
        if (description.contains(u'(' + patterns + u')'))
            filters << description;
        else
            filters << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return filters;
}

MessageResult QtServices::messageBox(const QString& text, const QString& title, MessageButtons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, m_parent);
    // A box with only Ok reports Ok, however it was closed.
    if (buttons == MessageButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.exec();
        return MessageResult::Ok;
    }
    if (buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    }
    // Enter picks Yes; Escape picks No or Cancel. Any other outcome, no button included, falls to
    // Cancel below.
    box.setDefaultButton(QMessageBox::Yes);
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return MessageResult::Yes;
    case QMessageBox::No:
        return MessageResult::No;
    default:
        return MessageResult::Cancel;
    }
}

void QtServices::aboutBox(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, m_parent);
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    QPushButton* aboutQt = box.addButton(QStringLiteral("About &Qt"), QMessageBox::HelpRole);
    box.setDefaultButton(QMessageBox::Ok);
    // The toolkit's notice opens over this box, which stays until closed.
    aboutQt->disconnect();
    QObject::connect(aboutQt, &QPushButton::clicked, &box, [&box] { QMessageBox::aboutQt(&box); });
    box.exec();
}

QString QtServices::openFileDialog(const QString& filter, const QString& fileName)
{
    return runFileDialog(m_parent, QFileDialog::AcceptOpen, filter, fileName);
}

QString QtServices::saveFileDialog(const QString& filter, const QString& fileName)
{
    return runFileDialog(m_parent, QFileDialog::AcceptSave, filter, fileName);
}

QStringList QtServices::foldersDialog(const QString& title, const QString& folder)
{
    // Qt's own dialog, whose lists can be told to take more than one folder.
    QFileDialog dialog(m_parent, title, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Extended selection is set on the dialog's list and tree views, which exist because the
    // native dialog is not used; selectedFiles then returns every folder picked.
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
        if (qobject_cast<QListView*>(view) || qobject_cast<QTreeView*>(view))
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

void QtServices::showResults(const std::shared_ptr<ResultsSource>& results)
{
    // A dialog that was closed has been deleted, since it deletes itself on close, and its entry
    // is dropped first; a source that is already gone never matches.
    std::erase_if(m_results, [](const auto& open) { return open.second.isNull(); });
    for (const auto& [source, dialog] : m_results) {
        if (source.lock() == results) {
            dialog->raise();
            dialog->activateWindow();
            return;
        }
    }
    auto* dialog = new ResultsDialog(results, m_parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_results.emplace_back(results, dialog);
    // The same key restores the place now and stores it later.
    const QString key = results->placeKey();
    // Without a parent nothing is placed here, and the size set in the dialog's constructor
    // stands.
    if (!restorePlace(*dialog, key) && m_parent) {
        // Beside the window where the screen has room, else over its side but clear of the page.
        const QRect window = m_parent->frameGeometry();
        const auto* shell = qobject_cast<const WindowView*>(m_parent);
        const QRect page = shell ? shell->pageInSight() : window;
        const QFontMetrics metrics = dialog->fontMetrics();
        // The least size is 60 average characters by 24 lines, or the dialog's minimum when that
        // is larger; the preferred size is the dialog's current one.
        const QSize least = QSize(metrics.averageCharWidth() * 60, metrics.lineSpacing() * 24)
                                .expandedTo(dialog->minimumSizeHint());
        const QRect place =
            placeBeside(window, page, m_parent->screen()->availableGeometry(), dialog->size(), least);
        dialog->resize(place.size());
        dialog->move(place.topLeft());
    }
    // Closed, or still open when the program ends.
    const auto remember = [dialog, key] { rememberPlace(*dialog, key); };
    // Both connections have the dialog as context, so neither fires after it has been deleted.
    QObject::connect(dialog, &QDialog::finished, dialog, remember);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, dialog, remember);
    dialog->show();
}

namespace {

// Runs steps one at a time in turns of the event loop, from the end of the first paint of a
// window on.
class StepsAfterPaint : public QObject {
public:
    // With no steps the filter is never installed and nothing runs.
    StepsAfterPaint(QWidget& window, std::vector<std::function<void()>> steps)
        : m_window(window), m_steps(std::move(steps))
    {
        // Any widget of the window may be the first to paint.
        if (!m_steps.empty())
            qApp->installEventFilter(this);
    }
    ~StepsAfterPaint() override { qApp->removeEventFilter(this); }
    StepsAfterPaint(const StepsAfterPaint&) = delete;
    StepsAfterPaint& operator=(const StepsAfterPaint&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only a paint of a widget inside this window counts; after the first one the filter is
        // removed, so later paints start nothing.
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &m_window) {
            qApp->removeEventFilter(this);
            // A zero timer runs once the paint has been handled, and after the input that came
            // meanwhile.
            m_next.setSingleShot(true);
            m_next.setInterval(0);
            // Each timeout runs one step and restarts the timer while any step is left, so the
            // events that arrive between steps are handled in turn.
            connect(&m_next, &QTimer::timeout, this, [this] {
                if (m_done < m_steps.size())
                    m_steps[m_done++]();
                if (m_done < m_steps.size())
                    m_next.start();
            });
            m_next.start();
        }
        return false;
    }

private:
    QWidget& m_window;
    std::vector<std::function<void()>> m_steps;
    size_t m_done = 0;
    QTimer m_next;
};

} // namespace

void QtServices::showModal(Form& window)
{
    // The form is loaded before the dialog's constructor reads its tree for the title, the frame
    // and the placement.
    window.Form_Load();
    DialogView dialog(window, m_parent);
    // std::exchange leaves m_whileWaiting empty, so a later modal window gets no steps; steps and
    // its timer are destroyed when exec returns.
    const StepsAfterPaint steps(dialog, std::exchange(m_whileWaiting, {}));
    dialog.exec();
}

std::optional<ExportScope> askExportScope(QWidget* parent, const QString& pageTitle)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Export as PDF"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Export to PDF:"), &dialog));
    auto* currentPage = new QRadioButton(QStringLiteral("The &current page: %1").arg(pageTitle), &dialog);
    auto* wholeAssessment =
        new QRadioButton(QStringLiteral("The &whole assessment, all eight pages"), &dialog);
    // The current page is picked unless the user chooses otherwise.
    currentPage->setChecked(true);
    layout->addWidget(currentPage);
    layout->addWidget(wholeAssessment);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return wholeAssessment->isChecked() ? ExportScope::WholeAssessment : ExportScope::CurrentPage;
}

std::unique_ptr<Printer> QtServices::printDialog(const QString& title, QString& unavailable)
{
    // With no printer installed, the reason is given in unavailable and no dialog is shown.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        unavailable = QStringLiteral("no printer is installed; Export as PDF keeps it as a file");
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(title);
    printer->setPageOrientation(QPageLayout::Portrait);
    QPrintDialog dialog(printer.get(), m_parent);
    // Page ranges are turned off, so the whole document is printed.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // The QPrinter's ownership passes to the PaperPrinter returned.
    return std::make_unique<PaperPrinter>(std::move(printer));
}

void QtServices::printPreview(const QString& title, const std::function<void(Printer&)>& print,
                              const std::function<void()>& printCommand)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintPreviewDialog dialog(&printer, m_parent);
    dialog.setWindowTitle(title);
    // Each time the preview asks for pages, print draws them again into a new PainterPrinter on
    // the preview's printer.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* shown) {
        PainterPrinter preview(*shown);
        print(preview);
    });
    // The preview's print button would print to the printer the preview drew for, or to a PDF
    // file of its own choosing when there is no printer: it goes through Print instead.
    bool printAsked = false;
    // Every action whose text, with the '&' removed, reads "Print" is rerouted: it closes the
    // preview, and printCommand runs only after exec has returned.
    for (QAction* action : dialog.findChildren<QAction*>()) {
        if (action->text().remove(u'&') != QLatin1String("Print"))
            continue;
        QObject::disconnect(action, &QAction::triggered, &dialog, nullptr);
        QObject::connect(action, &QAction::triggered, &dialog, [&] {
            printAsked = true;
            dialog.accept();
        });
    }
    dialog.exec();
    if (printAsked)
        printCommand();
}

std::optional<PdfExportChoice>
QtServices::exportPdfDialog(const std::function<QString(ExportScope)>& fileName, const QString& pageTitle)
{
    // The scope is asked first because the suggested file name depends on it; cancelling either
    // dialog gives nothing.
    const auto scope = askExportScope(m_parent, pageTitle);
    if (!scope)
        return std::nullopt;
    const QString path = runFileDialog(m_parent, QFileDialog::AcceptSave,
                                       QStringLiteral("PDF Files (*.pdf)|*.pdf"), fileName(*scope));
    if (path.isEmpty())
        return std::nullopt;
    return PdfExportChoice{path, *scope};
}

std::unique_ptr<Printer> QtServices::pdfPrinter(QIODevice& device, const QString& title)
{
    // The paper size follows the system locale.
    return makePdfPrinter(device, title, usualPaper(QLocale::system()));
}

} // namespace brevant
