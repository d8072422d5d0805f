// The splash window on screen: what it shows, that real clicks and key presses close it or
// leave it open, and that the assessment window loads only once it has closed.
#include "splash/frmSplash.h"
#include "support/InstalledFace.h"
#include "support/ScriptedServices.h"
#include "support/WhenModal.h"
#include "view/AppIdentity.h"
#include "view/DesktopStart.h"
#include "view/DialogView.h"
#include "view/QtServices.h"
#include "view/TreeView.h"
#include "view/WindowView.h"
#include "widgets/BuildInfo.h"
#include "window/frmSteamOp.h"

#include <QAccessible>
#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QTest>

using namespace brevant;

namespace {

// The window's own colour, which the first test expects in the area below the banner.
const QColor kOrange(206, 101, 0);

// Shows the splash as the program does and runs act on it once it is up; returns when it has
// closed.
void showSplash(frmSplash& splash, const std::function<void(DialogView*)>& act)
{
    // Registered before showModal, which returns only once the splash has closed. The callback
    // waits for the dialog to become the active window, so that the input it sends reaches it, and
    // then hands the dialog to act. Each act here ends with the splash closed, so that showModal
    // can return.
    whenModal<DialogView>([act](DialogView* dialog) {
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        act(dialog);
    });
    // A fresh services object is made for each showing, and the splash goes through its showModal.
    QtServices services;
    services.showModal(splash);
}

QLabel* labelOf(const frmSplash& splash, DialogView* dialog, const char* family)
{
    // Looks the record up in the splash's widget tree by its name, then asks the dialog's tree
    // view for the Qt widget made for it. The cast yields null if that widget is not a QLabel.
    return qobject_cast<QLabel*>(
        dialog->treeView()->widgetFor(splash.tree().at(QString::fromLatin1(family))));
}

// Closes a splash that is still open, with a click.
void closeWithAClick(DialogView* dialog)
{
    // The point 20,250 lies below the 145-pixel-high banner and left of Label1, whose box starts
    // at x 96. The click therefore lands on the plain orange area, which the first test checks at
    // that very point.
    QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, QPoint(20, 250));
}

} // namespace

