#pragma once

#include <cstdint>

namespace brevant {

class ChangeFlag;
class Services;
class SummaryPage;
class Widget;
class WidgetTree;
struct Registries;

// The answers' events: each option selected or box changed awards its question the points and
// rolls the sums up to subsection, page, total and the summary page; a text box left marks the
// assessment changed, and the fuel-distribution boxes are checked for numbers and totalled.
class AnswerScoring {
public:
    AnswerScoring(WidgetTree& tree, const Registries& registries, Services& services, SummaryPage& summary,
                  ChangeFlag& fileChanged);

    void opAnswer_Click(std::int16_t index);
    void chkAnswer_Click(std::int16_t index);
    void txtAnswer_LostFocus(std::int16_t index);

    // A single-choice question left with no option selected (a file selected one, then cleared
    // it on a later line) is worth nothing, as it is once saved and opened again. Run after
    // answers were set from a file: clearing an option raises no event of its own.
    void rescoreClearedQuestions();

private:
    void rollUp(const Widget& subsectionFrame, const Widget& pageFrame);
    void showNumericMessage();

    WidgetTree& m_tree;
    const Registries& m_registries;
    Services& m_services;
    SummaryPage& m_summary;
    ChangeFlag& m_fileChanged;
};

} // namespace brevant
