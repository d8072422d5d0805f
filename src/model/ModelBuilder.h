#pragma once

namespace brevant {

class WidgetTree;
struct Registries;

// Builds the object model from the questionnaire's widgets: a Section per page whose key
// begins with "Sec", its SubSections, Questions and Answers, each under its key, into the
// registries. Hides the subsection and section score labels it finds and makes every answer
// widget visible.
void buildModel(WidgetTree& tree, Registries& registries);

// Registers the completion-date answer, which belongs to no question, last in colAnswers.
void addCompletionDate(WidgetTree& tree, Registries& registries);

// The summary page's your-score cells (by their tags) and section rows (by page key).
void mapScoreLabels(WidgetTree& tree, Registries& registries);
void mapSumScoreLabels(WidgetTree& tree, Registries& registries);

} // namespace brevant
