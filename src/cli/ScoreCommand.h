#pragma once

#include <QStringList>

namespace brevant {

// The usage and help of "brevant-cli score".
extern const char* const kScoreUsage;

// "brevant-cli score": scores assessment files and writes one row per file as it is scored.
// args are the arguments after the command's name; returns the exit status.
int runScore(const QStringList& args);

} // namespace brevant
