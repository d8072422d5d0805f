#pragma once

#include <QString>

#include <cstdint>

namespace brevant {

class Services;
class Widget;
class WidgetTree;

// The figures of the Basic Data page. A box left with a text that is not a number brings the
// numeric message, naming the box; a share of the fuel split must be a percentage from 0 to
// 100. The fuel total adds up the shares as the user's locale writes them, and shows in a
// warning colour, with the reason beside it, while it is not 100 or a share is not a
// percentage.
class BasicDataCheck {
public:
    BasicDataCheck(WidgetTree& tree, Services& services);

    // The text box txtAnswer(index) has been left.
    void boxLeft(std::int16_t index);
    // The name of a box as a message gives it: its row and column, and its question's letter.
    QString fieldName(const Widget& box) const;

private:
    // The shares that read as percentages added up, as the total box shows it, with the
    // warning and its reason when the split is not whole.
    void showFuelTotal();
    void report(const QString& text);

    WidgetTree& m_tree;
    Services& m_services;
};

// A box of the Basic Data page as a person names it: its question's letter ("F"), and its row
// and column ("Coal"; "Condensing Steam Turbines, Number"), or the question's text where the
// question has a single box.
struct BasicDataField {
    QString letter;
    QString name;
};
BasicDataField basicDataField(const Widget& box);

// The message for a text that is not a number.
inline constexpr const char* kNumericMessage = "Please enter a numeric value.";

} // namespace brevant
