// What keeping recovery copies costs the window: the time of one answer click with the copies
// on and off, and, apart, the time of the one write that follows a pause in the clicks.
//
//   bench_recovery [CLICKS] [ROUNDS]      (defaults 20000 and 15)
//
// Rounds of each kind alternate, so that both see the same machine; the figures are medians
// over the rounds, with the spread of the rounds (lowest to highest) to show the noise.
#include "Spread.h"
#include "support/ScriptedServices.h"
#include "window/frmSteamOp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace brevant;

namespace {

struct Window {
    ScriptedServices services;
    frmSteamOp form{services};
};

// Nanoseconds per click over clicks answer clicks that move SC1 between its two options,
// each scored and rolled up as a user's click is.
double clickTime(frmSteamOp& form, int clicks)
{
    Widget& yes = form.tree().at(QStringLiteral("opAnswer"), 0);
    Widget& no = form.tree().at(QStringLiteral("opAnswer"), 1);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < clicks; ++i)
        (i % 2 ? no : yes).setValue(true);
    return double(timer.nsecsElapsed()) / clicks;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int clicks = argc > 1 ? std::max(1, atoi(argv[1])) : 20000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 15;
    QTemporaryDir folder;
    if (!folder.isValid())
        qFatal("no temporary folder");

    Window off;
    off.form.Form_Load();
    Window on;
    on.form.Form_Load();
    on.form.recovery().start(folder.path());

    std::vector<double> withCopies;
    std::vector<double> without;
    clickTime(off.form, clicks); // warm-up
    clickTime(on.form, clicks);
    for (int round = 0; round < rounds; ++round) {
        without.push_back(clickTime(off.form, clicks));
        withCopies.push_back(clickTime(on.form, clicks));
    }
    if (on.form.recovery().copiesWritten() != 0)
        qFatal("a copy was written inside a burst of clicks");

    // The write after a pause: what Save would write, through a temporary file and a rename.
    std::vector<double> writes;
    for (int i = 0; i < 200; ++i) {
        on.form.tree().at(QStringLiteral("opAnswer"), i % 2).setValue(true);
        QElapsedTimer timer;
        timer.start();
        on.form.recovery().writePendingNow();
        writes.push_back(double(timer.nsecsElapsed()));
    }
    if (on.form.recovery().copiesWritten() != 200)
        qFatal("expected 200 copies, wrote %d", on.form.recovery().copiesWritten());
    bool cancel = false;
    on.services.queueAnswer(MessageResult::No);
    on.form.Form_Unload(cancel);

    const Spread a = spread(without);
    const Spread b = spread(withCopies);
    const Spread w = spread(writes);
    std::printf("one click, %d rounds of %d clicks (median, lowest..highest round):\n", rounds, clicks);
    std::printf("  recovery copies off: %7.2f us  (%.2f..%.2f)\n", a.median / 1e3, a.lowest / 1e3,
                a.highest / 1e3);
    std::printf("  recovery copies on:  %7.2f us  (%.2f..%.2f)\n", b.median / 1e3, b.lowest / 1e3,
                b.highest / 1e3);
    std::printf("  difference:          %+7.2f us  (%+.1f%%)\n", (b.median - a.median) / 1e3,
                100.0 * (b.median - a.median) / a.median);
    std::printf("one copy written after a pause, 200 writes: median %.2f ms (%.2f..%.2f)\n", w.median / 1e6,
                w.lowest / 1e6, w.highest / 1e6);
    return 0;
}
