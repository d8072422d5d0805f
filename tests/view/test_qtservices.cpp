// The desktop program's dialogs: what the message box offers and returns, where the file
// dialogs start and what they yield, and the print dialog, the preview and the PDF export.
#include "support/WhenModal.h"
#include "view/QtServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

using namespace brevant;

namespace {

// Ends the run with a failure when it has not been dismissed in time: a dialog that blocks the
// program never comes back to the test to fail it.
class Watchdog {
public:
    // The thread waits for up to the limit; if the flag is not set by then, qFatal ends the whole
    // run with the message. The predicate covers spurious wake-ups, and a dismissal that comes
    // before the wait has begun.
    Watchdog(std::chrono::seconds limit, const char* what)
        : m_thread([this, limit, what] {
              std::unique_lock lock(m_mutex);
              if (!m_done.wait_for(lock, limit, [this] { return m_dismissed; }))
                  qFatal("%s", what);
          })
    {
    }
    // The flag is set under the lock before notifying, so the waiting thread either sees it at
    // once or is woken by the notify; join keeps the thread from outliving the members it uses.
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_dismissed = true;
        }
        m_done.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_dismissed = false;
    // Declared last so it is built after the mutex, condition variable and flag it touches, since
    // members are built in declaration order.
    std::thread m_thread;
};

} // namespace

// Each test registers, through whenModal, a handler for the next modal dialog of a given type,
// then calls a QtServices method that opens it; the handler reads and closes the dialog, and the
// test checks what the call returned.
class TestQtServices : public QObject {
    Q_OBJECT

    // The dialogs remember the last folder visited; here they remember it apart from the user's
    // own settings, or a run that visits /proc would send every later dialog there.
    QTemporaryDir m_settings;

private slots:
    // Points the per-user settings of both native and INI formats into the temporary folder for
    // every test of the class.
    void initTestCase()
    {
        QVERIFY(m_settings.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }

    // Each "description|pattern" pair becomes one Qt filter: a description that already shows its
    // pattern is kept as it is, otherwise the patterns are added in brackets, with ';' turned into
    // spaces.
    void nameFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("the assessment files")
            << "Text Files (*.txt)|*.txt" << QStringList{"Text Files (*.txt)"};
        QTest::newRow("description without its pattern")
            << "Assessments|*.txt;*.brv" << QStringList{"Assessments (*.txt *.brv)"};
        QTest::newRow("two pairs") << "Text Files (*.txt)|*.txt|All Files (*.*)|*.*"
                                   << QStringList{"Text Files (*.txt)", "All Files (*.*)"};
    }

