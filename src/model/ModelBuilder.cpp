/*
 * Builds the Section, SubSection, Question and Answer objects by walking widget families and
 * pairing each widget with the frame that directly holds it. Each object goes into its parent's
 * collection, whose Add sets the object's Parent, and into the flat registry of its kind under the
 * same key. After a child collection is built, the builder sets that collection's Parent to the
 * object that owns it. A key already present makes KeyedCollection::add throw, which stops the
 * build.
 */
#include "model/ModelBuilder.h"

#include "content/Families.h"
#include "model/Registries.h"
#include "widgets/NumberText.h"
#include "widgets/WidgetTree.h"

namespace brevant {

namespace {

// The widgets of family whose direct container is frame, in ascending index.
template <typename Visit>
void forEachIn(WidgetTree& tree, const QString& family, const Widget* frame, Visit visit)
{
    // The whole family is scanned once per frame, and only direct children match: a widget inside
    // an inner frame belongs to that inner frame, not to the outer one.
    for (Widget* widget : tree.family(family)) {
        if (widget->container() == frame)
            visit(*widget);
    }
}

// The last member of family directly inside frame, or null.
Widget* lastIn(WidgetTree& tree, const QString& family, const Widget* frame)
{
    // When several members match, the one with the highest index wins; when none match, null
    // stays, and the fields filled from it stay null.
    Widget* found = nullptr;
    forEachIn(tree, family, frame, [&](Widget& widget) { found = &widget; });
    return found;
}

// The answers of one question frame, numbered in ascending index within their family: option
// buttons first, then check boxes, then text boxes (a question holds one family).
std::shared_ptr<Answers> buildAnswers(WidgetTree& tree, Widget& questionFrame, Registries& registries)
{
    auto answers = std::make_shared<Answers>();
    // One counter runs across all three families, so two option buttons and then one check box
    // under tag "Q" are named "Q_1", "Q_2" and "Q_3".
    std::int16_t ordinal = 0;
    // Option and check answers get their points from the control's tag, passed through valueOfText
    // and roundHalfEven; text answers keep Score 0.
    const auto addAnswers = [&](const QString& family, const char* answerType, bool scored) {
        forEachIn(tree, family, &questionFrame, [&](Widget& control) {
            auto answer = std::make_shared<Answer>();
            ++ordinal;
            if (scored)
                answer->Score = roundHalfEven(valueOfText(control.tag()));
            // Set again for each answer added, so it ends as the family of the last answer; it
            // stays empty when the frame holds no answer widget.
            answers->AnswerType = QString::fromLatin1(answerType);
            answer->setControl(&control);
            answer->Name = questionFrame.tag() + u'_' + QString::number(ordinal);
            // The answer is registered in colAnswers before it joins the question's Answers, whose
            // Add also records the name in sKey.
            registries.colAnswers.add(answer, answer->Name);
            answers->Add(answer, answer->Name);
        });
    };
    addAnswers(family::opAnswer, "Option", true);
    addAnswers(family::chkAnswer, "Check", true);
    addAnswers(family::txtAnswer, "Text", false);
    return answers;
}

std::shared_ptr<Questions> buildQuestions(WidgetTree& tree, Widget& subsectionFrame, Registries& registries)
{
    auto questions = std::make_shared<Questions>();
    forEachIn(tree, family::fraSingAns, &subsectionFrame, [&](Widget& questionFrame) {
        auto question = std::make_shared<Question>();
        question->Name = questionFrame.tag();
        question->Frame = &questionFrame;
        question->ScoreLabel = lastIn(tree, family::lblYourScore, &questionFrame);
        question->ActionHdrLabel = lastIn(tree, family::lblActions, &questionFrame);
        question->PointsHdrLabel = lastIn(tree, family::lblScoreHdr, &questionFrame);
        question->ScoreHdrLabel = lastIn(tree, family::lblYourScoreHdr, &questionFrame);
        question->TextBox = lastIn(tree, family::lblQuestion, &questionFrame);
        auto answers = buildAnswers(tree, questionFrame, registries);
        // A raw back-link into the object the shared pointer owns; it stays valid only while the
        // question is alive.
        answers->Parent = question.get();
        question->Answers = answers;

        questions->Add(question, question->Name);
        registries.colQuestions.add(question, question->Name);
    });
    return questions;
}

std::shared_ptr<Subsections> buildSubsections(WidgetTree& tree, Widget& page, Registries& registries)
{
    auto subsections = std::make_shared<Subsections>();
    forEachIn(tree, family::fraSubsec, &page, [&](Widget& subFrame) {
        auto subsection = std::make_shared<SubSection>();
        subsection->Frame = &subFrame;
        subsection->Name = subFrame.tag();
        // Subsection frames are drawn bold. The score label is hidden and stored only when one
        // exists; otherwise ScoreLabel stays null.
        subFrame.setBold(true);
        if (Widget* label = lastIn(tree, family::lblSubSecScore, &subFrame)) {
            label->setVisible(false);
            subsection->ScoreLabel = label;
        }
        subsection->TxtWhyImp = lastIn(tree, family::lblWhyImportant, &subFrame);
        subsection->TxtToDo = lastIn(tree, family::lblToDo, &subFrame);
        subsection->ToDoHdrLabel = lastIn(tree, family::lblWhatToDo, &subFrame);
        subsection->WhyImpHdrLabel = lastIn(tree, family::lblWhyImp, &subFrame);

        auto questions = buildQuestions(tree, subFrame, registries);
        questions->Parent = subsection.get();
        subsection->Questions = questions;

        subsections->Add(subsection, subsection->Name);
        registries.colSubsections.add(subsection, subsection->Name);
    });
    return subsections;
}

} // namespace

void buildModel(WidgetTree& tree, Registries& registries)
{
    // Pages are visited in family order. The "Sec" test is case-sensitive, unlike key lookup in
    // the collections.
    for (Widget* page : tree.family(family::fraWizard)) {
        if (!page->tag().startsWith(QLatin1String("Sec")))
            continue;
        auto section = std::make_shared<Section>();
        // Overwritten on each qualifying page, so it ends as the Section built last.
        registries.curSection = section;
        section->Frame = page;
        section->Name = page->tag();
        // Every matching label is hidden, and the last one becomes the section's ScoreLabel.
        forEachIn(tree, family::lblSectionScore, page, [&](Widget& label) {
            label.setVisible(false);
            section->ScoreLabel = &label;
        });

        auto subsections = buildSubsections(tree, *page, registries);
        subsections->Parent = section.get();
        section->Subsections = subsections;

        // The Section is registered before it joins rootSections, so a duplicate key throws before
        // the tree is touched.
        registries.colSections.add(section, section->Name);
        registries.rootSections->Add(section, section->Name);
    }
}

void addCompletionDate(WidgetTree& tree, Registries& registries)
{
    // The text box at index 25 of the text-answer family. It joins no Answers collection, so its
    // Parent stays null, and it keeps the widget's own tag as its name. It ends up last in
    // colAnswers only when this runs after buildModel.
    Widget& dateBox = tree.at(family::txtAnswer, 25);
    auto completionDate = std::make_shared<Answer>();
    completionDate->setControl(&dateBox);
    completionDate->Name = dateBox.tag();
    registries.colAnswers.add(completionDate, completionDate->Name);
}

void mapScoreLabels(WidgetTree& tree, Registries& registries)
{
    for (Widget* label : tree.family(family::lblRYourScore)) {
        // Labels with an empty tag are skipped, so every cell here can be found by key.
        if (!label->tag().isEmpty())
            registries.colScoreLabels.add(label, label->tag());
    }
}

void mapSumScoreLabels(WidgetTree& tree, Registries& registries)
{
    // Unlike the your-score cells, labels with an empty tag are still added, without a key, and
    // can be reached only by position.
    for (Widget* label : tree.family(family::lblRSumScore))
        registries.colSumScore.add(label, label->tag());
}

} // namespace brevant
