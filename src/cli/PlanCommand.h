#pragma once

#include <QStringList>

namespace brevant {

// The usage and help of "brevant-cli plan".
extern const char* const kPlanUsage;

// "brevant-cli plan": the improvement plan of one assessment file. args are the arguments
// after the command's name; returns the exit status.
int runPlan(const QStringList& args);

} // namespace brevant
