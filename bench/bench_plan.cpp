// What the Results menu costs: an answer click with and without a plan dialog open (the dialog
// is told of the click and reads the plan once afterwards), the plan and the comparison worked
// out on their own, and brevant-cli plan and compare next to score for one file.
//
//   bench_plan [CLICKS] [RUNS]      (defaults 5000 and 15)
//
// Figures are medians over the rounds (clicks) or runs (processes), with the lowest and highest.
#include "Spread.h"
#include "plan/ComparisonFormat.h"
#include "plan/PlanFormat.h"
#include "support/ScriptedServices.h"
#include "window/frmSteamOp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace brevant;

namespace {

// Microseconds per call of work, over calls calls, in rounds rounds.
Spread timed(int rounds, int calls, const std::function<void(int)>& work)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < calls; ++i)
            work(i);
        times.push_back(double(timer.nsecsElapsed()) / calls / 1000.0);
    }
    return spread(times);
}

// Milliseconds of each run of brevant-cli with args, in the fixture folder.
Spread cliRuns(const QStringList& args, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QProcess process;
        process.setWorkingDirectory(BREVANT_TEST_DATA);
        QElapsedTimer timer;
        timer.start();
        process.start(BREVANT_CLI, args);
        process.waitForFinished(60000);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (process.exitCode() != 0)
            std::fprintf(stderr, "brevant-cli %s failed\n", qPrintable(args.join(u' ')));
    }
    return spread(times);
}

void print(const char* what, const Spread& spread, const char* unit)
{
    std::printf("%-52s %9.1f %s  (%.1f to %.1f)\n", what, spread.median, unit, spread.lowest, spread.highest);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int clicks = argc > 1 ? std::max(1, atoi(argv[1])) : 5000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 15;
    constexpr int kRounds = 9;

    ScriptedServices services;
    frmSteamOp form(services);
    form.Form_Load();
    if (!form.readFromFile(QStringLiteral(BREVANT_TEST_DATA "/mixed.txt")))
        return 1;
    Widget& yes = form.tree().at(QStringLiteral("opAnswer"), 0);
    Widget& no = form.tree().at(QStringLiteral("opAnswer"), 1);
    const auto click = [&](int i) { (i % 2 ? no : yes).setValue(true); };

    std::printf("%d clicks a round, %d rounds; %d runs of each command\n", clicks, kRounds, runs);
    print("an answer click, no results dialog", timed(kRounds, clicks, click), "us");

    form.mnPlan_Click();
    const auto plan = services.shownResults().back();
    int told = 0;
    plan->setChangeHandler([&] { ++told; });
    print("an answer click, the plan dialog told of it", timed(kRounds, clicks, click), "us");
    // What the dialog reads once the click's events are done.
    print("the plan dialog reading the plan again",
          timed(kRounds, clicks / 10,
                [&](int) {
                    (void)plan->summary();
                    (void)plan->chart();
                    (void)plan->tables();
                }),
          "us");

    const Scorecard card = form.engine().scorecard();
    print("the scorecard of the window",
          timed(kRounds, clicks / 10, [&](int) { (void)form.engine().scorecard(); }), "us");
    print("the plan and its text",
          timed(kRounds, clicks / 10,
                [&](int) { (void)planText(improvementPlan(card), QStringLiteral("mixed.txt")); }),
          "us");
    print("the comparison and its text",
          timed(kRounds, clicks / 10,
                [&](int) {
                    (void)comparisonText(compareScores(card, card), QStringLiteral("a"), QStringLiteral("b"));
                }),
          "us");

    print("brevant-cli score mixed.txt", cliRuns({"score", "mixed.txt"}, runs), "ms");
    print("brevant-cli plan mixed.txt", cliRuns({"plan", "mixed.txt"}, runs), "ms");
    print("brevant-cli compare mixed.txt best.txt", cliRuns({"compare", "mixed.txt", "best.txt"}, runs),
          "ms");
    return told > 0 ? 0 : 1;
}
