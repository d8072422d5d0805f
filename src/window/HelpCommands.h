#pragma once

#include <QString>

namespace brevant {

class Services;

// The Help menu: a short guide to the window, and what the program is, which toolkit it is built
// on and where it keeps the answers it can restore after a crash.
class HelpCommands {
public:
    explicit HelpCommands(Services& services) : m_services(services) {}

    void mnHowTo_Click();
    // recoveryFolder is where the copies of unsaved answers are kept.
    void mnAbout_Click(const QString& recoveryFolder);

    static QString howToText();
    static QString aboutText(const QString& recoveryFolder);

private:
    Services& m_services;
};

} // namespace brevant
