#pragma once

namespace brevant {

// The usage and help of "brevant-cli portfolio".
extern const char* const kPortfolioUsage;

// "brevant-cli portfolio": many sites' assessments compared with each other and over time.
// Runs from the program's own arguments (a PDF needs Qt Gui, the other formats Qt Core alone);
// returns the exit status.
int runPortfolio(int argc, char** argv);

} // namespace brevant
