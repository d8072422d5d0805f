#pragma once

#include "support/ScriptedServices.h"

#include <functional>

// Scripted dialogs that also run a check while each message box is up, as a person would look
// at the window behind it before pressing OK.
class WatchingServices : public brevant::ScriptedServices {
public:
    std::function<void()> onMessage;

    brevant::MessageResult messageBox(const QString& text, const QString& title,
                                      brevant::MessageButtons buttons) override
    {
        if (onMessage)
            onMessage();
        return ScriptedServices::messageBox(text, title, buttons);
    }
};
