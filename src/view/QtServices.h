#pragma once

#include "widgets/Services.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace brevant {

// The windows' dialogs as real Qt dialogs, modal to the main window, modal windows in a dialog
// shell, and the system locale.
class QtServices : public Services {
public:
    QtServices() = default;

    // The window the dialogs belong to; none until the main window exists.
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    MessageResult messageBox(const QString& text, const QString& title, MessageButtons buttons) override;
    QString openFileDialog(const QString& filter, const QString& fileName) override;
    QString saveFileDialog(const QString& filter, const QString& fileName) override;
    void showModal(Form& window) override;
    QLocale locale() const override { return QLocale::system(); }

private:
    QPointer<QWidget> m_parent;
};

// A filter of "description|pattern" pairs ("Text Files (*.txt)|*.txt") as Qt's name filters
// ("Text Files (*.txt)"). A description that does not show its pattern gets it appended.
QStringList qtNameFilters(const QString& filter);

} // namespace brevant
