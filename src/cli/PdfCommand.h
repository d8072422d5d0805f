#pragma once

namespace brevant {

// brevant-cli pdf: an assessment file as a PDF record of its answers, one page or all eight.
// Runs without a display: it makes its own application object, so it runs before any other.
// argv holds the program's name, then "pdf" and the command's arguments. Returns the exit
// status.
int runPdf(int argc, char** argv);

// The command's part of brevant-cli's help.
extern const char* const kPdfUsage;

} // namespace brevant
