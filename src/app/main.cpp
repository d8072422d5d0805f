// The desktop program: the assessment window with its Qt view.
#include "files/CommandLine.h"
#include "view/AppIdentity.h"
#include "view/DesktopStart.h"
#include "view/QtServices.h"
#include "view/WindowView.h"
#include "widgets/BuildInfo.h"
#include "window/frmSteamOp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

struct CommandLine {
    // Set when the program is to print something and stop, with its exit status.
    std::optional<int> exitStatus;
    QString assessment;
};

// Reads the command line before any window exists, so that --help and --version work without
// a display.
CommandLine readCommandLine(int argc, char* argv[])
{
    // The parser skips the program's name.
    const QStringList args = QStringList{QString()} + brevant::command_line::arguments(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Steam System Brevant: a self-assessment of the operating practices of an industrial steam "
        "system.\nStarts with the splash window, then opens the assessment window."));
    // Qt's own help option would offer --help-all for options this program does not take.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the program's version."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("An assessment file to open, as File > Open does."),
                                 QStringLiteral("[FILE]"));
    const bool parsed = parser.parse(args);
    const QStringList files = parser.positionalArguments();
    if (parsed && !parser.isSet(help) && !parser.isSet(version) && files.size() <= 1)
        return {std::nullopt, files.value(0)};

    // The program prints and stops: on Windows, where it has no console of its own, on the
    // console it was started from.
    brevant::command_line::useParentConsole();
    const brevant::command_line::StandardStreams streams;
    if (parsed && parser.isSet(version)) {
        std::printf("brevant %s\n", brevant::kAppVersionText);
        return {0, {}};
    }
    // The help text names the program as it was started, which takes an application object.
    const QCoreApplication app(argc, argv);
    if (parsed && files.size() <= 1) {
        std::fputs(parser.helpText().toUtf8().constData(), stdout);
        return {0, {}};
    }
    const QString problem = parsed ? QStringLiteral("Give one assessment file at most.") : parser.errorText();
    std::fprintf(stderr, "brevant: %s\n\n%s", problem.toUtf8().constData(),
                 parser.helpText().toUtf8().constData());
    return {2, {}};
}

} // namespace

namespace brevant {

namespace {

// Runs a step once its window is first shown on screen (exposed), when the window system has
// placed it.
class WhenShown : public QObject {
public:
    WhenShown(QWindow& window, std::function<void()> step) : QObject(&window), m_step(std::move(step))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // After the expose is handled: the window has painted and stands where it is.
            QTimer::singleShot(0, watched, std::move(m_step));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_step;
};

void whenShown(QWidget& widget, std::function<void()> step)
{
    QWindow* window = widget.windowHandle();
    if (window && !window->isExposed())
        new WhenShown(*window, std::move(step));
    else
        QTimer::singleShot(0, &widget, std::move(step));
}

} // namespace

} // namespace brevant

int main(int argc, char* argv[])
{
    const CommandLine commandLine = readCommandLine(argc, argv);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;

    QApplication app(argc, argv);
    brevant::setApplicationIdentity();

    brevant::QtServices services;
    brevant::frmSteamOp form(services);
    const std::unique_ptr<brevant::WindowView> view = brevant::showAssessmentWindow(services, form);
    // Once the window stands where the window system put it, so that a report or a question
    // stands centred in front of it: the file named on the command line, then the offer of
    // answers that a run which did not end normally left.
    brevant::whenShown(*view, [&form, path = commandLine.assessment] {
        if (!path.isEmpty())
            form.openAtStart(path);
        form.startRecovery();
    });
    return QApplication::exec();
}
