// Answer scoring, the roll-up to subsection, page and total, the summary page and the fuel boxes.
#include "files/AnswerReader.h"
#include "support/LoadedWindow.h"
#include "widgets/NumberText.h"

#include <QRandomGenerator>
#include <QTest>

#include <map>

using namespace brevant;

namespace {

// An assessment file with answers picked at random: any number of lines in any order, keys
// repeated, missing or in other letter case, options both selected and cleared, and now and
// then a line that fails (a key of no answer, a value an option cannot take).
QByteArray randomFile(QRandomGenerator& random, const frmSteamOp& form)
{
    // The form keeps ownership of its answers; these are plain pointers, so that one can be drawn
    // by index, and they stay valid while the form lives.
    std::vector<const Answer*> answers;
    for (const auto& answer : form.colAnswers())
        answers.push_back(answer.get());
    // The line ending is chosen once per file. One file in six uses a bare LF and the rest use
    // CRLF, so the reader is tried with both.
    const QByteArray end = random.bounded(6) == 0 ? "\n" : "\r\n";
    QByteArray bytes;
    // Draws from 0 to 159 lines, so an empty file can come up as well.
    const int lines = random.bounded(160);
    for (int i = 0; i < lines; ++i) {
        // About one line in 250 is one the reader is expected to refuse, which makes the whole
        // file fail.
        if (random.bounded(250) == 0) {
            bytes += random.bounded(2) == 0 ? QByteArray("XX9_9=1") : QByteArray("SC1_1=maybe");
            bytes += end;
            continue;
        }
        // The answer is drawn with replacement, so within one file an answer may come up many
        // times or never.
        const Answer& answer = *answers[random.bounded(quint32(answers.size()))];
        QString key = answer.Name;
        // One key in six changes case, split evenly between all lower and all upper case.
        if (random.bounded(6) == 0)
            key = random.bounded(2) == 0 ? key.toLower() : key.toUpper();
        QString value;
        switch (answer.Control()->kind()) {
        case WidgetKind::OptionButton:
            // One value in three is a spelling of true, including one with a leading blank and one
            // in capitals. The rest are spellings of false, one with a trailing blank. So a file
            // both selects and clears options.
            value = random.bounded(3) == 0 ? QStringList{"True", " true", "TRUE"}[random.bounded(3)]
                                           : QStringList{"False", "false "}[random.bounded(2)];
            break;
        case WidgetKind::CheckBox:
            value = random.bounded(2) == 0 ? "1" : "0";
            break;
        default:
            // Other controls get a number from 0 to 999. One time in four they get "a=b" instead,
            // a value that itself holds the separator.
            value = random.bounded(4) == 0 ? QString("a=b") : QString::number(random.bounded(1000));
        }
        bytes += key.toUtf8() + '=' + value.toUtf8() + end;
    }
    return bytes;
}

// What a file's answers do to the window set one event at a time, each rolled up at once,
// after the window's own reset. A file that fails changes nothing.
void applyOneEventAtATime(LoadedWindow& win, const QByteArray& bytes)
{
    // The reader parses the whole file before anything is set and yields the list of settings, or
    // nothing when the file fails.
    const auto settings = AnswerReader(win.form.colAnswers()).read(bytes, "random.txt", nullptr);
    // Returning before the reset keeps this window as it was, just as a failed resetAndRead leaves
    // the batched window.
    if (!settings)
        return;
    // This clears the answers the same way for each round, so both windows start each file from
    // the same state.
    win.form.resetAnswers();
    for (const AnswerReader::Setting& setting : *settings) {
        // Each setter raises its own change, so every setting is rolled up on its own, in file
        // order.
        if (setting.control->kind() == WidgetKind::TextBox)
            setting.control->setText(setting.text);
        else
            setting.control->setValue(setting.state);
    }
    // The reader's last step on its own, through a line that changes nothing: a question left
    // with no option selected scores 0.
    const QString date = win.form.colAnswers().item("dCompDate")->Control()->text();
    QVERIFY(win.form.readFromBytes("dCompDate=" + date.toUtf8(), "none.txt"));
}

// Every widget's caption and state and every score of the model.
QStringList everything(const LoadedWindow& win)
{
    // The list order follows the widget tree and then the collections. Two windows built alike
    // therefore compare item by item.
    QStringList state;
    for (const Widget* widget : win.form.tree().all())
        state << widget->name() + "=" + widget->caption() + (widget->value() ? " (on)" : "");
    for (const auto& section : win.form.colSections())
        state << section->Name + ":" + QString::number(section->Score);
    for (const auto& subsection : win.form.colSubsections())
        state << subsection->Name + ":" + QString::number(subsection->Score);
    for (const auto& question : win.form.colQuestions())
        state << question->Name + ":" + QString::number(question->Score);
    return state;
}

// Counts the caption changes of each label.
class CaptionWrites : public WidgetObserver {
public:
    // Only caption changes on labels are counted. The key is the widget's address, so a second
    // write to the same label raises its count to 2.
    void widgetChanged(Widget& widget, WidgetProperty property) override
    {
        if (property == WidgetProperty::Caption && widget.kind() == WidgetKind::Label)
            ++writes[&widget];
    }
    std::map<const Widget*, int> writes;
};

} // namespace

