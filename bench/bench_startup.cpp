// Start-up time of the desktop program, set against a bare QMainWindow (bench_bare_window: a
// menu bar, a toolbar, the same size) started the same way on the same machine.
//
//   bench_startup [RUNS] [READ_MS]      (defaults 10 and 1000)
//
// Each run starts four processes, interleaved with the bare window so that both sides see the
// same state of a shared machine (the order within a run alternates from run to run):
//
//   - the program as a user starts it: from process start to the end of the splash's first
//     paint; READ_MS later (the user reads the splash) a key closes it, and from that key to the
//     end of the assessment window's first paint; then each page is brought to the front once,
//     from the menu, and timed to the end of its paint;
//   - the program with its splash closed by a key as soon as it shows: from process start to
//     the end of the assessment window's first paint, and the peak memory then;
//   - the bare window twice, each from process start to the end of its first paint.
//
// A paint ends when the window's last widget is painted, the picture is handed to the platform
// and, under X, the server has taken it in. Each figure is given as the median with the lowest
// and highest of the runs, and each ratio pair by pair: every run of the program over the bare
// window started next to it. It runs on the platform Qt picks: under X (DISPLAY set, for
// example in xvfb-run) or with QT_QPA_PLATFORM=offscreen.
#include "PaintEnd.h"
#include "Spread.h"
#include "content/Families.h"
#include "view/AppIdentity.h"
#include "view/DesktopStart.h"
#include "view/QtServices.h"
#include "view/WindowView.h"
#include "widgets/WidgetTree.h"
#include "window/frmSteamOp.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace brevant;

namespace {

constexpr const char* kReadSplash = "--child-read-splash";
constexpr const char* kCloseSplash = "--child-close-splash";

bool isAssessmentWindow(const QWidget& window)
{
    return window.inherits("QMainWindow");
}

bool isSplash(const QWidget& window)
{
    return window.inherits("QDialog");
}

// A key that types a character, as a user presses it on the splash.
void pressKey(QWidget& splash)
{
    QWidget* target = splash.focusWidget() ? splash.focusWidget() : splash.focusProxy();
    bench::report("key");
    QCoreApplication::postEvent(
        target ? target : &splash,
        new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
}

// Closes the splash with a key as soon as it shows, before it has painted.
class CloseOnShow : public QObject {
public:
    CloseOnShow() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            isSplash(*static_cast<QWidget*>(watched))) {
            qApp->removeEventFilter(this);
            pressKey(*static_cast<QWidget*>(watched));
        }
        return false;
    }
};

// Brings page after page to the front from the Navigate menu, each timed to the end of its
// paint, then ends the program.
class PageVisits {
public:
    explicit PageVisits(frmSteamOp& form) : m_form(form) {}

    void visit(int page)
    {
        const std::vector<Widget*> items = m_form.tree().family(brevant::family::mnNav);
        if (page >= static_cast<int>(items.size())) {
            QCoreApplication::quit();
            return;
        }
        m_watch = std::make_unique<bench::PaintEnd>(isAssessmentWindow, [this, page](QWidget&) {
            bench::report(("page" + std::to_string(page)).c_str());
            QTimer::singleShot(0, qApp, [this, page] { visit(page + 1); });
        });
        bench::report(("choose" + std::to_string(page)).c_str());
        items[static_cast<size_t>(page)]->choose();
    }

private:
    frmSteamOp& m_form;
    std::unique_ptr<bench::PaintEnd> m_watch;
};

// The desktop program as main() starts it, with a user who reads the splash for readMs, or
// closes it at once.
int runProgram(int argc, char* argv[], bool readSplash, int readMs)
{
    bench::childClock();
    QApplication app(argc, argv);
    setApplicationIdentity();
    QtServices services;
    frmSteamOp form(services);
    PageVisits visits(form);

    const bench::PaintEnd splashPainted(isSplash, [readSplash, readMs](QWidget& splash) {
        if (!readSplash)
            return;
        bench::report("splash");
        QTimer::singleShot(readMs, &splash, [&splash] { pressKey(splash); });
    });
    const bench::PaintEnd windowPainted(isAssessmentWindow, [readSplash, &visits](QWidget&) {
        bench::report("window");
        if (readSplash)
            QTimer::singleShot(0, qApp, [&visits] { visits.visit(1); });
        else
            QCoreApplication::quit();
    });
    std::unique_ptr<CloseOnShow> closeAtOnce;
    if (!readSplash)
        closeAtOnce = std::make_unique<CloseOnShow>();

    const std::unique_ptr<WindowView> view = showAssessmentWindow(services, form);
    QTimer::singleShot(0, view.get(), [&form] { form.startRecovery(); });
    return QApplication::exec();
}

// One child's lines: for each event, the time the parent read it (since it started the child)
// and the child's own clock, in milliseconds, and the peak memory then.
struct Line {
    double parentMs = 0;
    double childMs = 0;
    long peakKiB = 0;
};
using Lines = std::map<std::string, Line>;

