// The keyed collections under the model and the window's registries.
#include "model/Assessment.h"
#include "widgets/WidgetTree.h"

#include <QTest>

using namespace brevant;

class TestCollections : public QObject {
    Q_OBJECT

private slots:
    // Positions are 1-based in insertion order and keys match without regard to case: item(0) and
    // item(4) of three throw out_of_range, and adding "secss" next to "SECSS" throws
    // invalid_argument.
    void keyedCollectionKeepsOrderAndIgnoresCase()
    {
        KeyedCollection<int> col;
        col.add(1, "SECSS");
        col.add(2);
        col.add(3, "ST1");
        QCOMPARE(col.count(), 3);
        QCOMPARE(col.item("SecSS"), 1);
        QCOMPARE(col.item("st1"), 3);
        QCOMPARE(col.item(2), 2); // reachable by position only
        QVERIFY(!col.find(""));   // an item without key has no key
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, col.add(4, "secss"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, col.item("nope"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, col.item(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, col.item(4));

        // Removing by key closes the gap: the unkeyed 2 moves from position 2 to 1, and the key
        // lookup still finds 3.
        col.remove("SecSS");
        QCOMPARE(col.item(1), 2);
        QCOMPARE(col.item("ST1"), 3);
        col.remove(1);
        QList<int> rest;
        for (int value : col)
            rest << value;
        QCOMPARE(rest, QList<int>{3});
        // A key already removed is no longer found, so removing it again throws.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, col.remove("SecSS"));
    }

    void keysIgnoreAsciiCaseOnly_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("found");
        QTest::newRow("as stored") << "SC1_1" << true;
        QTest::newRow("small letters") << "sc1_1" << true;
        QTest::newRow("mixed") << "sC1_1" << true;
        // U+017F and U+212A fold to s and k under Unicode case rules, and U+FF33 is a fullwidth S;
        // none matches, since only ASCII letters fold.
        QTest::newRow("long s") << QString::fromUtf8("\u017Fc1_1") << false;
        QTest::newRow("Kelvin sign") << QString::fromUtf8("L\u212A1_4") << false;
        QTest::newRow("fullwidth") << QString::fromUtf8("\uFF33C1_1") << false;
    }

    void keysIgnoreAsciiCaseOnly()
    {
        QFETCH(QString, key);
        QFETCH(bool, found);
        KeyedCollection<int> col;
        col.add(1, "SC1_1");
        col.add(2, "LK1_4");
        QCOMPARE(col.contains(key), found);
        // A look-alike is a key of its own.
        if (!found) {
            // Because the look-alike does not match, adding it raises no duplicate error and the
            // count grows to 3.
            col.add(3, key);
            QCOMPARE(col.count(), 3);
        }
    }

    void addSetsParentAndKey()
    {
        Answers answers;
        auto answer = std::make_shared<Answer>();
        answer->Name = "CR1_1";
        // Add returns the item it was given, records the key in sKey and points Parent at the
        // collection.
        QCOMPARE(answers.Add(answer, "CR1_1"), answer);
        QCOMPARE(answer->sKey, QString("CR1_1"));
        QCOMPARE(answer->Parent, &answers);
        QCOMPARE(answers.Item("cr1_1"), answer);
        QCOMPARE(answers.Item(1), answer);

        Subsections subsections;
        auto panel = std::make_shared<SubSection>();
        subsections.Add(panel); // untagged: no key
        auto topic = std::make_shared<SubSection>();
        subsections.Add(topic, "ST");
        QCOMPARE(panel->Parent, &subsections);
        QCOMPARE(subsections.Count(), 2);
        std::vector<SubSection*> order;
        for (const auto& each : subsections)
            order.push_back(each.get());
        QCOMPARE(order, (std::vector<SubSection*>{panel.get(), topic.get()}));
        // Removing position 1 drops the untagged panel; topic moves up and is still found by its
        // key in any case.
        subsections.Remove(1);
        QCOMPARE(subsections.Item("st"), topic);
    }
};

QTEST_APPLESS_MAIN(TestCollections)
#include "test_collections.moc"
