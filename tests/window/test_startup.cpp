// Start-up: the model and registries that Form_Load builds from the widget tree, and the state
// the window opens in.
#include "splash/frmSplash.h"
#include "support/LoadedWindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace brevant;

namespace {

// Collects each item's Name in iteration order, so comparing the result with a literal list checks
// both which items a collection holds and their order.
template <typename Collection> QStringList keysOf(const Collection& col)
{
    QStringList keys;
    for (const auto& item : col)
        keys << item->Name;
    return keys;
}

} // namespace

// Each test function gets a freshly loaded window from init, so nothing one test changes is seen
// by the next.
class TestStartup : public QObject {
    Q_OBJECT

    std::unique_ptr<LoadedWindow> win;

private slots:
    // QtTest calls init before every test function, and assigning here destroys the previous
    // window before the new one is used.
    void init() { win = std::make_unique<LoadedWindow>(); }

    void buildsSectionsInPageOrder()
    {
        const frmSteamOp& form = win->form;
        const QStringList pages{"SecIN", "SecBD", "SecSP", "SecSS", "SecBP", "SecDE", "SecNS"};
        QCOMPARE(keysOf(form.colSections()), pages);
        QCOMPARE(keysOf(form.rootSections()), pages);
        // After loading, the current section is the last one built, SecNS on wizard frame 7, even
        // though opensInItsStartingState finds page 0 in front.
        QCOMPARE(form.curSection()->Name, QString("SecNS"));
        QCOMPARE(form.curSection()->Frame, &win->w("fraWizard", 7));
        QCOMPARE(form.colSections().item("SecSP")->ScoreLabel, &win->w("lblSectionScore", 2));
        // Not every section has a score label: SecBD has none, so code reading ScoreLabel must
        // allow for null.
        QVERIFY(!form.colSections().item("SecBD")->ScoreLabel);
        QCOMPARE(keysOf(*form.colSections().item("SecSS")->Subsections),
                 (QStringList{"ST", "WT", "IN_page", "LK", "WH_page", "MN"}));
    }