class TestSplashView : public QObject {
    Q_OBJECT

private slots:
    // Everything is read inside the callback while the splash is up and checked only after
    // showModal has returned. No check can then skip the closing click.
    void showsTheBannerAndTheLabelsAsDesigned()
    {
        frmSplash splash;
        bool frameless = false;
        QSize client;
        QPoint centre;
        QImage shown;
        QStringList faults;
        showSplash(splash, [&](DialogView* dialog) {
            frameless = dialog->windowFlags().testFlag(Qt::FramelessWindowHint);
            client = dialog->treeView()->size();
            // Offset of the dialog's centre from the centre of the screen's available area, zero
            // when centred. The check below allows one pixel either way, for the rounding of half
            // pixels.
            centre = dialog->geometry().center() - dialog->screen()->availableGeometry().center();
            shown = dialog->grab().toImage();
            struct Expected {
                const char* family;
                QString text;
                QRect box;
                double points;
                bool italic;
                QColor color;
            };
            // The three upper labels are expected in the palette's highlighted-text colour and
            // Label1 in white. The expectation thus follows whatever palette the test runs under.
            const QColor highlighted = QApplication::palette().color(QPalette::HighlightedText);
            const Expected labels[] = {
                {"lblProductName", "Steam System Brevant", {184, 152, 293, 25}, 16.5, false, highlighted},
                {"lblVersion", "Version 2.0.0", {296, 184, 65, 13}, 7.5, false, highlighted},
                {"lblCompany", "Orvane", {240, 216, 225, 17}, 8.25, false, highlighted},
                {"Label1",
                 "Click anywhere on this frame to begin the assessment.",
                 {96, 240, 457, 25},
                 12,
                 true,
                 Qt::white},
            };
            // Each label that differs in any way adds one line to faults with what it really
            // shows. So does a label whose wrapped text needs more width or height than its box.
            // All failing labels are then reported together.
            for (const Expected& expected : labels) {
                const QLabel* label = labelOf(splash, dialog, expected.family);
                const QFontInfo font(label->font());
                // The text the label needs at its width, wrapped as the label wraps it.
                const QRect needed = label->fontMetrics().boundingRect(
                    QRect(QPoint(), label->size()), int(label->alignment()) | Qt::TextWordWrap,
                    label->text());
                // The face must be the one installedFace returns, and every label must be bold.
                // Sizes such as 16.5 and 8.25 points are compared with qFuzzyCompare rather than
                // ==.
                if (label->text() != expected.text || label->geometry() != expected.box ||
                    font.family() != installedFace() || !font.bold() || font.italic() != expected.italic ||
                    !qFuzzyCompare(label->font().pointSizeF(), expected.points) ||
                    label->palette().color(QPalette::WindowText) != expected.color ||
                    needed.width() > label->width() || needed.height() > label->height())
                    faults << QStringLiteral("%1: '%2' at %3,%4 %5x%6 in %7 %8 pt, needs %9x%10")
                                  .arg(expected.family, label->text())
                                  .arg(label->x())
                                  .arg(label->y())
                                  .arg(label->width())
                                  .arg(label->height())
                                  .arg(font.family())
                                  .arg(label->font().pointSizeF())
                                  .arg(needed.width())
                                  .arg(needed.height());
            }
            // Closes the splash, so that showModal returns to the checks below.
            closeWithAClick(dialog);
        });

        QVERIFY(frameless);
        // The tree view's 632 by 280 is also the size the grab of the whole frameless dialog must
        // have further down.
        QCOMPARE(client, QSize(632, 280));
        QVERIFY2(qAbs(centre.x()) <= 1 && qAbs(centre.y()) <= 1, "centred on the screen");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        // The banner is drawn from the top-left corner and cut off at the right edge; the
        // window's orange shows below it.
        const QImage banner(QStringLiteral(":/images/banner.ppm"));
        // The banner is 720 pixels wide, wider than the 632-pixel window. Samples at x 631, the
        // window's last column, and at y 144, the banner's last row, therefore still fall on
        // banner pixels. With no alpha channel, the grabbed colours can equal the image's exactly.
        QCOMPARE(banner.size(), QSize(720, 145));
        QVERIFY(!banner.hasAlphaChannel());
        QCOMPARE(shown.size(), QSize(632, 280));
        for (const QPoint at : {QPoint(0, 0), QPoint(300, 40), QPoint(631, 100), QPoint(100, 144)})
            QCOMPARE(shown.pixelColor(at), banner.pixelColor(at));
        // Points below the banner's last row, down to the window's last pixel 631,279, must all
        // show the orange.
        for (const QPoint at : {QPoint(5, 150), QPoint(20, 250), QPoint(631, 279)})
            QCOMPARE(shown.pixelColor(at), kOrange);
    }

    // Each row uses one way of acting: a label name, else a non-null point, else a key. An empty
    // label, a null point and key 0 mark the columns not used. Nine rows expect the splash to
    // close: two clicks on open area, four on labels and three keys. An arrow, F1 and Shift alone
    // must leave it open.
    void closesOnAClickOrACharacterOnly_data()
    {
        QTest::addColumn<QString>("label"); // clicked on this label
        QTest::addColumn<QPoint>("point");  // else clicked here, if not null
        QTest::addColumn<int>("key");       // else this key pressed
        QTest::addColumn<bool>("closes");
        QTest::newRow("a click on the banner") << "" << QPoint(300, 60) << 0 << true;
        QTest::newRow("a click on the coloured area") << "" << QPoint(600, 200) << 0 << true;
        for (const char* label : {"lblProductName", "lblVersion", "lblCompany", "Label1"})
            QTest::newRow(qPrintable(QStringLiteral("a click on %1").arg(label)))
                << label << QPoint() << 0 << true;
        QTest::newRow("a letter") << "" << QPoint() << int(Qt::Key_A) << true;
        QTest::newRow("Enter") << "" << QPoint() << int(Qt::Key_Return) << true;
        QTest::newRow("Escape") << "" << QPoint() << int(Qt::Key_Escape) << true;
        QTest::newRow("an arrow") << "" << QPoint() << int(Qt::Key_Right) << false;
        QTest::newRow("F1") << "" << QPoint() << int(Qt::Key_F1) << false;
        QTest::newRow("Shift alone") << "" << QPoint() << int(Qt::Key_Shift) << false;
    }

