// The widget tree's own rules: families, containers, z-order, option exclusivity, the events
// that setting a value raises, scroll steps, and modal windows through the scripted services.
#include "support/ScriptedServices.h"
#include "widgets/Form.h"
#include "widgets/WidgetTree.h"

#include <QTest>

using namespace brevant;

namespace {

// Records every event the tree raises, in order, as "event:widget".
class EventLog : public WidgetEvents {
public:
    // The whole list is compared at the end of each test, so tests clear it after setup steps
    // whose events they do not want counted.
    QStringList log;
    void optionSelected(Widget& w) override { log << "selected:" + w.name(); }
    void checkChanged(Widget& w) override
    {
        // The value is recorded after the change, so ticking and then unticking a box logs =1 and
        // then =0.
        log << QStringLiteral("changed:%1=%2").arg(w.name()).arg(w.value());
    }
    void textLostFocus(Widget& w) override { log << "left:" + w.name(); }
    void scrollChanged(Widget& w) override
    {
        // The bar's value is read after the move, so a clamped request logs where the bar stopped
        // rather than the number that was asked for.
        log << QStringLiteral("scroll:%1=%2").arg(w.name()).arg(w.scrollValue());
    }
    void scrollDragged(Widget& w) override
    {
        // A drag gets its own prefix so the tests can tell a drag apart from a committed scroll
        // change at the same value.
        log << QStringLiteral("drag:%1=%2").arg(w.name()).arg(w.scrollValue());
    }
    void menuChosen(Widget& w) override { log << "menu:" + w.name(); }
    // Toolbar buttons are logged by tag, not name; the tree also finds them by tag through
    // toolbarButton.
    void toolbarClicked(Widget& w) override { log << "toolbar:" + w.tag(); }
    void clicked(Widget& w) override { log << "click:" + w.name(); }
    void focusGained(Widget& w, FocusCause cause) override
    {
        // The cause is written as its integer, so the tests build their expected strings from
        // int(FocusCause::...).
        log << QStringLiteral("focus:%1/%2").arg(w.name()).arg(int(cause));
    }
};

// Records where the program moved the focus, as the view would show it.
struct FocusWatch : WidgetObserver {
    QStringList moves;
    // Property changes are ignored here; only focus moves are collected.
    void widgetChanged(Widget&, WidgetProperty) override {}
    // A null target means no widget holds the focus, and it is logged as "window".
    void focusMoved(Widget* w) override { moves << (w ? w->name() : QStringLiteral("window")); }
};

// A small window of its own: a label that closes it when clicked.
class NoteWindow : public Form, public WidgetEvents {
public:
    // Index -1 creates a widget outside any family, so it is found by its bare name "lblNote".
    NoteWindow()
    {
        m_tree.create(WidgetKind::Label, "lblNote", -1, nullptr);
        // Events go to the window itself, so a click on the label reaches clicked below.
        m_tree.setEvents(this);
    }
    WidgetTree& tree() override { return m_tree; }
    const WidgetTree& tree() const override { return m_tree; }
    // The modal test reads this caption inside its hook, which shows that the load ran before the
    // hook did.
    void Form_Load() override { m_tree.at("lblNote").setCaption("loaded"); }
    // Any click in this window asks its own tree to close.
    void clicked(Widget&) override { m_tree.requestClose(); }

private:
    WidgetTree m_tree;
};

} // namespace

class TestWidgetTree : public QObject {
    Q_OBJECT

private slots:
    // A family is every widget that shares a name and carries an index; members print as
    // "name(index)" and are listed by index, whatever the order of creation.
    void familiesEnumerateInAscendingIndex()
    {
        WidgetTree tree;
        Widget& frame = tree.create(WidgetKind::Frame, "fraSingAns", 3, nullptr);
        tree.create(WidgetKind::OptionButton, "opAnswer", 7, &frame);
        tree.create(WidgetKind::OptionButton, "opAnswer", 2, &frame);
        tree.create(WidgetKind::Label, "lblTotalScore", -1, nullptr);

        // opAnswer was created with index 7 and then 2, yet family() returns 2 first.
        QCOMPARE(tree.familyCount("opAnswer"), 2);
        const auto options = tree.family("opAnswer");
        QCOMPARE(options[0]->index(), 2);
        QCOMPARE(options[1]->index(), 7);
        // The container is the widget passed as parent at creation.
        QCOMPARE(tree.find("opAnswer", 7)->container(), &frame);
        QCOMPARE(tree.find("lblTotalScore")->name(), QString("lblTotalScore"));
        QCOMPARE(tree.find("opAnswer", 2)->name(), QString("opAnswer(2)"));
        // Index 3 belongs to the frame's family, fraSingAns, so no opAnswer has it.
        QVERIFY(!tree.find("opAnswer", 3));
        QVERIFY(frame.isAncestorOf(*options[0]));
        // Creation order is kept apart from index order.
        QCOMPARE(tree.all()[1]->index(), 7);
        // A name and index already in use throw, even when the kind differs.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, tree.create(WidgetKind::Label, "opAnswer", 2, &frame));
    }

