// One assessment without a window: an engine reads, scores and writes a file as the window's
// Open and Save do, asks nobody anything, and hands the window every widget event it scored.
#include "engine/AssessmentEngine.h"
#include "files/FileError.h"
#include "support/LoadedWindow.h"
#include "widgets/HeadlessServices.h"

#include <QTest>

using namespace brevant;

namespace {

const QString kData = QStringLiteral(BREVANT_TEST_DATA);

// What a scorecard holds, as text, to compare two.
QStringList scores(const Scorecard& card)
{
    QStringList out;
    for (const QuestionScore& question : card.questions)
        out << QStringLiteral("%1 %2/%3").arg(question.key).arg(question.scored).arg(question.possible);
    for (const PageScore& page : card.pages)
        out << QStringLiteral("%1 %2/%3").arg(page.key).arg(page.scored).arg(page.possible);
    return out;
}

// Counts the events a window would handle.
struct CountingEvents : WidgetEvents {
    int options = 0;
    int menus = 0;
    void optionSelected(Widget&) override { ++options; }
    void menuChosen(Widget&) override { ++menus; }
};

} // namespace

class TestEngine : public QObject {
    Q_OBJECT

private slots:
    void readsAsTheWindowOpens_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* file : {"fresh.txt", "best.txt", "mixed.txt"})
            QTest::newRow(file) << file;
    }

    // The same file, opened in the window and read by an engine of its own: the same answers,
    // captions, scores and saved bytes, and the engine is left unchanged.
    void readsAsTheWindowOpens()
    {
        QFETCH(QString, file);
        const QString path = kData + u'/' + file;
        LoadedWindow win;
        win.services.queueOpenPath(path);
        QVERIFY(win.form.doOpen());

        AssessmentEngine engine;
        FileError error;
        QVERIFY(engine.answers().readFromFile(path, &error));
        QCOMPARE(scores(engine.scorecard()), scores(win.form.engine().scorecard()));
        QCOMPARE(engine.answers().fileBytes(), win.form.fileBytes());
        QCOMPARE(engine.tree().at("lblPercentScore").caption(), win.caption("lblPercentScore"));
        QCOMPARE(engine.tree().at("lblTotalScore").caption(), win.caption("lblTotalScore"));
        const auto read = readScorecard(path, &error);
        QVERIFY(read);
        QCOMPARE(scores(*read), scores(engine.scorecard()));
        QCOMPARE(readSavedAnswers(path), win.form.fileBytes());
    }

    void failsWithTheReadersError()
    {
        FileError error;
        QVERIFY(!readScorecard(kData + "/unknown-key.txt", &error));
        QVERIFY(error.line > 0);
        QVERIFY(!readSavedAnswers(kData + "/no-such-file.txt"));
    }

    // Clicks score in the engine whether or not a window listens; the window hears every event.
    void handsEveryEventOnToTheWindow()
    {
        AssessmentEngine engine;
        CountingEvents window;
        QVERIFY(!engine.changed());
        Widget& option = engine.tree().at("opAnswer", 0);
        option.setValue(true);
        QVERIFY(option.tag().toInt() > 0);
        QCOMPARE(engine.scorecard().scored(), option.tag().toInt());
        QCOMPARE(engine.tree().at("lblTotalScore").caption(), option.tag());
        QVERIFY(static_cast<bool>(engine.changed()));

        engine.setWindowEvents(&window);
        engine.tree().at("opAnswer", 1).setValue(true);
        engine.tree().at("mnNext").choose();
        QCOMPARE(window.options, 1);
        QCOMPARE(window.menus, 1);
        QCOMPARE(engine.scorecard().scored(), 0);
    }

    // Nobody answers a headless engine: every question is answered as Escape would, every
    // dialog is cancelled, and there is no printer.
    void headlessServicesAnswerAsEscape()
    {
        HeadlessServices services;
        QCOMPARE(services.messageBox("?", "t", MessageButtons::Ok), MessageResult::Ok);
        QCOMPARE(services.messageBox("?", "t", MessageButtons::YesNo), MessageResult::No);
        QCOMPARE(services.messageBox("?", "t", MessageButtons::YesNoCancel), MessageResult::Cancel);
        QVERIFY(services.openFileDialog("f", "n").isEmpty());
        QVERIFY(services.saveFileDialog("f", "n").isEmpty());
        QString unavailable;
        QVERIFY(!services.printDialog("t", unavailable));
        QVERIFY(!unavailable.isEmpty());
        QVERIFY(!services.exportPdfDialog([](ExportScope) { return QStringLiteral("n"); }, "p"));
        QCOMPARE(services.locale(), QLocale::c());
    }
};

QTEST_APPLESS_MAIN(TestEngine)
#include "test_engine.moc"
