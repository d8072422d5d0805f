#pragma once

namespace brevant {

// brevant-cli pdf: an assessment file as a PDF record of its answers, one page or all eight.
// Runs without a display. Returns the exit status.
int runPdfCommand(int argc, char** argv);

// The command's part of brevant-cli's help.
const char* pdfUsage();

} // namespace brevant
