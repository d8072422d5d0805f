// The desktop program: the assessment window with its Qt view.
#include "view/QtServices.h"
#include "view/WindowView.h"
#include "window/frmSteamOp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Steam System Brevant"));

    brevant::QtServices services;
    brevant::frmSteamOp form(services);
    form.Form_Load();

    brevant::WindowView view(form);
    services.setParentWidget(&view);
    view.show();
    form.startRecovery();
    return QApplication::exec();
}
