// Start-up time: from starting the process to the first paint of the assessment window, with the
// splash window shown and closed at once, set against a bare QMainWindow with a menu bar started
// the same way in the same run. Prints both times (median and fastest of the runs), their ratio
// and the peak memory of each process.
//
//   bench_startup [RUNS]      (default 10; each run starts both programs once)
//
// It runs on the platform Qt picks: under X (DISPLAY set, for example in xvfb-run) or with
// QT_QPA_PLATFORM=offscreen.
#include "view/AppIdentity.h"
#include "view/QtServices.h"
#include "view/WindowView.h"
#include "widgets/Form.h"
#include "widgets/WidgetTree.h"
#include "window/frmSteamOp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace brevant;

namespace {

constexpr const char* kProgram = "--child-program";
constexpr const char* kBare = "--child-bare";

// The process's peak resident memory in KiB, where the platform tells it.
long peakMemoryKiB()
{
#ifdef Q_OS_UNIX
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        return usage.ru_maxrss;
#endif
    return -1;
}

// Reports the first paint of window on standard output, with the peak memory so far, and ends
// the process.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget& window) : m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &m_window) {
            qApp->removeEventFilter(this);
            std::printf("painted %ld\n", peakMemoryKiB());
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    QWidget& m_window;
};

// The program's dialogs, but every modal window closes as soon as its event loop runs: the
// benchmark clicks the splash away at once.
class ClosingServices : public QtServices {
public:
    void showModal(Form& window) override
    {
        QTimer::singleShot(0, [&window] { window.tree().requestClose(); });
        QtServices::showModal(window);
    }
};

// What main() of the desktop program does, with the splash closed at once.
int runProgram(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setApplicationIdentity();
    ClosingServices services;
    frmSteamOp form(services);
    form.Form_Load();
    WindowView view(form);
    services.setParentWidget(&view);
    FirstPaint watch(view);
    view.show();
    return QApplication::exec();
}

int runBare(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open"));
    window.menuBar()->addMenu(QStringLiteral("&Navigate"));
    window.resize(792, 574);
    FirstPaint watch(window);
    window.show();
    return QApplication::exec();
}

struct Sample {
    double ms = 0;
    long peakKiB = 0;
};

// Starts this program in the given role and times it to the first paint it reports.
Sample startChild(const char* role)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(role)});
    QByteArray line;
    while (!line.contains('\n') && process.waitForReadyRead(30000))
        line += process.readAllStandardOutput();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    process.waitForFinished(30000);
    if (!line.startsWith("painted "))
        qFatal("%s did not paint: %s", role, process.readAllStandardError().constData());
    return {ms, line.mid(8).trimmed().toLong()};
}

struct Summary {
    double median = 0;
    double fastest = 0;
    long peakKiB = 0;
};

Summary summarise(std::vector<Sample> samples)
{
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
    const Sample& middle = samples[samples.size() / 2];
    long peak = 0;
    for (const Sample& sample : samples)
        peak = std::max(peak, sample.peakKiB);
    return {middle.ms, samples.front().ms, peak};
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && qstrcmp(argv[1], kProgram) == 0)
        return runProgram(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], kBare) == 0)
        return runBare(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;
    std::vector<Sample> program;
    std::vector<Sample> bare;
    startChild(kBare); // warms the disk cache for both
    for (int i = 0; i < runs; ++i) {
        // Alternated, so that both see the same state of the machine.
        program.push_back(startChild(kProgram));
        bare.push_back(startChild(kBare));
    }
    const Summary p = summarise(program);
    const Summary b = summarise(bare);
    std::printf("platform: %s, %d runs each\n",
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
                    ? qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM"))
                    : "default",
                runs);
    std::printf("%-34s %10s %10s %14s\n", "process start to first paint", "median", "fastest", "peak memory");
    std::printf("%-34s %7.1f ms %7.1f ms %10.1f MiB\n", "assessment window (splash closed)", p.median,
                p.fastest, p.peakKiB / 1024.0);
    std::printf("%-34s %7.1f ms %7.1f ms %10.1f MiB\n", "bare QMainWindow with a menu bar", b.median,
                b.fastest, b.peakKiB / 1024.0);
    std::printf("ratio (median): %.2f; memory ratio: %.2f\n", p.median / b.median,
                static_cast<double>(p.peakKiB) / static_cast<double>(b.peakKiB));
    return 0;
}
