#include "scoring/AnswerScoring.h"

#include "content/Questionnaire.h"
#include "model/ChangeFlag.h"
#include "model/Registries.h"
#include "scoring/SummaryPage.h"
#include "widgets/NumberText.h"
#include "widgets/Services.h"
#include "widgets/WidgetTree.h"

#include <algorithm>
#include <array>

namespace brevant {

namespace {

// The fuel-distribution boxes, top to bottom, and the box that shows their total.
constexpr std::array<std::int16_t, 8> kFuelBoxes = {9, 2, 3, 4, 5, 6, 7, 12};
constexpr std::int16_t kFuelTotalBox = 13;

const QString kNumericMessage = QStringLiteral("Please enter a numeric value.");

void setCaption(Widget* label, const QString& caption)
{
    if (label)
        label->setCaption(caption);
}

} // namespace

AnswerScoring::AnswerScoring(WidgetTree& tree, const Registries& registries, Services& services,
                             SummaryPage& summary, ChangeFlag& fileChanged)
    : m_tree(tree), m_registries(registries), m_services(services), m_summary(summary),
      m_fileChanged(fileChanged)
{
}

void AnswerScoring::opAnswer_Click(std::int16_t index)
{
    m_fileChanged = true;
    const Widget& option = m_tree.at(QStringLiteral("opAnswer"), index);
    const QString& points = option.tag();
    const Widget& questionFrame = *option.container();
    const Widget& subsectionFrame = *questionFrame.container();
    const Widget& pageFrame = *subsectionFrame.container();

    const auto& question = m_registries.colQuestions.item(questionFrame.tag());
    setCaption(question->ScoreLabel, points);
    question->Score = toInt16(valueOfText(points));
    m_registries.colScoreLabels.item(questionFrame.tag())->setCaption(points);

    rollUp(subsectionFrame, pageFrame);
}

void AnswerScoring::chkAnswer_Click(std::int16_t index)
{
    m_fileChanged = true;
    const Widget& check = m_tree.at(QStringLiteral("chkAnswer"), index);
    const QString change = check.value() ? check.tag() : u'-' + check.tag();
    const Widget& questionFrame = *check.container();
    const Widget& subsectionFrame = *questionFrame.container();
    const Widget& pageFrame = *subsectionFrame.container();

    const auto& question = m_registries.colQuestions.item(questionFrame.tag());
    question->Score = toInt16(valueOfText(change) + question->Score);
    const QString text = scoreText(question->Score);
    setCaption(question->ScoreLabel, text);
    m_registries.colScoreLabels.item(questionFrame.tag())->setCaption(text);

    rollUp(subsectionFrame, pageFrame);
}

void AnswerScoring::rescoreClearedQuestions()
{
    for (const auto& question : m_registries.colQuestions) {
        if (question->Score == 0 || !question->Answers)
            continue;
        bool options = false;
        bool selected = false;
        for (const auto& answer : *question->Answers) {
            const Widget& control = *answer->Control();
            options = options || control.kind() == WidgetKind::OptionButton;
            selected = selected || (control.kind() == WidgetKind::OptionButton && control.value());
        }
        if (!options || selected)
            continue;
        question->Score = 0;
        const QString text = scoreText(0);
        setCaption(question->ScoreLabel, text);
        m_registries.colScoreLabels.item(question->Name)->setCaption(text);
        const Widget& subsectionFrame = *question->Frame->container();
        rollUp(subsectionFrame, *subsectionFrame.container());
    }
}

void AnswerScoring::rollUp(const Widget& subsectionFrame, const Widget& pageFrame)
{
    // Sums are 16-bit, as the scores are; the questionnaire's largest total is 340.
    std::int16_t subsectionSum = 0;
    for (const auto& question : m_registries.colQuestions) {
        if (question->ScoreLabel && question->ScoreLabel->container()->container() == &subsectionFrame)
            subsectionSum = static_cast<std::int16_t>(subsectionSum + question->Score);
    }
    const auto& subsection = m_registries.colSubsections.item(subsectionFrame.tag());
    subsection->Score = subsectionSum;
    setCaption(subsection->ScoreLabel, scoreText(subsectionSum));

    std::int16_t sectionSum = 0;
    for (const auto& sub : m_registries.colSubsections) {
        if (sub->ScoreLabel && sub->ScoreLabel->container()->container() == &pageFrame)
            sectionSum = static_cast<std::int16_t>(sectionSum + sub->Score);
    }
    const QString& pageKey = pageFrame.tag();
    const auto& section = m_registries.colSections.item(pageKey);
    const QString sectionText = scoreText(sectionSum);
    setCaption(section->ScoreLabel, sectionText);
    section->Score = sectionSum;
    m_registries.colScoreLabels.item(pageKey)->setCaption(sectionText);
    m_registries.colSumScore.item(pageKey)->setCaption(sectionText);

    std::int16_t total = 0;
    for (const auto& each : m_registries.colSections)
        total = static_cast<std::int16_t>(total + each->Score);
    m_tree.at(QStringLiteral("lblTotalScore")).setCaption(scoreText(total));

    m_summary.updatePercentScore();
}

void AnswerScoring::txtAnswer_LostFocus(std::int16_t index)
{
    const Widget& box = m_tree.at(QStringLiteral("txtAnswer"), index);
    if (!box.text().isEmpty())
        m_fileChanged = true;
    if (std::find(kFuelBoxes.begin(), kFuelBoxes.end(), index) == kFuelBoxes.end())
        return;

    if (!box.text().isEmpty() && !isNumericText(box.text(), m_services.locale())) {
        showNumericMessage();
        return;
    }

    // The running total is 16-bit; one that would leave that range is refused like a
    // non-numeric entry, and the total box keeps what it showed.
    std::int16_t total = 0;
    for (std::int16_t fuel : kFuelBoxes) {
        const QString& text = m_tree.at(QStringLiteral("txtAnswer"), fuel).text();
        if (text.isEmpty())
            continue;
        const auto next = toInt16Checked(total + valueOfText(text));
        if (!next) {
            showNumericMessage();
            return;
        }
        total = *next;
    }
    m_tree.at(QStringLiteral("txtAnswer"), kFuelTotalBox).setText(scoreText(total));
}

void AnswerScoring::showNumericMessage()
{
    m_services.messageBox(kNumericMessage, QString::fromLatin1(kAppTitle), MessageButtons::Ok);
}

} // namespace brevant
