#pragma once

#include <QStringList>

namespace brevant {

// The usage and help of "brevant-cli compare".
extern const char* const kCompareUsage;

// "brevant-cli compare": what changed from one assessment file to another. args are the
// arguments after the command's name; returns the exit status.
int runCompare(const QStringList& args);

} // namespace brevant
