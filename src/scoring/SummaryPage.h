#pragma once

#include "widgets/NumberText.h"

namespace brevant {

class Services;
class Widget;
class WidgetTree;
struct Registries;

// The summary results page: its blocks placed one below the other, and the total shown as a
// percentage of the possible score.
class SummaryPage {
public:
    SummaryPage(WidgetTree& tree, const Registries& registries, const Services& services);

    // Finds the cells of the percentage and readies the user's locale for it, once the widgets
    // exist (start-up); the first percentage does it otherwise.
    void linkCells();
    // Places the column headings and the five blocks, and sizes the page to hold them.
    void layoutSummaryPage();
    // Writes total as a percentage of the possible total, which the page shows.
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
