// The questionnaire content keeps the invariants the program is built on.
#include "content/Questionnaire.h"
#include "widgets/WidgetTree.h"

#include <QSet>
#include <QTest>

using namespace brevant;

// Builds the questionnaire's widget tree once, before any check runs. Each slot then reads
// families of that tree, and none of them changes it, so the order of the slots does not matter.
class TestContent : public QObject {
    Q_OBJECT

    WidgetTree tree;

    // Possible points of the question in frame: the best option, or the sum of the boxes.
    int possible(const Widget& frame)
    {
        // Options exclude one another, so only the highest-tagged option counts. Check boxes all
        // add up. For options tagged 0, 5 and 10 and boxes tagged 5 and 5, this gives 10 + 10 =
        // 20. A tag that is not a number counts as 0.
        int best = 0;
        int sum = 0;
        for (const Widget* child : frame.children()) {
            if (child->kind() == WidgetKind::OptionButton)
                best = std::max(best, child->tag().toInt());
            else if (child->kind() == WidgetKind::CheckBox)
                sum += child->tag().toInt();
        }
        return best + sum;
    }

private slots:
    // Runs once before the first test. The shared tree is never rebuilt between slots.
    void initTestCase() { createWidgets(tree, questionnaireContent()); }

    void keysAreUnique()
    {
        // Keys are compared case-folded, so "SC1" and "sc1" count as a repeat. Frames with an
        // empty tag carry no key and are skipped.
        for (const char* family : {"fraWizard", "fraSubsec", "fraSingAns"}) {
            QSet<QString> seen;
            for (Widget* frame : tree.family(family)) {
                const QString key = frame->tag().toCaseFolded();
                if (key.isEmpty())
                    continue;
                QVERIFY2(!seen.contains(key), qPrintable(frame->name() + " repeats " + frame->tag()));
                seen.insert(key);
            }
        }
        // Score labels follow the same rule, with each label family checked on its own.
        for (const char* family : {"lblRYourScore", "lblRSumScore"}) {
            QSet<QString> seen;
            for (Widget* label : tree.family(family)) {
                if (label->tag().isEmpty())
                    continue;
                QVERIFY2(!seen.contains(label->tag().toCaseFolded()), qPrintable(label->name()));
                seen.insert(label->tag().toCaseFolded());
            }
        }
    }

    void answersSitDirectlyInQuestionFrames()
    {
        // These counts pin the content: 66 + 19 + 26 = 111 answer widgets.
        QCOMPARE(tree.familyCount("opAnswer"), 66);
        QCOMPARE(tree.familyCount("chkAnswer"), 19);
        QCOMPARE(tree.familyCount("txtAnswer"), 26);
        for (const char* family : {"opAnswer", "chkAnswer", "txtAnswer"}) {
            for (Widget* answer : tree.family(family)) {
                // Only the completion-date box may sit outside a single-answer frame.
                if (answer->tag() == "dCompDate")
                    continue;
                QVERIFY2(answer->container() && answer->container()->family() == "fraSingAns",
                         qPrintable(answer->name()));
                // Text boxes carry no points. An option or check box needs a tag that parses as an
                // integer from 0 to 20, and the ok flag rejects tags such as "x" that toInt would
                // turn into 0.
                bool points = false;
                const int value = answer->tag().toInt(&points);
                if (answer->kind() != WidgetKind::TextBox)
                    QVERIFY2(points && value >= 0 && value <= 20, qPrintable(answer->name()));
            }
        }
    }

    void eachSingleChoiceQuestionHasOneZeroPointOption()
    {
        for (Widget* frame : tree.family("fraSingAns")) {
            int options = 0;
            int zeros = 0;
            for (Widget* child : frame->children()) {
                if (child->kind() == WidgetKind::OptionButton) {
                    ++options;
                    // The comparison adds 1 for each option tagged exactly "0". A tag such as "00"
                    // does not count.
                    zeros += child->tag() == "0";
                }
            }
            // Frames holding only check boxes or text have no options and are exempt.
            if (options)
                QVERIFY2(zeros == 1, qPrintable(frame->tag()));
        }
    }