    void closesOnAClickOrACharacterOnly()
    {
        QFETCH(QString, label);
        QFETCH(QPoint, point);
        QFETCH(int, key);
        QFETCH(bool, closes);
        frmSplash splash;
        bool closed = false;
        bool closedByTheForm = false;
        showSplash(splash, [&](DialogView* dialog) {
            // Real input, delivered to the window as the window system delivers it.
            QWindow* window = dialog->windowHandle();
            // The label's centre is mapped from label to dialog coordinates, because the click
            // goes to the dialog's window.
            if (!label.isEmpty()) {
                const QLabel* target = labelOf(splash, dialog, qPrintable(label));
                QTest::mouseClick(window, Qt::LeftButton, {}, target->mapTo(dialog, target->rect().center()));
            } else if (!point.isNull()) {
                QTest::mouseClick(window, Qt::LeftButton, {}, point);
            } else {
                QTest::keyClick(window, Qt::Key(key));
            }
            // Waits up to 300 ms for the dialog to hide. A splash still open after that is closed
            // with a click so that showModal can return, and the row's expectation is checked
            // afterwards.
            closed = QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 300);
            // Closed by the form itself, not by the dialog's own handling of Escape.
            closedByTheForm = closed && dialog->result() == QDialog::Accepted;
            if (!closed)
                closeWithAClick(dialog);
        });
        // Both values must agree with the row. A splash that should close but stays open fails the
        // first check. One that hides with a result other than Accepted fails the second.
        QCOMPARE(closed, closes);
        QCOMPARE(closedByTheForm, closes);
    }

    // The focus check shows that the splash takes key presses without a click first. The Space
    // sent to the focused widget then closes it.
    void aScreenReaderHearsItsNameAndItTakesTheKeysAtOnce()
    {
        frmSplash splash;
        QString name;
        bool hasFocus = false;
        showSplash(splash, [&](DialogView* dialog) {
            name = QAccessible::queryAccessibleInterface(dialog)->text(QAccessible::Name);
            hasFocus = dialog->isAncestorOf(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        });
        // The accessible name joins the product name with kAppVersionText.
        QCOMPARE(
            name,
            QStringLiteral("Steam System Brevant, Version %1").arg(QString::fromLatin1(kAppVersionText)));
        QVERIFY(hasFocus);
    }

    // close() is called directly, and the dialog must be hidden straight after, with no turn of
    // the event loop in between.
    void theWindowsCloseCommandClosesIt()
    {
        frmSplash splash;
        bool closed = false;
        showSplash(splash, [&](DialogView* dialog) {
            dialog->close();
            closed = !dialog->isVisible();
        });
        QVERIFY(closed);
    }

    void theAssessmentWindowLoadsOnceTheSplashHasClosed()
    {
        // Form_Load shows the splash itself, so the callback is registered first and runs while
        // Form_Load is still inside the splash. The version label is found by object name, not
        // through the tree.
        QtServices services;
        frmSteamOp form(services);
        QString version;
        qsizetype answersWhileOpen = -1;
        whenModal<DialogView>([&](DialogView* dialog) {
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            if (const auto* label = dialog->findChild<QLabel*>(QStringLiteral("lblVersion")))
                version = label->text();
            // colAnswers must still be empty while the splash is up, and hold 111 answers once
            // Form_Load returns. answersWhileOpen starts at -1, so a callback that never ran fails
            // the check too.
            answersWhileOpen = form.colAnswers().count();
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Space);
        });
        form.Form_Load();
        QCOMPARE(version, QString("Version 2.0.0"));
        QCOMPARE(answersWhileOpen, 0);
        QCOMPARE(form.colAnswers().count(), 111);

        // After loading, only the wizard page with index 0 may be visible.
        WindowView view(form);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        for (const Widget* page : std::as_const(form).tree().family("fraWizard"))
            QCOMPARE(view.widgetFor(*page)->isVisible(), page->index() == 0);
    }

    // The desktop program makes the assessment window while the user reads the splash; the key
    // that closes the splash only has it shown. A key pressed at once has what is left made
    // then. Either way it is the window a plain start gives.
    void theWindowIsMadeWhileTheSplashWaits_data()
    {
        // With read, the test waits until the splash is exposed and then 200 ms more before the
        // key. This gives the window time to be made behind it.
        QTest::addColumn<bool>("read");
        QTest::newRow("the splash read a while") << true;
        QTest::newRow("the splash closed at once") << false;
    }

    void theWindowIsMadeWhileTheSplashWaits()
    {
        QFETCH(bool, read);
        QtServices services;
        frmSteamOp form(services);
        qsizetype answersAtTheKey = -1;
        bool windowMadeAtTheKey = false;
        whenModal<DialogView>(
            [&](DialogView* dialog) {
                if (read) {
                    QVERIFY(QTest::qWaitForWindowExposed(dialog));
                    QTest::qWait(200);
                }
                answersAtTheKey = form.colAnswers().count();
                // The assessment window counts as made once any top-level widget is a WindowView.
                for (QWidget* top : QApplication::topLevelWidgets())
                    windowMadeAtTheKey = windowMadeAtTheKey || qobject_cast<WindowView*>(top);
                QTest::keyClick(dialog->windowHandle(), Qt::Key_Space);
            },
            /*whenActive=*/true);
        // The callback above runs inside this call, while the splash is up. The returned window is
        // owned by the unique_ptr.
        const std::unique_ptr<WindowView> view = showAssessmentWindow(services, form);
        // Only the read case checks the state at the key, because a key pressed at once may come
        // before anything has been made.
        if (read) {
            QCOMPARE(answersAtTheKey, 111);
            QVERIFY(windowMadeAtTheKey);
        }
        QVERIFY(view->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));

        // A second form, loaded with the plain Form_Load under scripted services, is the
        // reference. It must match in answer count and file bytes, and the first form must be
        // unchanged and on page 0.
        ScriptedServices plainServices;
        frmSteamOp plain(plainServices);
        plain.Form_Load();
        QCOMPARE(form.colAnswers().count(), plain.colAnswers().count());
        QCOMPARE(form.bFileChanged(), false);
        QCOMPARE(form.iCurrentFrame(), std::int16_t(0));
        QCOMPARE(form.fileBytes(), plain.fileBytes());
        for (const Widget* page : std::as_const(form).tree().family("fraWizard"))
            QCOMPARE(view->widgetFor(*page)->isVisible(), page->index() == 0);
        // The dialogs belong to the window from now on.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void bothWindowsCarryTheProgramsIcon()
    {
        // After setApplicationIdentity the desktop file name must be as shown. The icon must offer
        // exactly these eight sizes, and each must render at exactly that size.
        setApplicationIdentity();
        QCOMPARE(QGuiApplication::desktopFileName(), QString("com.orvane.Brevant"));
        const QList<QSize> sizes = {{16, 16}, {22, 22}, {24, 24},   {32, 32},
                                    {48, 48}, {64, 64}, {128, 128}, {256, 256}};
        QCOMPARE(applicationIcon().availableSizes(), sizes);
        for (const QSize size : sizes)
            QCOMPARE(applicationIcon().pixmap(size).size(), size);

        // The assessment window and the splash dialog are both built here without being shown, and
        // each must carry the same eight icon sizes.
        QtServices services;
        frmSteamOp form(services);
        WindowView window(form);
        frmSplash splash;
        DialogView dialog(splash);
        QCOMPARE(window.windowIcon().availableSizes(), sizes);
        QCOMPARE(dialog.windowIcon().availableSizes(), sizes);
    }
};

QTEST_MAIN(TestSplashView)
#include "test_splashview.moc"
