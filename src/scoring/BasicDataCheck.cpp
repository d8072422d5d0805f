#include "scoring/BasicDataCheck.h"

#include "content/Families.h"
#include "content/Questionnaire.h"
#include "widgets/NumberText.h"
#include "widgets/Services.h"
#include "widgets/WidgetTree.h"

#include <algorithm>
#include <array>
#include <optional>

namespace brevant {

namespace {

// The fuel-distribution boxes, top to bottom, and the box that shows their total (the note
// beside it, lblFuelCheck, says why the total is not what it should be).
constexpr std::array<std::int16_t, 8> kFuelBoxes = {9, 2, 3, 4, 5, 6, 7, 12};
constexpr std::int16_t kFuelTotalBox = 13;
// The boxes of the page that take words, not figures: the kind of production, and the type of
// an "other" heat engine.
constexpr std::array<std::int16_t, 2> kWordBoxes = {1, 19};
// Dark red: a warning that reads on the page's light background.
constexpr Rgb kWarningColor = 0xB00000;

bool isFuelBox(std::int16_t index)
{
    return std::find(kFuelBoxes.begin(), kFuelBoxes.end(), index) != kFuelBoxes.end();
}

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

} // namespace

BasicDataCheck::BasicDataCheck(WidgetTree& tree, Services& services) : m_tree(tree), m_services(services) {}

BasicDataField basicDataField(const Widget& box)
{
    const Widget& question = *box.container();
    // The row's caption (the first label on its line) and the column's (the label just before
    // the box), where the question has them.
    const Widget* row = nullptr;
    const Widget* column = nullptr;
    QString questionText;
    for (const Widget* label : question.children()) {
        if (label->family() == family::lblBDQuestion)
            questionText = label->caption();
        if (label->family() != family::Label6 || std::abs(label->top() - box.top()) > box.height() ||
            label->left() >= box.left())
            continue;
        if (!row || label->left() < row->left())
            row = label;
        if (!column || label->left() > column->left())
            column = label;
    }
    if (!row)
        return {question.caption(), questionText};
    return {question.caption(),
            row == column ? row->caption() : row->caption() + QStringLiteral(", ") + column->caption()};
}

QString BasicDataCheck::fieldName(const Widget& box) const
{
    const BasicDataField field = basicDataField(box);
    return QStringLiteral("%1 (question %2 of Basic Data)").arg(field.name, field.letter);
}

void BasicDataCheck::report(const QString& text)
{
    m_services.messageBox(text, QString::fromLatin1(kAppTitle), MessageButtons::Ok);
}

void BasicDataCheck::boxLeft(std::int16_t index)
{
    const Widget& box = m_tree.at(family::txtAnswer, index);
    if (box.outermost().tag() != u"SecBD" || index == kFuelTotalBox ||
        std::find(kWordBoxes.begin(), kWordBoxes.end(), index) != kWordBoxes.end())
        return;
    const QString& text = box.text();
    if (text.isEmpty()) {
        if (isFuelBox(index))
            showFuelTotal();
        return;
    }
    const std::optional<double> value = numberInLocale(text, m_services.locale());
    if (!value) {
        // The text stays as typed, and the total as it was, until the user mends it.
        report(QStringLiteral("%1\n\n%2 holds %3.")
                   .arg(QString::fromLatin1(kNumericMessage), fieldName(box), quoted(text)));
        return;
    }
    if (!isFuelBox(index))
        return;
    if (*value < 0 || *value > 100) {
        report(QStringLiteral(
                   "%1 is a share of the fuel, in percent: enter a number from 0 to 100.\n\nIt holds %2.")
                   .arg(fieldName(box), quoted(text)));
        return;
    }
    showFuelTotal();
}

void BasicDataCheck::showFuelTotal()
{
    const QLocale locale = m_services.locale();
    int total = 0;
    bool given = false;
    QString reason;
    for (std::int16_t fuel : kFuelBoxes) {
        const Widget& box = m_tree.at(family::txtAnswer, fuel);
        if (box.text().isEmpty())
            continue;
        given = true;
        const std::optional<double> value = numberInLocale(box.text(), locale);
        if (!value || *value < 0 || *value > 100) {
            // A share that is no percentage counts for nothing, and says so.
            if (reason.isEmpty())
                reason = QStringLiteral("%1: not 0 to 100.")
                             .arg(fieldName(box).section(QStringLiteral(" ("), 0, 0));
            continue;
        }
        total = roundHalfEven(total + *value);
    }
    if (given && reason.isEmpty() && total != 100)
        reason = QStringLiteral("Adds up to %1, not 100.").arg(total);

    Widget& totalBox = m_tree.at(family::txtAnswer, kFuelTotalBox);
    totalBox.setText(scoreText(total));
    totalBox.setColors(reason.isEmpty() ? kDefaultColor : kWarningColor, totalBox.backColor());
    if (Widget* note = m_tree.find(family::lblFuelCheck)) {
        note->setCaption(reason);
        note->setColors(kWarningColor, note->backColor());
    }
}

} // namespace brevant