Lines runChild(const QString& program, const QStringList& arguments, const QString& dataHome)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program's recovery folder lies in there, not in the user's.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Lines lines;
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    QByteArray pending;
    while (process.waitForReadyRead(60000)) {
        const double parentMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        pending += process.readAllStandardOutput();
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QList<QByteArray> fields = pending.left(end).split(' ');
            pending.remove(0, end + 1);
            if (fields.size() == 3)
                lines[fields[0].toStdString()] = {parentMs, fields[1].toDouble() / 1e6, fields[2].toLong()};
        }
    }
    process.waitForFinished(60000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("%s %s failed", qPrintable(program), qPrintable(arguments.join(u' ')));
    return lines;
}

const Line& lineOf(const Lines& lines, const char* what)
{
    const auto found = lines.find(what);
    if (found == lines.end())
        qFatal("a child did not report %s", what);
    return found->second;
}

void printRow(const char* what, const std::vector<double>& values, const char* unit)
{
    const Spread s = spread(values);
    std::printf("  %-52s %8.2f %8.2f %8.2f %s\n", what, s.median, s.lowest, s.highest, unit);
}

std::vector<double> ratios(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> result;
    for (size_t i = 0; i < a.size(); ++i)
        result.push_back(a[i] / b[i]);
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && qstrcmp(argv[1], kReadSplash) == 0)
        return runProgram(1, argv, true, std::atoi(argv[2]));
    if (argc == 2 && qstrcmp(argv[1], kCloseSplash) == 0)
        return runProgram(1, argv, false, 0);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;
    const int readMs = argc > 2 ? std::max(0, QByteArray(argv[2]).toInt()) : 1000;
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_window");
    QTemporaryDir dataHome;
    const QString home = dataHome.path();

    const auto startBare = [&] { return runChild(bare, {}, home); };
    const auto startReading = [&] {
        return runChild(self, {QString::fromLatin1(kReadSplash), QString::number(readMs)}, home);
    };
    const auto startClosing = [&] { return runChild(self, {QString::fromLatin1(kCloseSplash)}, home); };

    // Warms the disk cache for all of them.
    startBare();
    startClosing();

    std::vector<double> bareBeside1, bareBeside2, bareMemory, splash, keyToWindow, readStart, closedWindow,
        closedMemory, slowestPage;
    std::map<int, std::vector<double>> pages;
    for (int run = 0; run < runs; ++run) {
        Lines b1, reading, b2, closing;
        if (run % 2 == 0) {
            b1 = startBare();
            reading = startReading();
            b2 = startBare();
            closing = startClosing();
        } else {
            reading = startReading();
            b1 = startBare();
            closing = startClosing();
            b2 = startBare();
        }
        bareBeside1.push_back(lineOf(b1, "window").parentMs);
        bareBeside2.push_back(lineOf(b2, "window").parentMs);
        bareMemory.push_back(lineOf(b1, "window").peakKiB / 1024.0);
        bareMemory.push_back(lineOf(b2, "window").peakKiB / 1024.0);
        splash.push_back(lineOf(reading, "splash").parentMs);
        keyToWindow.push_back(lineOf(reading, "window").childMs - lineOf(reading, "key").childMs);
        closedWindow.push_back(lineOf(closing, "window").parentMs);
        closedMemory.push_back(lineOf(closing, "window").peakKiB / 1024.0);
        double slowest = 0;
        for (int page = 1; page < 8; ++page) {
            const std::string n = std::to_string(page);
            const double ms = lineOf(reading, ("page" + n).c_str()).childMs -
                              lineOf(reading, ("choose" + n).c_str()).childMs;
            pages[page].push_back(ms);
            slowest = std::max(slowest, ms);
        }
        slowestPage.push_back(slowest);
        std::fprintf(stderr, "run %d of %d\n", run + 1, runs);
    }

    std::printf("platform: %s; %d runs; the splash read for %d ms\n",
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
                    ? qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM"))
                    : "default (DISPLAY)",
                runs, readMs);
    std::printf("  %-52s %8s %8s %8s\n", "", "median", "lowest", "highest");
    std::printf("process start to the end of the first paint\n");
    printRow("bare window (beside the splash run)", bareBeside1, "ms");
    printRow("splash", splash, "ms");
    printRow("bare window (beside the closed-splash run)", bareBeside2, "ms");
    printRow("assessment window, splash closed at once", closedWindow, "ms");
    std::printf("ratios to the bare window, pair by pair\n");
    printRow("splash / bare window", ratios(splash, bareBeside1), "");
    printRow("assessment window (splash closed at once) / bare", ratios(closedWindow, bareBeside2), "");
    std::printf("key that closes the splash to the end of the window's first paint\n");
    printRow("key to window", keyToWindow, "ms");
    std::printf("peak memory at the first paint\n");
    printRow("bare window", bareMemory, "MiB");
    printRow("assessment window (splash closed at once)", closedMemory, "MiB");
    std::vector<double> bareMemoryPairs;
    for (size_t i = 0; i < closedMemory.size(); ++i)
        bareMemoryPairs.push_back(bareMemory[2 * i + 1]);
    printRow("assessment window / bare, pair by pair", ratios(closedMemory, bareMemoryPairs), "");
    std::printf("first visit of each page, from the menu to the end of its paint\n");
    for (const auto& [page, values] : pages)
        printRow(("page " + std::to_string(page)).c_str(), values, "ms");
    printRow("slowest page of each run", slowestPage, "ms");
    return 0;
}
