#pragma once

#include "widgets/NumberText.h"

namespace brevant {

class ScoreLinks;
class Services;
class Widget;
class WidgetTree;
struct Registries;

// The summary results page: its blocks placed one below the other, the possible points of each
// row, and the total shown as a percentage of the possible score.
class SummaryPage {
public:
    SummaryPage(WidgetTree& tree, const Registries& registries, const Services& services);

    // Writes each row's possible points as the scored hierarchy adds them up from the questions,
    // finds the cell of the percentage and readies the user's locale for it (start-up).
    void linkCells(const ScoreLinks& links);
    // Places the column headings and the five blocks, and sizes the page to hold them.
    void layoutSummaryPage();
    // Writes total as a percentage of the possible total, which the page shows, once linked.
    void updatePercentScore(int total);

private:
    WidgetTree& m_tree;
    const Registries& m_registries;
    const Services& m_services;
    int m_possible = 0;
    Widget* m_percent = nullptr;
    PercentFormat m_format;
};

} // namespace brevant
