#pragma once

#include "model/KeyedCollection.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace brevant {

class Widget;
class Sections;
class Subsections;
class Questions;
class Answers;

// The objects that give the questionnaire's widgets a structure. They hold the widgets by
// reference and never own them; the window owns both the widgets and these objects.

// One wizard page whose key begins with "Sec".
struct Section {
    QString Name;
    Widget* ScoreLabel = nullptr;
    Sections* Parent = nullptr;
    std::shared_ptr<brevant::Subsections> Subsections;
    std::int16_t Score = 0;
    Widget* Frame = nullptr;
};

// One topic of a page (on the Introduction page, one text panel).
struct SubSection {
    QString Name;
    std::int16_t Score = 0;
    brevant::Subsections* Parent = nullptr;
    Widget* ScoreLabel = nullptr;
    Widget* TxtToDo = nullptr;
    Widget* TxtWhyImp = nullptr;
    Widget* ToDoHdrLabel = nullptr;
    Widget* WhyImpHdrLabel = nullptr;
    std::shared_ptr<brevant::Questions> Questions;
    Widget* Frame = nullptr;
};

struct Question {
    QString Name;
    brevant::Questions* Parent = nullptr;
    std::int16_t Score = 0;
    Widget* ScoreLabel = nullptr;
    Widget* ActionHdrLabel = nullptr;
    Widget* PointsHdrLabel = nullptr;
    Widget* ScoreHdrLabel = nullptr;
    Widget* TextBox = nullptr;
    std::shared_ptr<brevant::Answers> Answers;
    Widget* Frame = nullptr;
};

// One answer widget: an option button, a check box or a text box.
struct Answer {
    QString Name;
    std::int32_t Score = 0; // the answer's points
    brevant::Answers* Parent = nullptr;
    QString sKey;

    Widget* Control() const { return m_control; }
    // Stores the widget and makes it visible.
    void setControl(Widget* control);

private:
    Widget* m_control = nullptr;
};

// The four collection classes: one ordered, case-insensitive keyed collection each, whose
// Add sets the item's Parent back-link. Item positions are 1-based.
template <typename T, typename Self> class ModelCollection {
public:
    std::shared_ptr<T> Add(std::shared_ptr<T> item, const QString& key = {})
    {
        item->Parent = static_cast<Self*>(this);
        m_items.add(item, key);
        return item;
    }
    const std::shared_ptr<T>& Item(int position) const { return m_items.item(position); }
    const std::shared_ptr<T>& Item(const QString& key) const { return m_items.item(key); }
    int Count() const { return m_items.count(); }
    void Remove(int position) { m_items.remove(position); }
    void Remove(const QString& key) { m_items.remove(key); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    KeyedCollection<std::shared_ptr<T>> m_items;
};

class Sections : public ModelCollection<Section, Sections> {};

class Subsections : public ModelCollection<SubSection, Subsections> {
public:
    Section* Parent = nullptr;
};

class Questions : public ModelCollection<Question, Questions> {
public:
    SubSection* Parent = nullptr;
};

class Answers : public ModelCollection<Answer, Answers> {
public:
    // Adds the answer and records the key it was stored under.
    std::shared_ptr<Answer> Add(std::shared_ptr<Answer> answer, const QString& key = {})
    {
        answer->sKey = key;
        return ModelCollection<Answer, Answers>::Add(std::move(answer), key);
    }

    Question* Parent = nullptr;
    // The family of the question's answer widgets: "Option", "Check" or "Text"; empty for none.
    QString AnswerType;
};

} // namespace brevant