// QTest runs init before every test function, so each test gets a fresh window and nothing carries
// over between tests.
class TestScoring : public QObject {
    Q_OBJECT

    std::unique_ptr<LoadedWindow> win;

    Widget& option(int index) { return win->w("opAnswer", index); }
    Widget& check(int index) { return win->w("chkAnswer", index); }
    Widget& text(int index) { return win->w("txtAnswer", index); }
    // Reads the model's score for a page, rather than the caption that shows it.
    int sectionScore(const QString& key) { return win->form.colSections().item(key)->Score; }

    // Types text into a box and leaves it, as a user tabbing through would.
    void typeAndLeave(int index, const QString& value)
    {
        // Setting the text alone does not recompute the fuel total or check the entry. The tests
        // depend on leave() to run those steps.
        text(index).setText(value);
        text(index).leave();
    }

private slots:
    void init() { win = std::make_unique<LoadedWindow>(); }

    // Loading alone must leave every score cell at 0 and must not set the changed flag.
    void startUpShowsZeroEverywhere()
    {
        for (const auto& cell : win->form.colScoreLabels())
            QCOMPARE(cell->caption(), QString("0"));
        for (const auto& cell : win->form.colSumScore())
            QCOMPARE(cell->caption(), QString("0"));
        for (Widget* label : win->form.tree().family("lblYourScore"))
            QCOMPARE(label->caption(), QString("0"));
        QCOMPARE(win->caption("lblTotalScore"), QString("0"));
        QCOMPARE(win->caption("lblPercentScore"), QString("0.0%"));
        QVERIFY(!win->form.bFileChanged());
    }

