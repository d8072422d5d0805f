#pragma once

#include <QLocale>
#include <QString>

namespace brevant {

class Form;

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageResult { Ok, Yes, No, Cancel };

// The modal dialogs, modal windows and the locale that the windows rely on. The desktop program shows real
// dialogs; tests and the command-line tool answer from a script.
class Services {
public:
    virtual ~Services() = default;

    // A modal message box without icon; with Yes/No or Yes/No/Cancel, Yes is the default
    // button, and Escape answers No or Cancel.
    virtual MessageResult messageBox(const QString& text, const QString& title, MessageButtons buttons) = 0;
    // File dialogs. filter is "description|pattern"; fileName is the name left from the last
    // use. The result is the chosen path, or an empty string when the user cancelled.
    virtual QString openFileDialog(const QString& filter, const QString& fileName) = 0;
    virtual QString saveFileDialog(const QString& filter, const QString& fileName) = 0;
    // Loads window and shows it modally, owned by the window in front; returns once it has closed.
    virtual void showModal(Form& window) = 0;
    // The user's locale, for the numeric test and the percentage.
    virtual QLocale locale() const = 0;
};

} // namespace brevant
