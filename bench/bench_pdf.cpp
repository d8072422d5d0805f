// Writes an assessment as a PDF: the longest page (Steam System Operating Practices) and the
// whole assessment (all eight pages and the improvement plan), each time set against opening
// the same file alone, with the sheets each PDF holds.
//
//   bench_pdf [RUNS]      (default 50)
//
// A run opens the file as the window's Open does (every answer reset, then read) and draws
// the PDF into memory; the window is loaded once, as in the program. One brevant-cli pdf run
// shows the cost of a whole process, start-up included.
#include "print/PainterPrinter.h"
#include "support/ScriptedServices.h"
#include "window/frmSteamOp.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace brevant;

namespace {

// An assessment with every answer given: boxes ticked, options chosen, texts typed.
QString writeAnsweredAssessment(const QString& folder)
{
    ScriptedServices services;
    frmSteamOp form(services);
    form.Form_Load();
    for (const auto& answer : form.colAnswers()) {
        Widget& control = *answer->Control();
        if (control.kind() == WidgetKind::TextBox)
            control.setText(QStringLiteral("%1 as typed").arg(answer->Name));
        else
            control.setValue(true);
    }
    QString path = QDir(folder).filePath(QStringLiteral("answered.txt"));
    if (!form.writeToFile(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Milliseconds per run of work, over runs runs.
double perRun(int runs, const std::function<void()>& work)
{
    work(); // fonts and caches warm
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < runs; ++i)
        work();
    return timer.nsecsElapsed() / 1e6 / runs;
}

// The sheets of a PDF: its page objects (not the page tree, /Type /Pages).
int sheetsIn(const QByteArray& pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b"));
    int count = 0;
    for (auto matches = page.globalMatch(QString::fromLatin1(pdf)); matches.hasNext(); matches.next())
        ++count;
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 50;
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    const QString file = writeAnsweredAssessment(dir.path());

    ScriptedServices services;
    frmSteamOp form(services);
    form.Form_Load();
    const auto open = [&] {
        form.resetAnswers();
        if (!form.readFromFile(file))
            qFatal("cannot read %s", qPrintable(file));
    };
    QByteArray written;
    const auto toPdf = [&](ExportScope scope) {
        open();
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        auto printer = makePdfPrinter(pdf, QStringLiteral("bench"), QPageSize::A4);
        if (!form.printAnswerRecord(*printer, scope, QStringLiteral("answered.txt"), nullptr))
            qFatal("the PDF failed");
        printer.reset();
        written = pdf.data();
    };

    const double openAlone = perRun(runs, open);
    form.mnNav_Click(3);
    const double longestPage = perRun(runs, [&] { toPdf(ExportScope::CurrentPage); });
    const QByteArray pagePdf = written;
    const double wholeAssessment = perRun(runs, [&] { toPdf(ExportScope::WholeAssessment); });

    std::printf("%d runs each, A4, an assessment with every answer given\n", runs);
    std::printf("  open the file alone                %8.2f ms per run\n", openAlone);
    std::printf("  open + longest page to PDF         %8.2f ms per run  (%d sheets, %lld bytes)\n",
                longestPage, sheetsIn(pagePdf), static_cast<long long>(pagePdf.size()));
    std::printf("  open + whole assessment to PDF     %8.2f ms per run  (%d sheets, %lld bytes)\n",
                wholeAssessment, sheetsIn(written), static_cast<long long>(written.size()));

    QProcess cli;
    cli.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    cli.start(QStringLiteral(BREVANT_CLI),
              {QStringLiteral("pdf"), QStringLiteral("--paper"), QStringLiteral("a4"), file});
    if (!cli.waitForFinished(-1) || cli.exitCode() != 0)
        qFatal("brevant-cli failed: %s", cli.readAllStandardError().constData());
    std::printf("  brevant-cli pdf, whole assessment  %8.2f ms, one process, start-up included\n",
                timer.nsecsElapsed() / 1e6);
    return 0;
}
