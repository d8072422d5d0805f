// The desktop program's dialogs: what the message box offers and returns, where the file
// dialogs start and what they yield, and the print dialog, the preview and the PDF export.
#include "view/QtServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace brevant;

namespace {

// Runs act on the first modal dialog of type T once it is up, from inside its own event loop.
template <typename T> void whenModal(std::function<void(T*)> act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            dialog && dialog->isVisible()) {
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start(10);
}

} // namespace

class TestQtServices : public QObject {
    Q_OBJECT

private slots:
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
    }

    void messageBox()
    {
        QFETCH(int, buttons);
        QFETCH(int, key);
        QFETCH(int, clicked);
        QFETCH(int, expected);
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
        QCOMPARE(offered, MessageButtons(buttons) == MessageButtons::Ok
                              ? QMessageBox::StandardButtons(QMessageBox::Ok)
                              : QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }

    void saveDialogAddsTheFiltersExtension()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QStringList filters;
        QString startDir;
        whenModal<QFileDialog>([&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            startDir = dialog->directory().absolutePath();
            dialog->selectFile(QStringLiteral("plant"));
            static_cast<QDialog*>(dialog)->accept();
        });
        QtServices services;
        const QString path = services.saveFileDialog(QStringLiteral("Text Files (*.txt)|*.txt"),
                                                     dir.filePath(QStringLiteral("old.txt")));
        QCOMPARE(filters, QStringList{QStringLiteral("Text Files (*.txt)")});
        QCOMPARE(startDir, QDir(dir.path()).absolutePath());
        QCOMPARE(path, QDir(dir.path()).absoluteFilePath(QStringLiteral("plant.txt")));
    }

    void openDialogStartsAtTheFileGivenAndCancelYieldsNothing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString existing = QDir(dir.path()).absoluteFilePath(QStringLiteral("plant.txt"));
        QFile file(existing);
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
        services.printPreview("Steam System Brevant - Summary Results", [&](Printer& printer) {
            ++runs;
            QVERIFY(printer.startJob());
            QVERIFY(printer.sheetHeight() * printer.twipsPerPixelY() > 15000);
            QVERIFY(printer.drawText(QRect(100, 100, 2000, 300), "Summary Results", Alignment::Left));
            QVERIFY(printer.newSheet());
            QVERIFY(printer.drawMark(QRect(100, 100, 150, 150), AnswerMark::TickedCheckBox));
            QVERIFY(printer.endJob());
        });
        QVERIFY(runs >= 1);
        QCOMPARE(pages, 2);
    }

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
        whenModal<QDialog>([&](QDialog* dialog) {
            for (QRadioButton* button : dialog->findChildren<QRadioButton*>())
                choices += button->text() + u'|';
            dialog->findChildren<QRadioButton*>().at(whole ? 1 : 0)->click();
            whenModal<QFileDialog>([&](QFileDialog* files) {
                filters = files->nameFilters();
                static_cast<QDialog*>(files)->accept();
            });
            dialog->accept();
        });
        QtServices services;
        const auto choice = services.exportPdfDialog(dir.filePath("record.pdf"), "Summary Results");
        QVERIFY(choice);
        QCOMPARE(choices,
                 QString("The &current page: Summary Results|The &whole assessment, all eight pages|"));
        QCOMPARE(choice->scope, whole ? ExportScope::WholeAssessment : ExportScope::CurrentPage);
        QCOMPARE(filters, QStringList{"PDF Files (*.pdf)"});
        QCOMPARE(choice->path, QDir(dir.path()).absoluteFilePath("record.pdf"));

        whenModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
        QVERIFY(!services.exportPdfDialog(QString(), "Summary Results"));
    }
};

QTEST_MAIN(TestQtServices)
#include "test_qtservices.moc"