    // The Possible Score column adds up the answers' points: the best option of a single-choice
    // question, every box of a check list, then the page's questions and all pages.
    void summaryShowsThePointsEachRowCanScore_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("possible");
        // The four page rows add up to the total row: 90 + 140 + 80 + 30 = 340.
        QTest::newRow("single choice SC1") << "SC1"
                                           << "10";
        QTest::newRow("single choice BE2") << "BE2"
                                           << "15";
        QTest::newRow("check list MS1") << "MS1"
                                        << "30";
        QTest::newRow("check list ST1") << "ST1"
                                        << "40";
        QTest::newRow("page SecSP") << "SecSP"
                                    << "90";
        QTest::newRow("page SecSS") << "SecSS"
                                    << "140";
        QTest::newRow("page SecBP") << "SecBP"
                                    << "80";
        QTest::newRow("page SecDE") << "SecDE"
                                    << "30";
        QTest::newRow("total") << "SECTOTAL"
                               << "340";
    }

    void summaryShowsThePointsEachRowCanScore()
    {
        QFETCH(QString, key);
        QFETCH(QString, possible);
        // Finds the possible-points label by sharing a container and a top with the cell. A row
        // that moves one of the pair without the other breaks the match, and the lambda then gives
        // an empty string, which fails the comparison.
        const auto possibleBeside = [](const Widget* cell) {
            for (const Widget* row : cell->container()->children()) {
                if (row->family() == u"lblRPosScore" && row->top() == cell->top())
                    return row->caption();
            }
            return QString();
        };
        // The total row is not in the score-label collection, so its cell is looked up by name
        // instead.
        const Widget* cell =
            key == u"SECTOTAL" ? &win->w("lblTotalScore") : win->form.colScoreLabels().item(key);
        QCOMPARE(possibleBeside(cell), possible);
        // A page's row in the last block shows the same points.
        if (const auto* sumCell = win->form.colSumScore().find(key))
            QCOMPARE(possibleBeside(*sumCell), possible);
    }

    void noRowOfTheSummaryLacksItsPossiblePoints()
    {
        // toInt gives 0 for an empty or non-numeric caption, so a blank cell fails here as well.
        for (const Widget* cell : win->form.tree().family("lblRPosScore"))
            QVERIFY2(cell->caption().toInt() > 0, qPrintable(cell->name()));
    }

    void singleChoiceRollsUpAndBack()
    {
        // Option 0 is worth 10, so the percentage is 10 / 340 = 2.94…, shown as 2.9%.
        option(0).setValue(true); // SC1 "yes"
        QVERIFY(win->form.bFileChanged());
        QCOMPARE(win->caption("lblYourScore", 0), QString("10"));
        QCOMPARE(win->cell("SC1"), QString("10"));
        QCOMPARE(win->form.colSubsections().item("SC")->Score, std::int16_t(10));
        QCOMPARE(win->caption("lblSubSecScore", 2), QString("10"));
        QCOMPARE(win->caption("lblSectionScore", 2), QString("10"));
        QCOMPARE(win->cell("SecSP"), QString("10"));
        QCOMPARE(win->form.colSumScore().item("SecSP")->caption(), QString("10"));
        QCOMPARE(win->caption("lblTotalScore"), QString("10"));
        QCOMPARE(win->caption("lblPercentScore"), QString("2.9%"));

        // Selecting another option of the same question clears "yes", and every cell drops back to
        // 0.
        option(1).setValue(true); // "no"
        for (const QString& cell :
             {win->caption("lblYourScore", 0), win->cell("SC1"), win->cell("SecSP"),
              win->form.colSumScore().item("SecSP")->caption(), win->caption("lblTotalScore")})
            QCOMPARE(cell, QString("0"));
        QCOMPARE(win->caption("lblPercentScore"), QString("0.0%"));
    }

    void checkListKeepsARunningSum()
    {
        // Ticking boxes 0 to 5 gives MS1's full 30.
        for (int i = 0; i <= 5; ++i)
            check(i).setValue(true);
        QCOMPARE(win->caption("lblYourScore", 4), QString("30"));
        // Clearing box 1 takes off 6 points, so 30 becomes 24, and ticking it again restores 30.
        check(1).setValue(false); // "Fuel Flow Rate (to obtain total fuel consumption)"
        QCOMPARE(win->caption("lblYourScore", 4), QString("24"));
        QCOMPARE(win->cell("MS1"), QString("24"));
        check(1).setValue(true);
        QCOMPARE(win->caption("lblYourScore", 4), QString("30"));
        QCOMPARE(win->cell("SecSP"), QString("30"));
    }

    void oneBoxOnTheOperatingPracticesPageReachesEveryCell()
    {
        check(8).setValue(true); // ST1 "Repairing/Replacing Defective Traps", 10 points
        QCOMPARE(win->cell("ST1"), QString("10"));
        QCOMPARE(win->w("lblRYourScore", 2).caption(), QString("10")); // tagged "SECSS"
        QCOMPARE(win->form.colSumScore().item("SecSS")->caption(), QString("10"));
        QCOMPARE(win->caption("lblTotalScore"), QString("10"));
        // 10 of 340 is 2.94%, which rounds to 2.9%.
        QCOMPARE(win->caption("lblPercentScore"), QString("2.9%"));
    }

    void bestAnswerEverywhereGives340()
    {
        // The best option of each single-choice question, and every box.
        for (const auto& question : win->form.colQuestions()) {
            Widget* best = nullptr;
            // Every check box is ticked. For options, the one with the highest numeric tag is
            // kept, and on a tie the first one stays.
            for (const auto& answer : *question->Answers) {
                Widget* control = answer->Control();
                if (control->kind() == WidgetKind::CheckBox)
                    control->setValue(true);
                else if (control->kind() == WidgetKind::OptionButton &&
                         (!best || control->tag().toInt() > best->tag().toInt()))
                    best = control;
            }
            if (best)
                best->setValue(true);
        }
        // The pages reach their possible points, and together they make 340, so the percentage is
        // exactly 100.0%.
        QCOMPARE(sectionScore("SecSP"), 90);
        QCOMPARE(sectionScore("SecSS"), 140);
        QCOMPARE(sectionScore("SecBP"), 80);
        QCOMPARE(sectionScore("SecDE"), 30);
        QCOMPARE(win->cell("SecDE"), QString("30"));
        QCOMPARE(win->caption("lblTotalScore"), QString("340"));
        QCOMPARE(win->caption("lblPercentScore"), QString("100.0%"));
    }

    void percentOfTheTotal_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("percent");
        QTest::newRow("0") << 0 << "0.0%";
        // One decimal, rounded: 1 / 340 = 0.294 gives 0.3, 25 / 340 = 7.35 gives 7.4, and 339 /
        // 340 = 99.71 gives 99.7.
        QTest::newRow("1") << 1 << "0.3%";
        QTest::newRow("10") << 10 << "2.9%";
        QTest::newRow("25") << 25 << "7.4%";
        QTest::newRow("100") << 100 << "29.4%";
        QTest::newRow("170") << 170 << "50.0%";
        QTest::newRow("339") << 339 << "99.7%";
        QTest::newRow("340") << 340 << "100.0%";
    }

    void percentOfTheTotal()
    {
        QFETCH(int, total);
        QFETCH(QString, percent);
        // Drives the summary with a total directly, bypassing the answers.
        win->form.engine().summary().updatePercentScore(total);
        QCOMPARE(win->caption("lblPercentScore"), percent);
        // The number that the plan, the comparison and the command line write is the figure shown.
        QCOMPARE(brevant::percentOf(total, 340), std::optional<double>(percent.chopped(1).toDouble()));
    }

    // With nothing possible, percentOf returns no value instead of dividing by zero.
    void noPercentageOfNothingPossible() { QVERIFY(!brevant::percentOf(10, 0)); }

    void percentKeepsTheLocaleDecimalSeparator()
    {
        LoadedWindow german(QLocale(QLocale::German, QLocale::Germany));
        german.w("opAnswer", 0).setValue(true);
        // The German locale writes the same 2.9 with a decimal comma.
        QCOMPARE(german.caption("lblPercentScore"), QString("2,9%"));
    }

    // Reading a file rolls the scores up once, when the file is done; the captions and scores
    // must end as the same answers set one event at a time leave them.
    void fileRolledUpOnceEndsLikeOneEventAtATime()
    {
        LoadedWindow batched;
        LoadedWindow stepwise;
        // The fixed seed makes every run see the same 300 files, so a failure can be replayed.
        QRandomGenerator random(20261215);
        int failed = 0;
        for (int round = 0; round < 300; ++round) {
            const QByteArray bytes = randomFile(random, batched.form);
            const QStringList before = everything(batched);
            // The batched window resets and reads the whole file, with one roll-up at the end.
            const bool read = batched.form.resetAndRead(bytes, "random.txt");
            failed += read ? 0 : 1;
            if (!read)
                QCOMPARE(everything(batched), before); // a file that fails changes nothing
            applyOneEventAtATime(stepwise, bytes);
            const QStringList expected = everything(stepwise);
            // The offending file is printed before the comparison fails, so the failing round can
            // be reproduced.
            if (everything(batched) != expected)
                qWarning() << "round" << round << "file" << bytes;
            QCOMPARE(everything(batched), expected);
        }
        // Guards against a seed whose files never fail, which would leave the failure path
        // untested. With the fixed seed, this outcome never changes between runs.
        QVERIFY(failed > 0); // some files failed
        // A nonzero total at the end shows that the files did reach the scores.
        QVERIFY(batched.caption("lblTotalScore") != "0");
    }

    // Open writes each label at most once: the roll-up does not write captions that the next
    // line would write again.
    void openWritesEachLabelOnce()
    {
        // The first open fills the labels. The observer is added only afterwards, so only the
        // second open's writes are counted.
        win->services.queueOpenPath(BREVANT_TEST_DATA "/best.txt");
        QVERIFY(win->form.doOpen());
        CaptionWrites writes;
        win->form.tree().addObserver(&writes);
        win->services.queueOpenPath(BREVANT_TEST_DATA "/mixed.txt");
        QVERIFY(win->form.doOpen());
        win->form.tree().removeObserver(&writes);
        // Requiring more than 30 written labels keeps the loop below from passing with nothing to
        // check.
        QVERIFY(writes.writes.size() > 30);
        for (const auto& [label, count] : writes.writes)
            QVERIFY2(count == 1, qPrintable(label->name()));
    }

    void summaryBlocksStandWhereTheyShould()
    {
        QList<int> tops;
        // Checks the frames in tree order against fixed positions.
        for (Widget* block : win->form.tree().family("fraSectionScore")) {
            QCOMPARE(block->left(), 100);
            tops << block->top();
        }
        QCOMPARE(tops, (QList<int>{752, 4584, 10576, 15491, 18603}));
        QCOMPARE(win->w("fraWizard", 6).height(), 22435);
    }

    void fuelBoxes_data()
    {
        QTest::addColumn<QStringList>("entries"); // boxes 9, 2, 3, ... in order
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("note"); // why the total warns; empty for a whole split
        // Each share is rounded before it is added: 33 + 33 + 33 = 99.
        QTest::newRow("thirds round at each step") << QStringList{"33.3", "33.3", "33.4"} << "99"
                                                   << "Adds up to 99, not 100.";
        // Halves round to even, so 2.5 gives 2 and 3.5 gives 4.
        QTest::newRow("2.5 to even") << QStringList{"2.5"} << "2"
                                     << "Adds up to 2, not 100.";
        QTest::newRow("3.5 to even") << QStringList{"3.5"} << "4"
                                     << "Adds up to 4, not 100.";
        // An empty box adds nothing, so 40 + 60 = 100.
        QTest::newRow("empty adds nothing") << QStringList{"40", "", "60"} << "100"
                                            << "";
        QTest::newRow("over 100 in all") << QStringList{"50", "50", "43"} << "143"
                                         << "Adds up to 143, not 100.";
        QTest::newRow("exponent") << QStringList{"1e2"} << "100"
                                  << "";
        QTest::newRow("blanks around") << QStringList{" 7 ", "93"} << "100"
                                       << "";
        // All 72 digits are read, so the long entry counts as 90.
        QTest::newRow("a long number in full") << QStringList{"10", QString(70, '0') + "90"} << "100"
                                               << "";
    }

    void fuelBoxes()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, total);
        QFETCH(QString, note);
        // The i-th entry goes into boxes[i]; box 13 holds the total. No row may have more than
        // eight entries.
        const int boxes[] = {9, 2, 3, 4, 5, 6, 7, 12};
        for (int i = 0; i < entries.size(); ++i)
            typeAndLeave(boxes[i], entries[i]);
        QCOMPARE(text(13).text(), total);
        QCOMPARE(win->w("lblFuelCheck").caption(), note);
        // The total's colour departs from the default exactly when a note explains it.
        QCOMPARE(text(13).foreColor() != kDefaultColor, !note.isEmpty());
        // None of these entries is refused, so no message box comes up.
        QVERIFY(win->services.messages().empty());
    }

    // A share that is no percentage brings a message naming its box; its text stays as typed
    // and the total as it was. Left so, it counts for nothing, and the total says why.
    void aFuelShareThatIsNoPercentageIsRefusedByName_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message");
        const QString numeric =
            "Please enter a numeric value.\n\nNo. 6 Fuel Oil (question F of Basic Data) holds \"%1\".";
        const QString range = "No. 6 Fuel Oil (question F of Basic Data) is a share of the fuel, in percent: "
                              "enter a number from 0 to 100.\n\nIt holds \"%1\".";
        QTest::newRow("letters") << "abc" << numeric.arg("abc");
        QTest::newRow("nan") << "nan" << numeric.arg("nan");
        QTest::newRow("inf") << "inf" << numeric.arg("inf");
        QTest::newRow("hexadecimal") << "0x1A" << numeric.arg("0x1A");
        QTest::newRow("number then letters") << "12abc" << numeric.arg("12abc");
        QTest::newRow("negative") << "-10" << range.arg("-10");
        QTest::newRow("over 100, a number all the same") << "40000" << range.arg("40000");
        // The default C locale reads this as 1000, which is outside 0 to 100, so it draws the
        // range message and not the numeric one.
        QTest::newRow("thousands as the locale writes them") << "1,000" << range.arg("1,000");
    }

    void aFuelShareThatIsNoPercentageIsRefusedByName()
    {
        QFETCH(QString, entry);
        QFETCH(QString, message);
        typeAndLeave(9, "20");
        // The refused entry leaves the total at the 20 from box 9, and the box keeps its text as
        // typed.
        typeAndLeave(2, entry);
        QCOMPARE(text(13).text(), QString("20"));
        QCOMPARE(text(2).text(), entry); // stays as typed
        QCOMPARE(int(win->services.messages().size()), 1);
        const auto& shown = win->services.messages().front();
        QCOMPARE(shown.text, message);
        QCOMPARE(shown.title, QString("BRVT"));
        QCOMPARE(shown.buttons, MessageButtons::Ok);

        typeAndLeave(3, "80");
        // The refused box counts as 0, so 20 + 80 = 100. The total still warns, naming the box
        // that holds no share.
        QCOMPARE(text(13).text(), QString("100"));
        QCOMPARE(win->w("lblFuelCheck").caption(), QString("No. 6 Fuel Oil: not 0 to 100."));
        QVERIFY(text(13).foreColor() != kDefaultColor);
    }

    void thousandsAndDecimalsAreReadAsTheLocaleWritesThem()
    {
        LoadedWindow us(QLocale(QLocale::English, QLocale::UnitedStates));
        // 99.5 rounds to 100 under either rounding rule, so the total is 100.
        us.w("txtAnswer", 9).setText("99.5");
        us.w("txtAnswer", 9).leave();
        QCOMPARE(us.w("txtAnswer", 13).text(), QString("100"));
        LoadedWindow german(QLocale(QLocale::German, QLocale::Germany));
        german.w("txtAnswer", 9).setText("99,5");
        german.w("txtAnswer", 9).leave();
        QVERIFY(german.services.messages().empty());
        QCOMPARE(german.w("txtAnswer", 13).text(), QString("100"));
        // A figure elsewhere on the page may be large, and the locale's thousands are read.
        german.w("txtAnswer", 11).setText("1.200");
        german.w("txtAnswer", 11).leave();
        QVERIFY(german.services.messages().empty());
    }

    // The other figures of the page take numbers too: letters bring the message, naming the box.
    void theOtherFiguresOfThePageTakeNumbers_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message");
        QTest::newRow("B") << 11 << "lots"
                           << "Please enter a numeric value.\n\nWhat Is Your Total Annual Steam Production? "
                              "(question B of Basic Data) holds \"lots\".";
        QTest::newRow("G, a column") << 14 << "two"
                                     << "Please enter a numeric value.\n\nCondensing Steam Turbines, Total "
                                        "Capacity (question G of Basic Data) holds \"two\".";
        QTest::newRow("J") << 23 << "3 %"
                           << "Please enter a numeric value.\n\nWhat is your average boiler blowdown rate? "
                              "(question J of Basic Data) holds \"3 %\".";
        // The C locale takes the decimal point, so 3.5 is a number and no message comes up.
        QTest::newRow("J, a number") << 23 << "3.5"
                                     << "";
        QTest::newRow("A takes words") << 1 << "Paper mill"
                                       << "";
        QTest::newRow("G's other type takes words") << 19 << "Stirling engine"
                                                    << "";
        QTest::newRow("the total box is the program's") << 13 << "lots"
                                                        << "";
    }

    void theOtherFiguresOfThePageTakeNumbers()
    {
        QFETCH(int, box);
        QFETCH(QString, entry);
        QFETCH(QString, message);
        typeAndLeave(box, entry);
        QCOMPARE(text(box).text(), entry);
        QCOMPARE(win->services.messages().empty(), message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(win->services.messages().front().text, message);
    }

    void typedTotalStaysUntilAFuelBoxIsLeft()
    {
        // A typed total stays until a fuel box is left. Leaving box 12 empty then recomputes the
        // total from all boxes, here 0.
        typeAndLeave(13, "55"); // the total box itself is never validated
        QCOMPARE(text(13).text(), QString("55"));
        typeAndLeave(12, "");
        QCOMPARE(text(13).text(), QString("0"));
    }

    void leavingATextBoxMarksAChangeOnlyWhenItHoldsText()
    {
        // Leaving a box that holds no text does not set the changed flag, while leaving one with
        // text does.
        typeAndLeave(11, "");
        QVERIFY(!win->form.bFileChanged());
        typeAndLeave(11, "120");
        QVERIFY(win->form.bFileChanged());
    }

    void valueOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "10" << 10.0;
        QTest::newRow("point") << " 33.4" << 33.4;
        // Reads the longest leading number. A comma ends it, so "1,000" gives 1, and trailing text
        // is ignored.
        QTest::newRow("comma ends") << "1,000" << 1.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("negative") << "-10" << -10.0;
        QTest::newRow("trailing text") << "12 kW" << 12.0;
        QTest::newRow("exponent") << "2.5e1x" << 25.0;
        // An exponent without digits is dropped, so "3e" reads as 3.
        QTest::newRow("exponent unfinished") << "3e" << 3.0;
        // Every digit counts, however long the number.
        QTest::newRow("70 zeros then 5") << QString(70, '0') + "5" << 5.0;
        QTest::newRow("62 zeros then 1e2") << QString(62, '0') + "1e2" << 100.0;
        // The fraction is 1e-81, which times 1e81 gives 1.0. QCOMPARE compares doubles with fuzz.
        QTest::newRow("long fraction") << "0." + QString(80, '0') + "1e81" << 1.0;
        QTest::newRow("100 digits") << "1" + QString(99, '0') << 1e99;
    }

    void valueOfText()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(brevant::valueOfText(text), value);
    }
};

// The tests build no QApplication; everything they touch is the program's own widget model.
QTEST_APPLESS_MAIN(TestScoring)
#include "test_scoring.moc"