    void nameFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(qtNameFilters(filter), expected);
    }

    // A key of 0 means the row clicks the named button instead of pressing a key.
    void messageBox_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("expected");
        const int none = QMessageBox::NoButton;
        const int ok = int(MessageButtons::Ok);
        const int ync = int(MessageButtons::YesNoCancel);
        QTest::newRow("OK by Enter") << ok << int(Qt::Key_Return) << none << int(MessageResult::Ok);
        QTest::newRow("Enter takes Yes") << ync << int(Qt::Key_Return) << none << int(MessageResult::Yes);
        QTest::newRow("No clicked") << ync << 0 << int(QMessageBox::No) << int(MessageResult::No);
        QTest::newRow("Cancel clicked") << ync << 0 << int(QMessageBox::Cancel) << int(MessageResult::Cancel);
        QTest::newRow("Escape cancels") << ync << int(Qt::Key_Escape) << none << int(MessageResult::Cancel);
        const int yn = int(MessageButtons::YesNo);
        QTest::newRow("Yes/No: Enter takes Yes")
            << yn << int(Qt::Key_Return) << none << int(MessageResult::Yes);
        QTest::newRow("Yes/No: No clicked") << yn << 0 << int(QMessageBox::No) << int(MessageResult::No);
        // With only Yes and No on offer, Escape answers No, where a box with Cancel answers
        // Cancel.
        QTest::newRow("Yes/No: Escape says No")
            << yn << int(Qt::Key_Escape) << none << int(MessageResult::No);
    }

    void messageBox()
    {
        QFETCH(int, buttons);
        QFETCH(int, key);
        QFETCH(int, clicked);
        QFETCH(int, expected);
        // Starts at Warning so that the NoIcon comparison proves the box's icon was actually read.
        QMessageBox::Icon icon = QMessageBox::Warning;
        QString title;
        QString text;
        QMessageBox::StandardButtons offered;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            icon = box->icon();
            title = box->windowTitle();
            text = box->text();
            offered = box->standardButtons();
            if (key)
                QTest::keyClick(box, Qt::Key(key));
            else
                box->button(QMessageBox::StandardButton(clicked))->click();
        });

        QtServices services;
        const MessageResult result =
            services.messageBox(QStringLiteral("Do you want to save changes?"),
                                QStringLiteral("File Has Changed"), MessageButtons(buttons));

        QCOMPARE(int(result), expected);
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(title, QStringLiteral("File Has Changed"));
        QCOMPARE(text, QStringLiteral("Do you want to save changes?"));
        // The buttons offered must match the requested set exactly, neither fewer nor more.
        switch (MessageButtons(buttons)) {
        case MessageButtons::Ok:
            QCOMPARE(offered, QMessageBox::StandardButtons(QMessageBox::Ok));
            break;
        case MessageButtons::YesNo:
            QCOMPARE(offered, QMessageBox::Yes | QMessageBox::No);
            break;
        case MessageButtons::YesNoCancel:
            QCOMPARE(offered, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
    }

    // Each row names a dialog and how its focus widget is described: a button's text, the file
    // name box, or the preview's sheets.
    void dialogsStartWhereTheKeyboardIsNeededAndEscapeCloses_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("focus"); // what has the focus when it opens
        QTest::newRow("message with OK") << "ok"
                                         << "OK";
        QTest::newRow("save changes?") << "yesNoCancel"
                                       << "Yes";
        QTest::newRow("restore answers?") << "yesNo"
                                          << "Yes";
        QTest::newRow("open") << "open"
                              << "file name";
        QTest::newRow("save as") << "save"
                                 << "file name";
        QTest::newRow("export as PDF: the scope") << "export"
                                                  << "The current page: Summary Results";
        QTest::newRow("print preview") << "preview"
                                       << "the sheets"; // arrows and Page keys move through them
    }

    // The handler records what has the focus, checks it lies inside the dialog and presses Escape
    // there; every dialog must then hand back its cancel value.
    void dialogsStartWhereTheKeyboardIsNeededAndEscapeCloses()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, focus);
        QString focused;
        whenModal<QDialog>([&](QDialog* shown) {
            // Waits for the dialog to take the focus, which may arrive after it is shown.
            QTRY_VERIFY(QApplication::focusWidget());
            QWidget* has = QApplication::focusWidget();
            // A button's text is compared with its '&' access-key marks removed.
            if (auto* button = qobject_cast<QAbstractButton*>(has))
                focused = button->text().remove(u'&');
            else if (qobject_cast<QLineEdit*>(has) && has->objectName() == u"fileNameEdit")
                focused = QStringLiteral("file name");
            else if (qobject_cast<QPrintPreviewWidget*>(has))
                focused = QStringLiteral("the sheets");
            QVERIFY(shown->isAncestorOf(has));
            QTest::keyClick(has, Qt::Key_Escape);
        });
        // Built after the handler is registered: if Escape does not close the dialog, the blocked
        // call never returns, and the watchdog ends the run after 20 seconds.
        const Watchdog watchdog(std::chrono::seconds(20), "a dialog did not close on Escape");
        QtServices services;
        const QString filter = QStringLiteral("Text Files (*.txt)|*.txt");
        if (dialog == u"open") {
            QCOMPARE(services.openFileDialog(filter, QString()), QString());
        } else if (dialog == u"export") {
            QVERIFY(!services.exportPdfDialog([](ExportScope) { return QString(); },
                                              QStringLiteral("Summary Results")));
        } else if (dialog == u"preview") {
            services.printPreview(
                QStringLiteral("Title"), [](Printer&) {}, [] {});
        } else if (dialog == u"save") {
            QCOMPARE(services.saveFileDialog(filter, QString()), QString());
        } else {
            const MessageButtons buttons = dialog == u"ok"      ? MessageButtons::Ok
                                           : dialog == u"yesNo" ? MessageButtons::YesNo
                                                                : MessageButtons::YesNoCancel;
            const MessageResult answer =
                services.messageBox(QStringLiteral("Text"), QStringLiteral("Title"), buttons);
            // Escape answers Ok for a box with only OK, No for Yes/No, and Cancel for
            // Yes/No/Cancel.
            QCOMPARE(answer, dialog == u"ok"      ? MessageResult::Ok
                             : dialog == u"yesNo" ? MessageResult::No
                                                  : MessageResult::Cancel);
        }
        QCOMPARE(focused, focus);
    }

    // The save dialog starts in the folder of the file given, offers its one filter, and adds the
    // filter's extension to a bare name.
    void saveDialogAddsTheFiltersExtension()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QStringList filters;
        QString startDir;
        whenModal<QFileDialog>([&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            startDir = dialog->directory().absolutePath();
            // Typed into the name box, as a user would: selectFile() leaves the box alone
            // while it has the keyboard focus, which it may or may not have yet.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(QStringLiteral("plant"));
            static_cast<QDialog*>(dialog)->accept();
        });
        QtServices services;
        const QString path = services.saveFileDialog(QStringLiteral("Text Files (*.txt)|*.txt"),
                                                     dir.filePath(QStringLiteral("old.txt")));
        QCOMPARE(filters, QStringList{QStringLiteral("Text Files (*.txt)")});
        QCOMPARE(startDir, QDir(dir.path()).absolutePath());
        // "plant" typed with the .txt filter comes back as plant.txt in the folder the dialog
        // started in.
        QCOMPARE(path, QDir(dir.path()).absoluteFilePath(QStringLiteral("plant.txt")));
    }

    // Folders for a portfolio: more than one may be picked, as the list shows them picked
    // ("North" "South" in the name box); Cancel yields none.
    void foldersDialogPicksMoreThanOneFolder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath("North") && QDir(dir.path()).mkpath("South"));
        QAbstractItemView::SelectionMode listSelection = QAbstractItemView::NoSelection;
        whenModal<QFileDialog>([&](QFileDialog* dialog) {
            if (auto* list = dialog->findChild<QListView*>(QStringLiteral("listView")))
                listSelection = list->selectionMode();
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(QStringLiteral("\"North\" \"South\""));
            static_cast<QDialog*>(dialog)->accept();
        });
        QtServices services;
        const QStringList folders = services.foldersDialog(QStringLiteral("Sites"), dir.path());
        // The list allows extended selection, so several folders can be picked at once.
        QCOMPARE(listSelection, QAbstractItemView::ExtendedSelection);
        QCOMPARE(folders, QStringList({QDir(dir.path()).absoluteFilePath("North"),
                                       QDir(dir.path()).absoluteFilePath("South")}));

        whenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        // A rejected dialog returns an empty list.
        QCOMPARE(services.foldersDialog(QStringLiteral("Sites"), dir.path()), QStringList());
    }

    // The open dialog preselects the file given, accepting returns that file, and cancelling
    // returns an empty string.
    void openDialogStartsAtTheFileGivenAndCancelYieldsNothing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString existing = QDir(dir.path()).absoluteFilePath(QStringLiteral("plant.txt"));
        QFile file(existing);
        // An empty file is created, so the dialog has an existing file to select.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        QStringList preselected;
        whenModal<QFileDialog>([&](QFileDialog* dialog) {
            preselected = dialog->selectedFiles();
            static_cast<QDialog*>(dialog)->accept();
        });
        QtServices services;
        QCOMPARE(services.openFileDialog(QStringLiteral("Text Files (*.txt)|*.txt"), existing), existing);
        QCOMPARE(preselected, QStringList{existing});

        whenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        QCOMPARE(services.openFileDialog(QStringLiteral("Text Files (*.txt)|*.txt"), existing), QString());
    }

    void fileDialogsListSpecialFilesWithoutReadingThem_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }

    void fileDialogsListSpecialFilesWithoutReadingThem()
    {
        QFETCH(bool, save);
        // Reading the kernel's message log waits for the next message: a file that would hold a
        // dialog that reads it up for good. Only a Linux administrator can open it.
        const QString special = QStringLiteral("/proc/kmsg");
        if (!QFileInfo(special).isReadable())
            QSKIP("needs a readable /proc/kmsg (Linux, run as root)");
        // The 60-second limit is longer than the 30-second wait inside the handler, so a slow
        // listing fails through the check and not the watchdog.
        const Watchdog watchdog(std::chrono::seconds(60), "the file dialog blocked on /proc/kmsg");

        QString typeShown;
        whenModal<QFileDialog>([&](QFileDialog* dialog) {
            auto* model = dialog->findChild<QFileSystemModel*>();
            QVERIFY(model);
            // The type column is filled in as the folder is listed, for each file in turn.
            QTRY_VERIFY_WITH_TIMEOUT(!model->type(model->index(special)).isEmpty(), 30000);
            typeShown = model->type(model->index(special));
            dialog->reject();
        });
        QtServices services;
        const QString filter = QStringLiteral("All Files (*)|*");
        const QString chosen = save ? services.saveFileDialog(filter, QStringLiteral("/proc/"))
                                    : services.openFileDialog(filter, QStringLiteral("/proc/"));
        QCOMPARE(chosen, QString());
        // A type shown for the file means the folder was listed without the dialog blocking on it.
        QVERIFY(!typeShown.isEmpty());
    }

    // The preview shows every sheet drawn, on the portrait paper of a real printer.
    void previewShowsTheSheetsDrawn()
    {
        int pages = 0;
        whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
            pages = dialog->findChild<QPrintPreviewWidget*>()->pageCount();
            dialog->reject();
        });
        QtServices services;
        int runs = 0;
        // The drawing is counted instead of expected once, since the preview may lay the sheets
        // out more than once.
        services.printPreview(
            "Steam System Brevant - Summary Results",
            [&](Printer& printer) {
                ++runs;
                QVERIFY(printer.startJob());
                // The sheet's height times twips per pixel must exceed 15000, which the test takes
                // as its measure of portrait paper.
                QVERIFY(printer.sheetHeight() * printer.twipsPerPixelY() > 15000);
                QVERIFY(printer.drawText(QRect(100, 100, 2000, 300), "Summary Results", Alignment::Left));
                // The second sheet is what makes the preview's page count 2.
                QVERIFY(printer.newSheet());
                QVERIFY(printer.drawMark(QRect(100, 100, 150, 150), AnswerMark::TickedCheckBox));
                QVERIFY(printer.endJob());
            },
            [] {});
        QVERIFY(runs >= 1);
        QCOMPARE(pages, 2);
    }

    // The preview's own print button closes it and runs the window's Print, whether or not
    // there is a printer; it prints nothing itself.
    void thePreviewsPrintButtonIsTheWindowsPrint()
    {
        // The Print action is found by its text with the '&' marks removed.
        whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
            QAction* print = nullptr;
            for (QAction* action : dialog->findChildren<QAction*>()) {
                if (action->text().remove(u'&') == QLatin1String("Print"))
                    print = action;
            }
            QVERIFY(print);
            print->trigger();
        });
        QtServices services;
        int commands = 0;
        services.printPreview(
            "Steam System Brevant - Summary Results", [](Printer&) {},
            [&] {
                // No modal widget is open when the command runs: the preview has closed before
                // Print is called.
                QVERIFY(!QApplication::activeModalWidget());
                ++commands;
            });
        QCOMPARE(commands, 1);
    }

    // Without printers the call fails and gives a reason beginning "no printer is installed"; with
    // printers, a cancelled dialog fails too but leaves the reason empty.
    void printDialogYieldsNoPrinterWhenCancelledOrWhenThereIsNone()
    {
        QtServices services;
        QString unavailable;
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            QVERIFY(!services.printDialog("job", unavailable));
            QVERIFY(unavailable.startsWith("no printer is installed"));
            return;
        }
        whenModal<QPrintDialog>([](QPrintDialog* dialog) { dialog->reject(); });
        QVERIFY(!services.printDialog("job", unavailable));
        QVERIFY(unavailable.isEmpty());
    }

    void exportAsksTheScopeThenTheFileName_data()
    {
        QTest::addColumn<bool>("whole");
        QTest::newRow("current page") << false;
        QTest::newRow("whole assessment") << true;
    }

    void exportAsksTheScopeThenTheFileName()
    {
        QFETCH(bool, whole);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QStringList filters;
        QString choices;
        // Lists the scope buttons and clicks one, then registers the file dialog's handler before
        // accepting, so it is in place when the file dialog opens.
        whenModal<QDialog>([&](QDialog* dialog) {
            for (QRadioButton* button : dialog->findChildren<QRadioButton*>())
                choices += button->text() + u'|';
            // Button 0 is the current page and button 1 the whole assessment.
            dialog->findChildren<QRadioButton*>().at(whole ? 1 : 0)->click();
            whenModal<QFileDialog>([&](QFileDialog* files) {
                filters = files->nameFilters();
                static_cast<QDialog*>(files)->accept();
            });
            dialog->accept();
        });
        QtServices services;
        // The callback gives the file name proposed for the chosen scope; the file dialog,
        // accepted unchanged, returns it as the choice's path.
        const auto choice = services.exportPdfDialog([&](ExportScope) { return dir.filePath("record.pdf"); },
                                                     "Summary Results");
        QVERIFY(choice);
        QCOMPARE(choices,
                 QString("The &current page: Summary Results|The &whole assessment, all eight pages|"));
        QCOMPARE(choice->scope, whole ? ExportScope::WholeAssessment : ExportScope::CurrentPage);
        QCOMPARE(filters, QStringList{"PDF Files (*.pdf)"});
        QCOMPARE(choice->path, QDir(dir.path()).absoluteFilePath("record.pdf"));

        // Rejecting the scope dialog yields no choice.
        whenModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
        QVERIFY(!services.exportPdfDialog([](ExportScope) { return QString(); }, "Summary Results"));
    }
};

QTEST_MAIN(TestQtServices)
#include "test_qtservices.moc"
