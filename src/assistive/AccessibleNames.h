#pragma once

#include "widgets/WidgetEvents.h"

#include <QMultiHash>

#include <functional>
#include <initializer_list>
#include <vector>

namespace brevant {

class Widget;
class WidgetTree;
struct AccessibleInfo;
struct Registries;

// What a screen reader hears for the questionnaire's widgets, put together from the model: each
// answer described by its question and its points, question frames named by their key and
// text, page and topic captions as headings, score labels and summary cells named by whose
// score they show, text boxes by the labels on their row. Every description is rewritten when
// a caption or tag it is made of changes, so it never disagrees with the screen.
class AccessibleNames : private WidgetObserver {
public:
    AccessibleNames(WidgetTree& tree, const Registries& registries);
    ~AccessibleNames() override;
    AccessibleNames(const AccessibleNames&) = delete;
    AccessibleNames& operator=(const AccessibleNames&) = delete;

    // Describes every widget that needs more than its kind and caption. Runs once, after the
    // model is built and the summary page is laid out.
    void describe();

private:
    // One widget's description and the widgets whose captions and tags it is made of.
    struct Rule {
        Widget* target = nullptr;
        std::function<AccessibleInfo()> make;
    };

    void add(Widget& target, std::initializer_list<const Widget*> sources,
             std::function<AccessibleInfo()> make);
    void apply(const Rule& rule);
    void describeHeadings();
    void describeQuestions();
    void describeTextBoxes();
    void describeSummary();
    void widgetChanged(Widget& widget, WidgetProperty property) override;

    WidgetTree& m_tree;
    const Registries& m_registries;
    std::vector<Rule> m_rules;
    // Indices into m_rules by the widgets they are made of.
    QMultiHash<const Widget*, std::size_t> m_rulesBySource;
    bool m_observing = false;
};

} // namespace brevant
