/*
 * Gives the window's widgets accessible names, descriptions, heading levels and value flags, built
 * from the captions of the labels and frames around them. describe() clears and rebuilds a list of
 * rules: add() stores each rule (a target and a function that makes its info), indexes it under
 * every widget whose caption or tag it reads, and applies it at once. After the first describe()
 * the object observes the tree, and widgetChanged() reapplies only the rules whose sources
 * changed. The rules keep references to widgets, so those widgets must outlive them.
 */
#include "assistive/AccessibleNames.h"

#include "content/Families.h"
#include "model/Registries.h"
#include "widgets/WidgetTree.h"

#include <algorithm>
#include <cstdlib>

namespace brevant {

namespace {

// True when the widget's family equals any of those given; an empty list gives false.
bool isFamily(const Widget& widget, std::initializer_list<QString> families)
{
    return std::any_of(families.begin(), families.end(),
                       [&](const QString& family) { return widget.family() == family; });
}

// Whether two widgets of one frame stand on the same row: their heights overlap.
bool onSameRow(const Widget& a, const Widget& b)
{
    // Edges that only touch do not count: a at top 10, height 20 ends at 30, so b at top 30 fails
    // the second test.
    return a.top() < b.top() + b.height() && b.top() < a.top() + a.height();
}

// The label that says what a frame is about: the text of a question, the heading of a panel.
const Widget* titleLabelOf(const Widget& frame)
{
    // The first matching label in the order of the frame's children wins; nullptr when there is
    // none.
    for (const Widget* child : frame.children()) {
        if (child->kind() == WidgetKind::Label &&
            isFamily(*child, {family::lblQuestion, family::lblBDQuestion, family::lblIntroHdr}))
            return child;
    }
    return nullptr;
}

QString pointsText(const QString& points)
{
    // Only the exact text "1" is singular: "3" gives "3 points".
    return points == u"1" ? QStringLiteral("1 point") : QStringLiteral("%1 points").arg(points);
}

// "SC1: Do you monitor ...?": a frame's caption and what it is about.
QString captionAndTitle(const Widget& frame, const Widget* title)
{
    // The frame's caption is trimmed here but the title's caption is used as it stands; with no
    // title the result may be empty.
    if (!title)
        return frame.caption().trimmed();
    if (frame.caption().trimmed().isEmpty())
        return title->caption();
    return frame.caption().trimmed() + QStringLiteral(": ") + title->caption();
}

// The labels on a text box's row that say what it holds: the first label of the row names the
// row ("Backpressure Steam Turbines"), the label just before the box names the field ("Number"),
// and the label just after it is its unit ("kW"), unless another box follows that label, which
// it then names.
struct RowLabels {
    const Widget* title = nullptr;
    const Widget* field = nullptr;
    const Widget* unit = nullptr;
};

// Expects box.container() to be non-null, which describeTextBoxes checks. The box is added even
// when it is hidden, so that it can be found in the row.
RowLabels rowLabelsOf(const Widget& box)
{
    std::vector<const Widget*> row;
    for (const Widget* widget : box.container()->children()) {
        const bool textBox = widget->kind() == WidgetKind::TextBox;
        const bool label = widget->kind() == WidgetKind::Label && !widget->caption().trimmed().isEmpty();
        if ((textBox || label) && widget->isVisible() && onSameRow(*widget, box))
            row.push_back(widget);
    }
    if (std::find(row.begin(), row.end(), &box) == row.end())
        row.push_back(&box);
    // A stable sort, so widgets with the same left edge keep the order of the container's
    // children.
    std::stable_sort(row.begin(), row.end(),
                     [](const Widget* a, const Widget* b) { return a->left() < b->left(); });
    const auto isLabel = [](const Widget* widget) { return widget->kind() == WidgetKind::Label; };
    const auto at = std::find(row.begin(), row.end(), &box);
    RowLabels labels;
    // The leftmost widget names the row, whatever its kind, unless the box itself stands leftmost.
    if (row.front() != &box)
        labels.title = row.front();
    // Not named twice: in a row [label, box] the label just before the box is already the title,
    // so field stays null.
    if (at != row.begin() && isLabel(*(at - 1)) && *(at - 1) != labels.title)
        labels.field = *(at - 1);
    // In [Number, box, kW, box2], "kW" is followed by box2 and so names box2 rather than being
    // box's unit.
    if (at + 1 != row.end() && isLabel(*(at + 1)) && (at + 2 == row.end() || isLabel(*(at + 2))))
        labels.unit = *(at + 1);
    return labels;
}

} // namespace

AccessibleNames::AccessibleNames(WidgetTree& tree, const Registries& registries)
    : m_tree(tree), m_registries(registries)
{
}

// The observer is only registered by describe(), so only then is it removed.
AccessibleNames::~AccessibleNames()
{
    if (m_observing)
        m_tree.removeObserver(this);
}

// Safe to call again: the rules and their index are cleared together, because the index holds
// positions in m_rules. Positions and visibility are read only here, so a moved or hidden label is
// picked up only by another describe().
void AccessibleNames::describe()
{
    m_rules.clear();
    m_rulesBySource.clear();
    describeHeadings();
    describeQuestions();
    describeTextBoxes();
    describeSummary();
    if (!m_observing) {
        m_tree.addObserver(this);
        m_observing = true;
    }
}

void AccessibleNames::add(Widget& target, std::initializer_list<const Widget*> sources,
                          std::function<AccessibleInfo()> make)
{
    // Taken before push_back, so it is the new rule's position; null sources (missing title or row
    // labels) are not indexed, and one source may index several rules.
    const std::size_t index = m_rules.size();
    m_rules.push_back({&target, std::move(make)});
    for (const Widget* source : sources) {
        if (source)
            m_rulesBySource.insert(source, index);
    }
    // Applied at once, so the target has its info before any change arrives.
    apply(m_rules.back());
}

void AccessibleNames::apply(const Rule& rule)
{
    // make() runs afresh each time, reading the captions as they are now.
    rule.target->setAccessible(rule.make());
}

void AccessibleNames::describeHeadings()
{
    // The pages' captions head them; the captions of the topics that hold questions, the
    // summary's blocks and the panels' headings come next; "What To Do:" and "Why Important:"
    // head their paragraphs.
    for (Widget* page : m_tree.family(family::fraWizard))
        add(*page, {}, [] { return AccessibleInfo{.headingLevel = 1}; });
    for (const auto& subsection : m_registries.colSubsections) {
        Widget& frame = *subsection->Frame;
        // Topics that hold questions become headings; a panel without questions is named only if
        // it has a title label, otherwise it gets nothing.
        if (subsection->Questions->Count() > 0) {
            add(frame, {}, [] { return AccessibleInfo{.headingLevel = 2}; });
        } else if (const Widget* title = titleLabelOf(frame)) {
            // A text panel: named by its number and its heading.
            add(frame, {&frame, title},
                [&frame, title] { return AccessibleInfo{.name = captionAndTitle(frame, title)}; });
        }
    }
    for (const QString& name : {family::fraSectionScore, family::lblIntroHdr}) {
        for (Widget* widget : m_tree.family(name))
            add(*widget, {}, [] { return AccessibleInfo{.headingLevel = 2}; });
    }
    for (const QString& name : {family::lblWhatToDo, family::lblWhyImp}) {
        for (Widget* label : m_tree.family(name))
            add(*label, {}, [] { return AccessibleInfo{.headingLevel = 3}; });
    }
}

void AccessibleNames::describeQuestions()
{
    for (const auto& question : m_registries.colQuestions) {
        Widget& frame = *question->Frame;
        const Widget* title = titleLabelOf(frame);
        // Named only when there is something to say: a title label or a non-blank caption.
        if (title || !frame.caption().trimmed().isEmpty())
            add(frame, {&frame, title},
                [&frame, title] { return AccessibleInfo{.name = captionAndTitle(frame, title)}; });
        // Only option and check answers get a per-answer description; text boxes are described in
        // describeTextBoxes().
        if (question->Answers->AnswerType != u"Option" && question->Answers->AnswerType != u"Check")
            continue;
        for (const auto& answer : *question->Answers) {
            Widget& control = *answer->Control();
            // The control is a source because its tag holds the points, so a change of tag
            // rewrites the description.
            add(control, {&frame, title, &control}, [&frame, title, &control] {
                return AccessibleInfo{.description =
                                          captionAndTitle(frame, title) + u' ' + pointsText(control.tag())};
            });
        }
        if (Widget* score = question->ScoreLabel) {
            add(*score, {&frame, score}, [&frame, score] {
                return AccessibleInfo{.name = QStringLiteral("Your score for %1: %2")
                                                  .arg(frame.caption().trimmed(), score->caption()),
                                      .isValue = true};
            });
        }
    }
}

void AccessibleNames::describeTextBoxes()
{
    for (Widget* box : m_tree.family(family::txtAnswer)) {
        if (!box->container())
            continue;
        const RowLabels row = rowLabelsOf(*box);
        const Widget* question = titleLabelOf(*box->container());
        add(*box, {row.title, row.field, row.unit, question}, [row, question] {
            QStringList name;
            for (const Widget* label : {row.title, row.field}) {
                if (label)
                    name << label->caption().trimmed();
            }
            // The question's text names the box only when its row has neither a title nor a field
            // label.
            if (name.isEmpty() && question)
                name << question->caption();
            return AccessibleInfo{.name = name.join(QStringLiteral(", ")),
                                  .description = row.unit ? row.unit->caption() : QString()};
        });
    }
}

void AccessibleNames::describeSummary()
{
    // Whose score a cell shows: a question by its key as its frame shows it, a page by its title.
    QHash<Widget*, const Widget*> subjects;
    // Questions are looked up before sections; a cell whose tag matches neither gets no rule.
    const auto subjectOf = [this](const QString& key) -> const Widget* {
        if (const auto* question = m_registries.colQuestions.find(key))
            return (*question)->Frame;
        if (const auto* section = m_registries.colSections.find(key))
            return (*section)->Frame;
        return nullptr;
    };
    for (const auto* registry : {&m_registries.colScoreLabels, &m_registries.colSumScore}) {
        for (Widget* cell : *registry) {
            if (const Widget* subject = subjectOf(cell->tag()))
                subjects.insert(cell, subject);
        }
    }
    for (auto it = subjects.cbegin(); it != subjects.cend(); ++it) {
        Widget& cell = *it.key();
        const Widget& subject = *it.value();
        add(cell, {&cell, &subject}, [&cell, &subject] {
            return AccessibleInfo{
                .name =
                    QStringLiteral("Your score for %1: %2").arg(subject.caption().trimmed(), cell.caption()),
                .isValue = true};
        });
        // The possible score on the same row: rows overlap a little, so the one at the nearest top.
        Widget* possible = nullptr;
        for (Widget* sibling : cell.container()->children()) {
            // Strict <, so on a tie the first sibling found stays: with the cell at top 100 and
            // siblings at 95 and 104, the one at 104 (distance 4) wins.
            if (sibling->family() == family::lblRPosScore && onSameRow(*sibling, cell) &&
                (!possible || std::abs(sibling->top() - cell.top()) < std::abs(possible->top() - cell.top())))
                possible = sibling;
        }
        if (possible) {
            add(*possible, {possible, &subject}, [possible, &subject] {
                return AccessibleInfo{.name = QStringLiteral("Possible score for %1: %2")
                                                  .arg(subject.caption().trimmed(), possible->caption())};
            });
        }
    }
    for (const auto& [cellFamily, name] :
         {std::pair{family::lblTotalScore, "Your total score: %1"},
          std::pair{family::lblPercentScore, "Your total score as a percentage: %1"}}) {
        // One cell per family, taken without an index.
        Widget& cell = m_tree.at(cellFamily);
        add(cell, {&cell}, [&cell, format = QString::fromLatin1(name)] {
            return AccessibleInfo{.name = format.arg(cell.caption()), .isValue = true};
        });
    }
}

void AccessibleNames::widgetChanged(Widget& widget, WidgetProperty property)
{
    // The rules read only captions and tags, so other properties need no reapplying.
    if (property != WidgetProperty::Caption && property != WidgetProperty::Tag)
        return;
    // Walks every rule indexed under this widget.
    for (auto it = m_rulesBySource.constFind(&widget); it != m_rulesBySource.cend() && it.key() == &widget;
         ++it)
        apply(m_rules[*it]);
}

} // namespace brevant
