#pragma once

#include "model/Assessment.h"
#include "model/KeyedCollection.h"

#include <memory>

namespace brevant {

class Widget;

// The window's registries: every model object and every summary score cell, found by key.
// Built once at start-up, then read by scoring, layout and the file commands.
struct Registries {
    KeyedCollection<std::shared_ptr<Section>> colSections;
    KeyedCollection<std::shared_ptr<SubSection>> colSubsections;
    KeyedCollection<std::shared_ptr<Question>> colQuestions;
    // Every answer of every question, then the completion date.
    KeyedCollection<std::shared_ptr<Answer>> colAnswers;
    // The summary page's your-score cells by tag: question keys and section totals.
    KeyedCollection<Widget*> colScoreLabels;
    // The summary page's section rows by page key.
    KeyedCollection<Widget*> colSumScore;
    std::shared_ptr<Sections> rootSections = std::make_shared<Sections>();
    // The Section built last: the Next Steps page.
    std::shared_ptr<Section> curSection;
};

} // namespace brevant