    // Each row gives an answer name, its widget family, its index in that family and its points.
    // Answers of one question are usually adjacent: CR1_1 is opAnswer 39 and CR1_4 is 42.
    // BD8_page_1 at 0 and BD8_page_8 at 22 show that this does not always hold.
    void answerNamesFollowTheWidgetIndex_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("points");
        QTest::newRow("CR1_1") << "CR1_1"
                               << "opAnswer" << 39 << 10;
        QTest::newRow("CR1_4") << "CR1_4"
                               << "opAnswer" << 42 << 0;
        QTest::newRow("LK1_1") << "LK1_1"
                               << "opAnswer" << 55 << 0;
        QTest::newRow("LK1_4") << "LK1_4"
                               << "opAnswer" << 58 << 10;
        QTest::newRow("BM1_2") << "BM1_2"
                               << "opAnswer" << 6 << 10;
        QTest::newRow("MS1_1") << "MS1_1"
                               << "chkAnswer" << 0 << 10;
        QTest::newRow("MS1_6") << "MS1_6"
                               << "chkAnswer" << 5 << 2;
        QTest::newRow("ST1_4") << "ST1_4"
                               << "chkAnswer" << 11 << 10;
        QTest::newRow("BD7_1") << "BD7_1"
                               << "txtAnswer" << 2 << 0;
        QTest::newRow("BD7_7") << "BD7_7"
                               << "txtAnswer" << 9 << 0;
        QTest::newRow("BD7_9") << "BD7_9"
                               << "txtAnswer" << 13 << 0;
        QTest::newRow("BD8_page_1") << "BD8_page_1"
                                    << "txtAnswer" << 0 << 0;
        QTest::newRow("BD8_page_8") << "BD8_page_8"
                                    << "txtAnswer" << 22 << 0;
        QTest::newRow("BD1_1") << "BD1_1"
                               << "txtAnswer" << 1 << 0;
    }

    void answerNamesFollowTheWidgetIndex()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, index);
        QFETCH(int, points);
        // The lookup key is lowercased while Name and sKey keep their case, so the collection is
        // expected to find answers by a lowercase key.
        const auto& answer = win->form.colAnswers().item(name.toLower());
        QCOMPARE(answer->Name, name);
        QCOMPARE(answer->sKey, name);
        QCOMPARE(answer->Control(), &win->w(family, index));
        QCOMPARE(answer->Score, points);
        // An answer is registered in its parent question under the same name, so the lookup
        // returns the same object.
        QCOMPARE(answer->Parent->Item(name), answer);
    }

    // Five named questions use check boxes, every BD question uses text boxes, a question with no
    // answers has an empty type, and all the rest use option buttons.
    void answerTypePerQuestion()
    {
        const auto& questions = win->form.colQuestions();
        for (const auto& question : questions) {
            QString expected = "Option";
            if (QStringList{"MS1", "ST1", "MN1", "BE2", "HR1"}.contains(question->Name))
                expected = "Check";
            else if (question->Name.startsWith("BD"))
                expected = "Text";
            else if (question->Answers->Count() == 0)
                expected = "";
            QCOMPARE(question->Answers->AnswerType, expected);
        }
        // This pins one answerless question by position, so a change to question order shows up
        // here.
        QCOMPARE(questions.item(44)->Answers->AnswerType, QString()); // the Next Steps panel "7"
    }

    void summaryCellsAreFoundByTagWithoutRegardToCase()
    {
        const frmSteamOp& form = win->form;
        // Thirty summary labels are keyed by section tag. In the lookups below, SecSS maps to
        // lblRYourScore 2 and SecBP to 15.
        QCOMPARE(form.colScoreLabels().count(), 30);
        QCOMPARE(form.colScoreLabels().item("SecSS"), &win->w("lblRYourScore", 2));
        QCOMPARE(form.colScoreLabels().item("SecBP"), &win->w("lblRYourScore", 15));
        QCOMPARE(form.colScoreLabels().item("SecSP"), &win->w("lblRYourScore", 8));
        QCOMPARE(form.colSumScore().count(), 4);
        QStringList sums;
        // keyAt is counted from 1 here. The resulting order, SecSP, SecBP, SecSS, SecDE, differs
        // from page order, where SecSS comes before SecBP.
        for (int i = 1; i <= 4; ++i)
            sums << form.colSumScore().keyAt(i);
        QCOMPARE(sums, (QStringList{"SecSP", "SecBP", "SecSS", "SecDE"})); // ascending widget index
    }

    void opensInItsStartingState()
    {
        const frmSteamOp& form = win->form;
        QCOMPARE(form.iCurrentFrame(), std::int16_t(0));
        QVERIFY(!form.bFileChanged());
        QVERIFY(form.strFilePathName().isEmpty());
        QCOMPARE(win->form.tree().caption(), QString("Steam System Brevant"));
        for (const char* family : {"lblSubSecScore", "lblSectionScore"}) {
            for (const Widget* label : form.tree().family(family))
                QVERIFY2(!label->isVisible(), qPrintable(label->name()));
        }
        for (const Widget* frame : form.tree().family("fraSubsec"))
            QVERIFY2(frame->font().bold, qPrintable(frame->name()));
        const Widget& vscroll = win->w("VScroll1");
        // The vertical bar's minimum is the negated toolbar height plus 100, and both scroll bars
        // start at their minimum.
        QCOMPARE(int(vscroll.min()), -(win->w("Toolbar1").height() + 100));
        QCOMPARE(vscroll.scrollValue(), vscroll.min());
        QCOMPARE(win->w("HScroll1").scrollValue(), win->w("HScroll1").min());
        // Page 0 is the page in front.
        const Widget* frontPage = nullptr;
        // Only the last fraWizard in topLevel order is kept, so the test treats the last one
        // listed as the page in front.
        for (const Widget* widget : form.tree().topLevel())
            frontPage = widget->family() == "fraWizard" ? widget : frontPage;
        QCOMPARE(frontPage, &win->w("fraWizard", 0));
    }

    void theSplashComesFirstAndLoadingWaitsForIt()
    {
        ScriptedServices services;
        frmSteamOp form(services);
        QString version;
        // -1 tells "hook never ran" apart from "zero answers while the splash was open".
        qsizetype answersWhileOpen = -1;
        bool scoreLabelShownWhileOpen = false;
        // The hook runs while the splash is modal, so it records the main form's state at that
        // moment.
        services.setModalHook([&](Form& window) {
            QVERIFY(dynamic_cast<frmSplash*>(&window));
            version = window.tree().at("lblVersion").caption();
            answersWhileOpen = form.colAnswers().count();
            scoreLabelShownWhileOpen = form.tree().at("lblSubSecScore", 6).isVisible();
        });
        form.Form_Load();
        QCOMPARE(services.modalWindows(), 1);
        QCOMPARE(version, QString("Version 2.0.0")); // loaded before it is shown
        // Nothing of the window's own start-up had run while the splash was open.
        QCOMPARE(answersWhileOpen, 0);
        // The score label is still visible and no answers exist while the splash is up. Afterwards
        // there are 111 answers and the label is hidden, so all start-up work runs after the
        // splash closes.
        QVERIFY(scoreLabelShownWhileOpen);
        QCOMPARE(form.colAnswers().count(), 111);
        QVERIFY(!form.tree().at("lblSubSecScore", 6).isVisible());
    }

    // brevant FILE: Open without its dialog, reporting a failure as Open does and otherwise
    // leaving the window as it started.
    void openAtStart_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a saved assessment") << QByteArray("SC1_1=True\r\nMS1_1=1\r\n") << true;
        QTest::newRow("a line no answer takes") << QByteArray("SC1_1=True\r\nXX9_9=True\r\n") << false;
        // Empty bytes mean no file is written, which makes the "no such file" row.
        QTest::newRow("no such file") << QByteArray() << false;
    }

    void openAtStart()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opens);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (!bytes.isEmpty()) {
            QFile file(dir.filePath("plant.txt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const QString previous = QDir::currentPath();
        // Making the temporary folder current lets the bare file name resolve the way a relative
        // argument would. The old folder is restored before any comparison can end the test early.
        QVERIFY(QDir::setCurrent(dir.path()));
        const bool opened = win->form.openAtStart("plant.txt"); // as a shell passes it
        QDir::setCurrent(previous);
        // On success strFilePathName must hold this absolute path, not the relative name that was
        // passed in.
        const QString path = QDir(dir.path()).absoluteFilePath("plant.txt");

        QCOMPARE(opened, opens);
        // The first option answer is set only by a successful load. A failed open leaves it as it
        // was at start.
        QCOMPARE(win->w("opAnswer", 0).value(), opens);
        QVERIFY(!win->form.bFileChanged());
        QCOMPARE(win->form.strFilePathName(), opens ? path : QString());
        QCOMPARE(win->form.tree().caption(),
                 opens ? QString("Steam System Brevant - plant.txt") : QString("Steam System Brevant"));
        // openAtStart never shows the open dialog, in either the success or the failure case.
        QCOMPARE(win->services.openDialogs(), 0);
        if (opens) {
            QVERIFY(win->services.messages().empty());
            // Loading SC1_1=True gives a score of 10 in the SC1 cell.
            QCOMPARE(win->cell("SC1"), QString("10"));
            return;
        }
        // The same report as File > Open gives for that file.
        LoadedWindow viaMenu;
        viaMenu.services.queueOpenPath(path);
        QVERIFY(!viaMenu.form.doOpen());
        QCOMPARE(int(win->services.messages().size()), 1);
        QCOMPARE(win->services.messages().back().text, viaMenu.services.messages().back().text);
        QCOMPARE(win->services.messages().back().title, QString("BRVT"));
    }

    void closingAtOnceAsksNothing()
    {
        bool cancel = false;
        // Closing an unchanged window at once prompts for nothing and leaves cancel false.
        win->form.Form_Unload(cancel);
        QVERIFY(!cancel);
        QVERIFY(win->services.messages().empty());
    }
};

// No QApplication is created. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_APPLESS_MAIN(TestStartup)
#include "test_startup.moc"
