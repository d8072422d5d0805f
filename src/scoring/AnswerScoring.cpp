// Answer scoring: points for each answer event, rolled up to subsection, page and total, and
// the numeric check and total of the fuel-distribution boxes.
#include "window/frmSteamOp.h"

#include "scoring/NumberText.h"
#include "window/Services.h"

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

void frmSteamOp::opAnswer_Click(std::int16_t index)
{
    m_bFileChanged = true;
    const Widget& option = m_tree.at(QStringLiteral("opAnswer"), index);
    const QString& points = option.tag();
    const Widget& questionFrame = *option.container();
    const Widget& subsectionFrame = *questionFrame.container();
    const Widget& pageFrame = *subsectionFrame.container();

    const auto& question = m_colQuestions.item(questionFrame.tag());
    setCaption(question->ScoreLabel, points);
    question->Score = toInt16(valueOfText(points));
    m_colScoreLabels.item(questionFrame.tag())->setCaption(points);

    rollUp(subsectionFrame, pageFrame);
}

void frmSteamOp::chkAnswer_Click(std::int16_t index)
{
    m_bFileChanged = true;
    const Widget& check = m_tree.at(QStringLiteral("chkAnswer"), index);
    const QString change = check.value() ? check.tag() : u'-' + check.tag();
    const Widget& questionFrame = *check.container();
    const Widget& subsectionFrame = *questionFrame.container();
    const Widget& pageFrame = *subsectionFrame.container();

    const auto& question = m_colQuestions.item(questionFrame.tag());
    question->Score = toInt16(valueOfText(change) + question->Score);
    const QString text = scoreText(question->Score);
    setCaption(question->ScoreLabel, text);
    m_colScoreLabels.item(questionFrame.tag())->setCaption(text);

    rollUp(subsectionFrame, pageFrame);
}

void frmSteamOp::rollUp(const Widget& subsectionFrame, const Widget& pageFrame)
{
    // Sums are 16-bit, as the scores are; the questionnaire's largest total is 340.
    std::int16_t subsectionSum = 0;
    for (const auto& question : m_colQuestions) {
        if (question->ScoreLabel && question->ScoreLabel->container()->container() == &subsectionFrame)
            subsectionSum = static_cast<std::int16_t>(subsectionSum + question->Score);
    }
    const auto& subsection = m_colSubsections.item(subsectionFrame.tag());
    subsection->Score = subsectionSum;
    setCaption(subsection->ScoreLabel, scoreText(subsectionSum));

    std::int16_t sectionSum = 0;
    for (const auto& sub : m_colSubsections) {
        if (sub->ScoreLabel && sub->ScoreLabel->container()->container() == &pageFrame)
            sectionSum = static_cast<std::int16_t>(sectionSum + sub->Score);
    }
    const QString& pageKey = pageFrame.tag();
    const auto& section = m_colSections.item(pageKey);
    const QString sectionText = scoreText(sectionSum);
    setCaption(section->ScoreLabel, sectionText);
    section->Score = sectionSum;
    m_colScoreLabels.item(pageKey)->setCaption(sectionText);
    m_colSumScore.item(pageKey)->setCaption(sectionText);

    std::int16_t total = 0;
    for (const auto& each : m_colSections)
        total = static_cast<std::int16_t>(total + each->Score);
    m_tree.at(QStringLiteral("lblTotalScore")).setCaption(scoreText(total));

    updatePercentScore();
}

void frmSteamOp::txtAnswer_LostFocus(std::int16_t index)
{
    const Widget& box = m_tree.at(QStringLiteral("txtAnswer"), index);
    if (!box.text().isEmpty())
        m_bFileChanged = true;
    if (std::find(kFuelBoxes.begin(), kFuelBoxes.end(), index) == kFuelBoxes.end())
        return;

    if (!box.text().isEmpty() && !isNumericText(box.text(), m_services.locale())) {
        m_services.messageBox(kNumericMessage, QString::fromLatin1(kAppTitle), MessageButtons::Ok);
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
            m_services.messageBox(kNumericMessage, QString::fromLatin1(kAppTitle), MessageButtons::Ok);
            return;
        }
        total = *next;
    }
    m_tree.at(QStringLiteral("txtAnswer"), kFuelTotalBox).setText(scoreText(total));
}

} // namespace brevant