    // Options are exclusive only within their own container; each frame keeps its own selection.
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
        // The setup selections raised events of their own; they are dropped here.
        events.log.clear();

        // Selecting "yes" clears "no" in the same frame; the cleared sibling raises no event.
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

    // A check box raises an event for each real change; setting the same value twice raises one.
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
        // The maximum is raised first so that 800 is in range and is taken as it stands.
        bar.setMax(1000);
        bar.setScrollValue(800);
        // The same value again raises nothing.
        bar.setScrollValue(800);
        bar.setMax(500); // the value moves to the nearer end
        // Lowering the minimum leaves 500 in range, so no event is raised.
        bar.setMin(-520);
        // -9000 lies below the minimum and clamps to -520, which raises a change.
        bar.setScrollValue(-9000);
        // A drag raises only the drag event, never a scroll change, and the value still moves to
        // 100.
        bar.drag(100);
        QCOMPARE(events.log, (QStringList{"scroll:VScroll1=800", "scroll:VScroll1=500",
                                          "scroll:VScroll1=-520", "drag:VScroll1=100"}));
        QCOMPARE(bar.scrollValue(), std::int16_t(100));
    }

    // The wheel moves a bar by its small step a notch, Page Up and Page Down by its large step.
    void scrollByMovesByStepsWithinTheRange_data()
    {
        // from is the starting value, large picks the step, count is signed (negative moves up),
        // and to and events are what the bar shows and logs afterwards.
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("events");
        // -520 plus one small step of 500 gives -20.
        QTest::newRow("wheel notch down")
            << -520 << false << 1 << true << -20 << QStringList{"scroll:VScroll1=-20"};
        // 2000 minus three small steps of 500 gives 500.
        QTest::newRow("three notches up")
            << 2000 << false << -3 << true << 500 << QStringList{"scroll:VScroll1=500"};
        // At the minimum the bar cannot move up, so nothing is logged, though scrollBy still
        // returns true because the bar is visible.
        QTest::newRow("wheel up at the top") << -520 << false << -1 << true << -520 << QStringList{};
        QTest::newRow("page down") << 0 << true << 1 << true << 1000 << QStringList{"scroll:VScroll1=1000"};
        // 2500 plus 1000 gives 3500, which clamps to the maximum 3000.
        QTest::newRow("page down held at the end")
            << 2500 << true << 1 << true << 3000 << QStringList{"scroll:VScroll1=3000"};
        // 200 minus 1000 gives -800, which clamps to the minimum -520.
        QTest::newRow("page up held at the start")
            << 200 << true << -1 << true << -520 << QStringList{"scroll:VScroll1=-520"};
        // A hidden bar returns false and keeps its value.
        QTest::newRow("a hidden bar stays") << 200 << true << 1 << false << 200 << QStringList{};
    }

    void scrollByMovesByStepsWithinTheRange()
    {
        QFETCH(int, from);
        QFETCH(bool, large);
        QFETCH(int, count);
        QFETCH(bool, visible);
        QFETCH(int, to);
        QFETCH(QStringList, events);
        WidgetTree tree;
        Widget& bar = tree.create(WidgetKind::ScrollBar, "VScroll1", -1, nullptr);
        // Both ends are set before the start value so that every row's from value lies in range.
        bar.setMin(-520);
        bar.setMax(3000);
        bar.setSmallChange(500);
        bar.setLargeChange(1000);
        bar.setScrollValue(static_cast<std::int16_t>(from));
        bar.setVisible(visible);
        EventLog log;
        // The log is attached only after setup, so the move to from is not recorded.
        tree.setEvents(&log);
        // The result follows visibility alone: true for each visible bar, even one that did not
        // move.
        QCOMPARE(bar.scrollBy(large ? ScrollStep::Large : ScrollStep::Small, count), visible);
        QCOMPARE(int(bar.scrollValue()), to);
        QCOMPARE(log.log, events);
    }

    // The scripted services run the hook in place of a user. The hook reads the loaded caption and
    // then clicks the label, which asks the window to close.
    void aModalWindowLoadsThenClosesAtOnceWhenScripted()
    {
        ScriptedServices services;
        NoteWindow note;
        QString seenOpen;
        services.setModalHook([&](Form& window) {
            seenOpen = window.tree().at("lblNote").caption();
            window.tree().at("lblNote").click();
        });
        services.showModal(note);
        // One window was shown modally.
        QCOMPARE(services.modalWindows(), 1);
        QCOMPARE(seenOpen, QString("loaded"));
    }

    void userActionsRaiseTheirEvents()
    {
        WidgetTree tree;
        EventLog events;
        tree.setEvents(&events);
        // Leaving a text box raises its lost-focus event.
        Widget& text = tree.create(WidgetKind::TextBox, "txtAnswer", 4, nullptr);
        Widget& menu = tree.create(WidgetKind::Menu, "mnNavigate", -1, nullptr);
        Widget& item = tree.create(WidgetKind::MenuItem, "mnNav", 6, &menu);
        Widget& toolbar = tree.create(WidgetKind::Toolbar, "Toolbar1", -1, nullptr);
        Widget& next = tree.create(WidgetKind::ToolbarButton, "Button", 2, &toolbar);
        next.setTag("Next");

        text.leave();
        item.choose();
        next.click();
        Widget& picture = tree.create(WidgetKind::PictureBox, "Picture1", -1, nullptr);
        // The label sits inside the picture box, and its click is raised under its own name, not
        // the picture's.
        Widget& label = tree.create(WidgetKind::Label, "Label1", -1, &picture);
        picture.click();
        label.click();
        text.click(); // a text box takes the focus, not a click event
        // Toolbar buttons are looked up by their tag.
        QCOMPARE(tree.toolbarButton("Next"), &next);
        QVERIFY(!tree.toolbarButton("next")); // keys are exact
        // Disabled commands cannot be chosen.
        item.setEnabled(false);
        next.setEnabled(false);
        item.choose();
        next.click();
        QCOMPARE(events.log, (QStringList{"left:txtAnswer(4)", "menu:mnNav(6)", "toolbar:Next",
                                          "click:Picture1", "click:Label1"}));
    }

    // Keyboard and pointer focus raise events only, while the watcher sees just the moves the
    // program makes.
    void theTreeFollowsTheFocusAndALeftTextBoxRaisesItsEvent()
    {
        WidgetTree tree;
        EventLog events;
        FocusWatch watch;
        tree.setEvents(&events);
        tree.addObserver(&watch);
        Widget& frame = tree.create(WidgetKind::Frame, "fraSingAns", 0, nullptr);
        Widget& coal = tree.create(WidgetKind::TextBox, "txtAnswer", 9, &frame);
        Widget& oil = tree.create(WidgetKind::TextBox, "txtAnswer", 2, &frame);
        Widget& yes = tree.create(WidgetKind::OptionButton, "opAnswer", 0, &frame);
        const auto keyboard = QString::number(int(FocusCause::Keyboard));
        const auto pointer = QString::number(int(FocusCause::Pointer));
        const auto program = QString::number(int(FocusCause::Program));

        coal.focus(FocusCause::Keyboard);
        coal.focus(FocusCause::Keyboard); // it has the focus already
        // The box was not told it was left (a menu borrowed the focus); the next widget to take
        // the focus leaves it all the same.
        oil.focus(FocusCause::Pointer);
        QCOMPARE(tree.focusWidget(), &oil);
        // Leaving the focused box clears the tree's focus widget.
        oil.leave();
        QVERIFY(!tree.focusWidget());
        // The program moves the focus: the screen is told first, then the events run.
        coal.setFocus();
        // Leaving coal raises "left"; clearing the focus from the option afterwards raises none,
        // since only text boxes log being left.
        yes.setFocus();
        tree.clearFocus();
        QVERIFY(!tree.focusWidget());
        coal.setFocus();
        // Clearing from a text box logs "left" and reports "window" to the observer.
        tree.clearFocus();
        tree.clearFocus(); // nothing has the focus: nothing to leave

        QCOMPARE(events.log, (QStringList{"focus:txtAnswer(9)/" + keyboard, "left:txtAnswer(9)",
                                          "focus:txtAnswer(2)/" + pointer, "left:txtAnswer(2)",
                                          "focus:txtAnswer(9)/" + program, "left:txtAnswer(9)",
                                          "focus:opAnswer(0)/" + program, "focus:txtAnswer(9)/" + program,
                                          "left:txtAnswer(9)"}));
        QCOMPARE(watch.moves,
                 (QStringList{"txtAnswer(9)", "opAnswer(0)", "window", "txtAnswer(9)", "window"}));
        // outermost climbs to the top container, and a top-level widget returns itself.
        QCOMPARE(&coal.outermost(), &frame);
        QCOMPARE(&frame.outermost(), &frame);
    }

    // Option groups follow reading order by top position, not index or creation order; one option
    // per group is the tab stop, and the arrows cycle through the group.
    void optionsAreOneTabStopAndTheArrowsSelectWithinTheirGroup()
    {
        WidgetTree tree;
        EventLog events;
        tree.setEvents(&events);
        // Created out of reading order: "rarely" stands at the top, "never" at the bottom.
        Widget& question = tree.create(WidgetKind::Frame, "fraSingAns", 2, nullptr);
        Widget& often = tree.create(WidgetKind::OptionButton, "opAnswer", 5, &question);
        Widget& never = tree.create(WidgetKind::OptionButton, "opAnswer", 6, &question);
        Widget& rarely = tree.create(WidgetKind::OptionButton, "opAnswer", 7, &question);
        Widget& sometimes = tree.create(WidgetKind::OptionButton, "opAnswer", 8, &question);
        Widget& tick = tree.create(WidgetKind::CheckBox, "chkAnswer", 0, &question);
        // These tops give the reading order rarely, often, sometimes, never.
        rarely.setTop(0);
        often.setTop(240);
        sometimes.setTop(480);
        never.setTop(720);
        QCOMPARE(rarely.optionGroup(), (std::vector<Widget*>{&rarely, &often, &sometimes, &never}));
        // A check box belongs to no option group and stays its own tab stop.
        QVERIFY(tick.optionGroup().empty());

        // None selected: the first in reading order is the stop.
        QVERIFY(rarely.isTabStop());
        QVERIFY(!often.isTabStop());
        // Once an option is selected, it becomes the group's tab stop in place of the first.
        never.setValue(true);
        QVERIFY(never.isTabStop());
        QVERIFY(!rarely.isTabStop());
        QVERIFY(tick.isTabStop());

        events.log.clear();
        // Both the focus and the selection move, and the focus event comes before the selected
        // event.
        QVERIFY(never.selectAdjacentOption(1)); // wraps to the top
        QVERIFY(rarely.value());
        QCOMPARE(tree.focusWidget(), &rarely);
        sometimes.setEnabled(false);
        QVERIFY(rarely.selectAdjacentOption(-1)); // wraps to the bottom
        // From never, one step up skips the disabled "sometimes" and lands on "often".
        QVERIFY(never.selectAdjacentOption(-1));  // passes over the disabled one
        QVERIFY(often.value());
        QVERIFY(!never.value());
        // A step of 0 returns false and changes nothing, so the log gains no entries.
        QVERIFY(!often.selectAdjacentOption(0));
        const auto program = QString::number(int(FocusCause::Program));
        QCOMPARE(events.log, (QStringList{"focus:opAnswer(7)/" + program, "selected:opAnswer(7)",
                                          "focus:opAnswer(6)/" + program, "selected:opAnswer(6)",
                                          "focus:opAnswer(5)/" + program, "selected:opAnswer(5)"}));

        Widget& alone = tree.create(WidgetKind::OptionButton, "opAnswer", 9, nullptr);
        // An option outside any frame, and a check box, have no neighbour to select.
        QVERIFY(!alone.selectAdjacentOption(1));
        QVERIFY(!tick.selectAdjacentOption(1));
    }

    void bringToFrontReordersSiblingsAndNotifies()
    {
        // Only z-order and caption changes are recorded, by widget name, along with the window's
        // caption text.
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
        // The last entry of topLevel is the front; b was created last.
        QCOMPARE(tree.topLevel().back(), &b);
        a.bringToFront();
        QCOMPARE(tree.topLevel().back(), &a);
        a.bringToFront(); // already in front: nothing to tell
        // The second entry is this caption change; the first came from bringToFront.
        a.setCaption("x");
        // The window's caption is reported through its own callback, as its text.
        tree.setCaption("Title");
        QCOMPARE(watch.seen, (QStringList{"fraWizard(0)", "fraWizard(0)", "Title"}));
    }
};

// The tests are run without an application object.
QTEST_APPLESS_MAIN(TestWidgetTree)
#include "test_widgettree.moc"
