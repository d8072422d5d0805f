// brevant-cli: work on assessment files without a display. Each command lives in its own
// file; this one only picks the command.
#include "cli/CompareCommand.h"
#include "cli/Console.h"
#include "cli/PdfCommand.h"
#include "cli/PlanCommand.h"
#include "cli/PortfolioCommand.h"
#include "cli/ScoreCommand.h"
#include "files/CommandLine.h"
#include "widgets/BuildInfo.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <iterator>

using namespace brevant;

namespace {

// A command runs from the program's own arguments: it makes the application object it needs
// (drawing a PDF needs Qt Gui, scoring Qt Core alone).
struct Command {
    const char* name;
    int (*run)(int argc, char** argv);
    const char* const* usage;
};

// A command that needs Qt Core alone, given the arguments after its name.
template <int (*Run)(const QStringList&)> int withCore(int argc, char** argv)
{
    const QCoreApplication app(argc, argv);
    return Run(command_line::arguments(argc, argv).mid(1));
}

const Command kCommands[] = {
    // clang-format off
    {"score", withCore<runScore>, &kScoreUsage},
    {"plan", withCore<runPlan>, &kPlanUsage},
    {"compare", withCore<runCompare>, &kCompareUsage},
    {"pdf", runPdf, &kPdfUsage},
    {"portfolio", runPortfolio, &kPortfolioUsage},
    // clang-format on
};

// Every command's usage, one after the other, then the options of the tool itself.
QByteArray usage()
{
    QByteArray text;
    for (const Command& command : kCommands) {
        if (!text.isEmpty())
            text += '\n';
        text += *command.usage;
    }
    return text + "\n"
                  "brevant-cli --help | --version\n"
                  "  -h, --help          show this help\n"
                  "  -V, --version       show the version of brevant-cli\n";
}

} // namespace

int main(int argc, char** argv)
{
    const command_line::StandardStreams streams;
    const QStringList args = command_line::arguments(argc, argv);
    if (!args.isEmpty() && (args.first() == u"--help" || args.first() == u"-h")) {
        std::fputs(usage().constData(), stdout);
        return 0;
    }
    if (!args.isEmpty() && (args.first() == u"--version" || args.first() == u"-V")) {
        std::printf("brevant-cli %s\n", kAppVersionText);
        return 0;
    }
    const QString name = args.value(0);
    const auto* command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                       [&](const Command& each) { return name == QLatin1String(each.name); });
    if (command == std::end(kCommands)) {
        const QString problem = name.isEmpty() ? QStringLiteral("no command given")
                                               : QStringLiteral("unknown command '%1'").arg(name);
        return usageError(problem);
    }
    return command->run(argc, argv);
}