    // Each row gives a page tag, its possible points, and "subsection=points" pairs in the order
    // the fraSubsec family lists them, joined by spaces.
    void possibleScoresAddUp_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("perSubsection");
        QTest::newRow("SecSP") << "SecSP" << 90 << "SC=20 BM=20 MS_page=50";
        QTest::newRow("SecSS") << "SecSS" << 140 << "ST=40 WT=30 IN_page=30 LK=10 WH_page=10 MN=20";
        QTest::newRow("SecBP") << "SecBP" << 80 << "BE=35 HR=15 DS_page=10 GB=20";
        QTest::newRow("SecDE") << "SecDE" << 30 << "PR=10 CR=10 FS_page=10";
    }

    void possibleScoresAddUp()
    {
        QFETCH(QString, page);
        QFETCH(int, points);
        QFETCH(QString, perSubsection);
        Widget* pageFrame = nullptr;
        for (Widget* frame : tree.family("fraWizard"))
            pageFrame = frame->tag() == page ? frame : pageFrame;
        QVERIFY(pageFrame);
        QStringList found;
        int total = 0;
        for (Widget* sub : tree.family("fraSubsec")) {
            if (sub->container() != pageFrame)
                continue;
            int subTotal = 0;
            // Only questions whose direct container is this subsection count. For SecSP that gives
            // 20 + 20 + 50 = 90.
            for (Widget* question : tree.family("fraSingAns"))
                subTotal += question->container() == sub ? possible(*question) : 0;
            found << QStringLiteral("%1=%2").arg(sub->tag()).arg(subTotal);
            total += subTotal;
        }
        QCOMPARE(found.join(' '), perSubsection);
        QCOMPARE(total, points);
    }

    void possibleTotalIs340()
    {
        int all = 0;
        for (Widget* frame : tree.family("fraSingAns"))
            all += possible(*frame);
        // This equals the four pages' totals, 90 + 140 + 80 + 30 = 340, so every question belongs
        // to one of those pages.
        QCOMPARE(all, 340);
    }

    // An access key (Alt and the underlined letter) does one thing: the menu titles and the
    // toolbar buttons share the window's keys, and the items of each menu share that menu's.
    void accessKeysAreDistinct()
    {
        const auto accessKey = [](const QString& caption) {
            const qsizetype amp = caption.indexOf(u'&');
            // The key is the character after the first '&', lowered: "E&xit" gives 'x'. A trailing
            // '&' or no '&' at all gives a null QChar, which fails the check below.
            return amp >= 0 && amp + 1 < caption.size() ? caption[amp + 1].toLower() : QChar();
        };
        QHash<const Widget*, QHash<QChar, QString>> keysOf;
        for (const Widget* widget : std::as_const(tree).all()) {
            const bool onWindow =
                widget->kind() == WidgetKind::Menu || widget->kind() == WidgetKind::ToolbarButton;
            if (!onWindow && widget->kind() != WidgetKind::MenuItem)
                continue;
            // Separator items, captioned "-", have no key.
            if (widget->caption() == u"-")
                continue;
            const QChar key = accessKey(widget->caption());
            QVERIFY2(!key.isNull(), qPrintable(widget->name() + " has no access key"));
            // The null key groups menus and toolbar buttons, which share the window's keys. Each
            // menu item is grouped under the menu that contains it.
            auto& keys = keysOf[onWindow ? nullptr : widget->container()];
            QVERIFY2(!keys.contains(key),
                     qPrintable(QString("%1 and %2 share Alt+%3").arg(keys.value(key), widget->name(), key)));
            keys.insert(key, widget->name());
        }
        // These pin the two toolbar buttons' keys: Alt+N is Button(2) and Alt+B is Button(1).
        QCOMPARE(keysOf.value(nullptr).value(u'n'), QString("Button(2)"));
        QCOMPARE(keysOf.value(nullptr).value(u'b'), QString("Button(1)"));
    }
};

QTEST_APPLESS_MAIN(TestContent)
#include "test_content.moc"
