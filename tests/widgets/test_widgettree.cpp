// The widget tree's own rules: families, containers, z-order, option exclusivity, and the
// events that setting a value raises.
#include "widgets/WidgetTree.h"

#include <QTest>

using namespace brevant;

namespace {

// Records every event the tree raises, in order, as "event:widget".
class EventLog : public WidgetEvents {
public:
    QStringList log;
    void optionSelected(Widget& w) override { log << "selected:" + w.name(); }
    void checkChanged(Widget& w) override
    {
        log << QStringLiteral("changed:%1=%2").arg(w.name()).arg(w.value());
    }
    void textLostFocus(Widget& w) override { log << "left:" + w.name(); }
    void scrollChanged(Widget& w) override
    {
        log << QStringLiteral("scroll:%1=%2").arg(w.name()).arg(w.scrollValue());
    }
    void scrollDragged(Widget& w) override
    {
        log << QStringLiteral("drag:%1=%2").arg(w.name()).arg(w.scrollValue());
    }
    void menuChosen(Widget& w) override { log << "menu:" + w.name(); }
    void toolbarClicked(Widget& w) override { log << "toolbar:" + w.tag(); }
};

} // namespace

class TestWidgetTree : public QObject {
    Q_OBJECT

private slots:
    void familiesEnumerateInAscendingIndex()
    {
        WidgetTree tree;
        Widget& frame = tree.create(WidgetKind::Frame, "fraSingAns", 3, nullptr);
        tree.create(WidgetKind::OptionButton, "opAnswer", 7, &frame);
        tree.create(WidgetKind::OptionButton, "opAnswer", 2, &frame);
        tree.create(WidgetKind::Label, "lblTotalScore", -1, nullptr);

        QCOMPARE(tree.familyCount("opAnswer"), 2);
        const auto options = tree.family("opAnswer");
        QCOMPARE(options[0]->index(), 2);
        QCOMPARE(options[1]->index(), 7);
        QCOMPARE(tree.find("opAnswer", 7)->container(), &frame);
        QCOMPARE(tree.find("lblTotalScore")->name(), QString("lblTotalScore"));
        QCOMPARE(tree.find("opAnswer", 2)->name(), QString("opAnswer(2)"));
        QVERIFY(!tree.find("opAnswer", 3));
        QVERIFY(frame.isAncestorOf(*options[0]));
        // Creation order is kept apart from index order.
        QCOMPARE(tree.all()[1]->index(), 7);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, tree.create(WidgetKind::Label, "opAnswer", 2, &frame));
    }

    void selectingAnOptionClearsItsSiblingsAndRaisesOneEvent()
    {
        WidgetTree tree;
        EventLog events;
        tree.setEvents(&events);
        Widget& question = tree.create(WidgetKind::Frame, "fraSingAns", 0, nullptr);
        Widget& other = tree.create(WidgetKind::Frame, "fraSingAns", 1, nullptr);
        Widget& yes = tree.create(WidgetKind::OptionButton, "opAnswer", 0, &question);
        Widget& no = tree.create(WidgetKind::OptionButton, "opAnswer", 1, &question);
        Widget& elsewhere = tree.create(WidgetKind::OptionButton, "opAnswer", 2, &other);
        elsewhere.setValue(true);
        no.setValue(true);
        events.log.clear();

        yes.setValue(true);
        QVERIFY(yes.value());
        QVERIFY(!no.value());
        QVERIFY(elsewhere.value()); // another frame's options are not touched
        QCOMPARE(events.log, QStringList{"selected:opAnswer(0)"});

        // Selecting the selected option again, or clearing one, raises nothing.
        yes.setValue(true);
        yes.setValue(false);
        QCOMPARE(events.log, QStringList{"selected:opAnswer(0)"});
    }

    void everyChangeOfACheckBoxRaisesOneEvent()
    {
        WidgetTree tree;
        EventLog events;
        tree.setEvents(&events);
        Widget& box = tree.create(WidgetKind::CheckBox, "chkAnswer", 0, nullptr);
        box.setValue(true);
        box.setValue(true);
        box.setValue(false);
        QCOMPARE(events.log, (QStringList{"changed:chkAnswer(0)=1", "changed:chkAnswer(0)=0"}));
    }

    void scrollBarClampsOnRangeChangeAndRaisesChange()
    {
        WidgetTree tree;
        EventLog events;
        tree.setEvents(&events);
        Widget& bar = tree.create(WidgetKind::ScrollBar, "VScroll1", -1, nullptr);
        bar.setMax(1000);
        bar.setScrollValue(800);
        bar.setScrollValue(800);
        bar.setMax(500); // the value moves to the nearer end
        bar.setMin(-520);
        bar.setScrollValue(-9000);
        bar.drag(100);
        QCOMPARE(events.log, (QStringList{"scroll:VScroll1=800", "scroll:VScroll1=500",
                                          "scroll:VScroll1=-520", "drag:VScroll1=100"}));
        QCOMPARE(bar.scrollValue(), std::int16_t(100));
    }

    void userActionsRaiseTheirEvents()
    {
        WidgetTree tree;
        EventLog events;
        tree.setEvents(&events);
        Widget& text = tree.create(WidgetKind::TextBox, "txtAnswer", 4, nullptr);
        Widget& menu = tree.create(WidgetKind::Menu, "mnNavigate", -1, nullptr);
        Widget& item = tree.create(WidgetKind::MenuItem, "mnNav", 6, &menu);
        Widget& toolbar = tree.create(WidgetKind::Toolbar, "Toolbar1", -1, nullptr);
        Widget& next = tree.create(WidgetKind::ToolbarButton, "Button", 2, &toolbar);
        next.setTag("Next");

        text.leave();
        item.choose();
        next.click();
        QCOMPARE(tree.toolbarButton("Next"), &next);
        QVERIFY(!tree.toolbarButton("next")); // keys are exact
        // Disabled commands cannot be chosen.
        item.setEnabled(false);
        next.setEnabled(false);
        item.choose();
        next.click();
        QCOMPARE(events.log, (QStringList{"left:txtAnswer(4)", "menu:mnNav(6)", "toolbar:Next"}));
    }

    void bringToFrontReordersSiblingsAndNotifies()
    {
        struct Watch : WidgetObserver {
            QStringList seen;
            void widgetChanged(Widget& w, WidgetProperty p) override
            {
                if (p == WidgetProperty::ZOrder || p == WidgetProperty::Caption)
                    seen << w.name();
            }
            void windowCaptionChanged(const QString& c) override { seen << c; }
        } watch;
        WidgetTree tree;
        tree.addObserver(&watch);
        Widget& a = tree.create(WidgetKind::Frame, "fraWizard", 0, nullptr);
        Widget& b = tree.create(WidgetKind::Frame, "fraWizard", 1, nullptr);
        QCOMPARE(tree.topLevel().back(), &b);
        a.bringToFront();
        QCOMPARE(tree.topLevel().back(), &a);
        a.bringToFront(); // already in front: nothing to tell
        a.setCaption("x");
        tree.setCaption("Title");
        QCOMPARE(watch.seen, (QStringList{"fraWizard(0)", "fraWizard(0)", "Title"}));
    }
};

QTEST_APPLESS_MAIN(TestWidgetTree)
#include "test_widgettree.moc"
