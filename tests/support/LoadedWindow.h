#pragma once

#include "support/WatchingServices.h"
#include "window/frmSteamOp.h"

// An assessment window after start-up, with scripted dialogs.
struct LoadedWindow {
    WatchingServices services;
    brevant::frmSteamOp form{services};

    explicit LoadedWindow(const QLocale& locale = QLocale::c())
    {
        services.setLocale(locale);
        form.Form_Load();
    }

    brevant::Widget& w(const QString& family, int index = -1) { return form.tree().at(family, index); }
    QString caption(const QString& family, int index = -1) { return w(family, index).caption(); }
    // The summary cell of a question or page key.
    QString cell(const QString& key) const { return form.colScoreLabels().item(key)->caption(); }
};

// Every answer's state and every caption a score reaches, to compare two windows.
inline QStringList snapshot(LoadedWindow& win)
{
    QStringList state;
    for (const auto& answer : win.form.colAnswers()) {
        const brevant::Widget& control = *answer->Control();
        state << answer->Name + "=" +
                     (control.kind() == brevant::WidgetKind::TextBox ? control.text()
                                                                     : QString::number(control.value()));
    }
    for (const char* family :
         {"lblYourScore", "lblSubSecScore", "lblSectionScore", "lblRYourScore", "lblRSumScore"}) {
        for (const brevant::Widget* label : win.form.tree().family(family))
            state << label->name() + ":" + label->caption();
    }
    state << win.caption("lblTotalScore") << win.caption("lblPercentScore");
    return state;
}
