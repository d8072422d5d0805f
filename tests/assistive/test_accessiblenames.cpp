// What a screen reader is told about the questionnaire's widgets, and how it follows the tree.
#include "support/LoadedWindow.h"

#include <QTest>

using namespace brevant;

// Each test builds its own LoadedWindow, picks widgets by a family name and an index through w(),
// and reads the AccessibleInfo a screen reader would get from accessible().
class TestAccessibleNames : public QObject {
    Q_OBJECT

private slots:
    // In each row, family and index pick the widget. The other four columns are the name,
    // description, heading level and value flag that the widget must report. A heading level of 0
    // means the widget is not a heading. The two whole-window totals use an index of -1.
    void describesWidgetsFromTheModel_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("headingLevel");
        QTest::addColumn<bool>("isValue");
        // One text serves two rows. The question frame reports it as its name. The option reports
        // it as its description, followed by the option's points ("... 10 points"), while the
        // option's own name stays empty.
        const QString sc1 = QStringLiteral("SC1: Do you monitor your Fuel Cost To Generate Steam - in terms "
                                           "of ($) / (1000 lbs. of steam produced)?");
        QTest::newRow("option: its question and points")
            << "opAnswer" << 0 << "" << sc1 + " 10 points" << 0 << false;
        QTest::newRow("check box")
            << "chkAnswer" << 1 << ""
            << "MS1: Do you measure and record Critical Energy Parameters for your Steam System? 6 points"
            << 0 << false;
        QTest::newRow("question frame") << "fraSingAns" << 0 << sc1 << "" << 0 << false;
        QTest::newRow("score label") << "lblYourScore" << 0 << "Your score for SC1: 0"
                                     << "" << 0 << true;
        // Caption rows expect no name and no description, only a heading level. The levels are 1
        // for a page caption, 2 for a topic caption and for the summary block, and 3 for a
        // paragraph heading.
        QTest::newRow("page caption") << "fraWizard" << 2 << ""
                                      << "" << 1 << false;
        QTest::newRow("topic caption") << "fraSubsec" << 0 << ""
                                       << "" << 2 << false;
        QTest::newRow("text panel") << "fraSubsec" << 13 << "1: Audience for this tool:"
                                    << "" << 0 << false;
        QTest::newRow("paragraph heading") << "lblWhyImp" << 0 << ""
                                           << "" << 3 << false;
        // A text box is named by its question or row label. Its unit, when it has one, goes in the
        // description, so a box without a unit has an empty description.
        QTest::newRow("text box with a unit")
            << "txtAnswer" << 11 << "What Is Your Total Annual Steam Production?"
            << "Million lbs/year" << 0 << false;
        QTest::newRow("text box without a unit")
            << "txtAnswer" << 17 << "How many steam traps do you have in your steam system?"
            << "" << 0 << false;
        QTest::newRow("fuel field") << "txtAnswer" << 9 << "Coal"
                                    << "%" << 0 << false;
        QTest::newRow("fuel total") << "txtAnswer" << 13 << "Total (Should add up to 100)"
                                    << "%" << 0 << false;
        // A box in a row of several fields is named by the row label and its column header, joined
        // by ", ". For example, field 22 reads "Backpressure Steam Turbines, Total Capacity", with
        // "kW" as its unit.
        QTest::newRow("field of a row, before another field")
            << "txtAnswer" << 21 << "Backpressure Steam Turbines, Number"
            << "" << 0 << false;
        QTest::newRow("second field of the row")
            << "txtAnswer" << 22 << "Backpressure Steam Turbines, Total Capacity"
            << "kW" << 0 << false;
        QTest::newRow("free text")
            << "txtAnswer" << 1
            << "Briefly describe the type of production that your plant does.  If you know the "
               "Standard Industrial Code (SIC) for your industry, please include that in your "
               "description."
            << "" << 0 << false;
        QTest::newRow("completion date") << "txtAnswer" << 25 << "Date That You Completed This Questionnaire"
                                         << "" << 0 << false;
        // Summary cells name the question code or the page caption after "Your score for". The
        // your-score cells and both totals are flagged as values; the possible-score cell, whose
        // figure is fixed, is not.
        QTest::newRow("summary cell of a question") << "lblRYourScore" << 7 << "Your score for SC1: 0"
                                                    << "" << 0 << true;
        QTest::newRow("summary cell of a page")
            << "lblRYourScore" << 2 << "Your score for Steam System Operating Practices: 0"
            << "" << 0 << true;
        QTest::newRow("summary row of a page")
            << "lblRSumScore" << 28 << "Your score for Boiler Plant Operating Practices: 0"
            << "" << 0 << true;
        QTest::newRow("possible score cell") << "lblRPosScore" << 7 << "Possible score for SC1: 10"
                                             << "" << 0 << false;
        QTest::newRow("total") << "lblTotalScore" << -1 << "Your total score: 0"
                               << "" << 0 << true;
        QTest::newRow("percentage") << "lblPercentScore" << -1 << "Your total score as a percentage: 0.0%"
                                    << "" << 0 << true;
        QTest::newRow("summary block") << "fraSectionScore" << 1 << ""
                                       << "" << 2 << false;
    }

    // A fresh window for each row keeps what one row sets from reaching the next. All four
    // reported properties are compared, so a row that expects an empty text fails if anything is
    // filled in.
    void describesWidgetsFromTheModel()
    {
        QFETCH(QString, family);
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(int, headingLevel);
        QFETCH(bool, isValue);
        LoadedWindow win;
        const AccessibleInfo& info = win.w(family, index).accessible();
        QCOMPARE(info.name, name);
        QCOMPARE(info.description, description);
        QCOMPARE(info.headingLevel, headingLevel);
        QCOMPARE(info.isValue, isValue);
    }

    // Accessible texts must follow the window's current state and captions, not what they held at
    // load. Selecting option 0 (10 points) must raise the question label to 10, the page summary
    // cell 8 to 10, and the percentage to 2.9%.
    void descriptionsFollowTheCaptionsTheyAreMadeOf()
    {
        LoadedWindow win;
        win.w("opAnswer", 0).setValue(true);
        QCOMPARE(win.w("lblYourScore", 0).accessible().name, QStringLiteral("Your score for SC1: 10"));
        QCOMPARE(win.w("lblRYourScore", 8).accessible().name,
                 QStringLiteral("Your score for Steam System Profiling: 10"));
        QCOMPARE(win.w("lblPercentScore").accessible().name,
                 QStringLiteral("Your total score as a percentage: 2.9%"));

        // The question's caption is rewritten and option 1 is given the tag "1". The frame's name
        // must then take the new caption after its "SC1: " prefix. The option's description must
        // join that text to its points, with the singular "point" for a value of 1.
        win.w("lblQuestion", 0).setCaption(QStringLiteral("Do you know what your steam costs?"));
        win.w("opAnswer", 1).setTag(QStringLiteral("1"));
        QCOMPARE(win.w("fraSingAns", 0).accessible().name,
                 QStringLiteral("SC1: Do you know what your steam costs?"));
        QCOMPARE(win.w("opAnswer", 1).accessible().description,
                 QStringLiteral("SC1: Do you know what your steam costs? 1 point"));
        // Text box 9 (named "Coal" in the table above) takes its name from Label6, so changing
        // that label's caption must rename the box.
        win.w("Label6", 0).setCaption(QStringLiteral("Lignite"));
        QCOMPARE(win.w("txtAnswer", 9).accessible().name, QStringLiteral("Lignite"));
        // Summary cell 2 takes its page title from wizard frame 3. Renaming that frame must change
        // the cell's name from the title the table above expects.
        win.w("fraWizard", 3).setCaption(QStringLiteral("Practices"));
        QCOMPARE(win.w("lblRYourScore", 2).accessible().name, QStringLiteral("Your score for Practices: 0"));
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "test_accessiblenames.moc"
