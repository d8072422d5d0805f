// Opening an assessment in the window, on screen: the time File > Open takes for a full
// assessment, and how many label captions it changes and how many label repaints follow.
//
//   bench_open [ROUNDS]      (default 200)
//
// Two full assessments (every question answered, every box of one ticked, every text typed)
// are opened in turn, so that each Open changes what the window shows; then one of them is
// opened again and again, which changes nothing that shows. The Summary Results page is in
// front (the page that shows most scores). It runs on the platform Qt picks; without
// QT_QPA_PLATFORM it uses the offscreen one.
#include "Spread.h"
#include "view/WindowView.h"
#include "widgets/ScriptedServices.h"
#include "widgets/WidgetTree.h"
#include "window/frmSteamOp.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace brevant;

namespace {

constexpr int kSummaryPage = 6;

// Writes a full assessment: option choice picks the option of every question (counted from
// the last, so 0 is the best one), ticked whether boxes are ticked, typed the texts' prefix.
QString writeAssessment(const QString& path, int choice, bool ticked, const QString& typed)
{
    ScriptedServices services;
    frmSteamOp form(services);
    form.Form_Load();
    for (const auto& question : form.colQuestions()) {
        std::vector<Widget*> options;
        for (const auto& answer : *question->Answers) {
            Widget& control = *answer->Control();
            if (control.kind() == WidgetKind::OptionButton)
                options.push_back(&control);
            else if (control.kind() == WidgetKind::CheckBox)
                control.setValue(ticked);
            else
                control.setText(typed + answer->Name);
        }
        if (!options.empty())
            options[options.size() - 1 - static_cast<size_t>(choice) % options.size()]->setValue(true);
    }
    form.colAnswers()
        .item(QStringLiteral("dCompDate"))
        ->Control()
        ->setText(typed + QStringLiteral("2026-12-01"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(form.fileBytes()) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Counts the caption changes of label records that the view is told of.
class CaptionCount : public WidgetObserver {
public:
    void widgetChanged(Widget& widget, WidgetProperty property) override
    {
        if (property == WidgetProperty::Caption && widget.kind() == WidgetKind::Label)
            ++count;
    }
    long count = 0;
};

// Counts the paint events of the widgets that show label records.
class PaintCount : public QObject {
public:
    explicit PaintCount(std::vector<QWidget*> labels) : m_labels(std::move(labels))
    {
        std::sort(m_labels.begin(), m_labels.end());
        qApp->installEventFilter(this);
    }
    long count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint &&
            std::binary_search(m_labels.begin(), m_labels.end(), static_cast<QWidget*>(watched)))
            ++count;
        return false;
    }

private:
    std::vector<QWidget*> m_labels;
};

struct Counters {
    CaptionCount& captions;
    PaintCount& paints;
};

// Opens the files in turn, rounds times, and prints what each Open cost.
void openRounds(const char* what, frmSteamOp& form, ScriptedServices& services, const QStringList& files,
                int rounds, Counters counters)
{
    const long captionsBefore = counters.captions.count;
    const long paintsBefore = counters.paints.count;
    std::vector<double> openMs;
    std::vector<double> shownMs;
    openMs.reserve(static_cast<size_t>(rounds));
    shownMs.reserve(static_cast<size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        services.queueOpenPath(files[i % files.size()]);
        QElapsedTimer timer;
        timer.start();
        if (!form.doOpen())
            qFatal("Open failed");
        openMs.push_back(timer.nsecsElapsed() / 1e6);
        // The repaints that the changed captions cause.
        QApplication::processEvents();
        shownMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("%s, %d rounds\n", what, rounds);
    const Spread alone = spread(openMs);
    const Spread shown = spread(shownMs);
    std::printf("  Open alone            median %8.3f ms   fastest %8.3f ms\n", alone.median, alone.lowest);
    std::printf("  Open and its repaints median %8.3f ms   fastest %8.3f ms\n", shown.median, shown.lowest);
    std::printf("  label captions changed per Open %8.1f\n",
                double(counters.captions.count - captionsBefore) / rounds);
    std::printf("  label repaints per Open         %8.1f\n",
                double(counters.paints.count - paintsBefore) / rounds);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(2, std::atoi(argv[1])) : 200;

    QTemporaryDir work;
    const QString first = writeAssessment(QDir(work.path()).filePath(QStringLiteral("first.txt")), 0, true,
                                          QStringLiteral("a"));
    const QString second = writeAssessment(QDir(work.path()).filePath(QStringLiteral("second.txt")), 1, false,
                                           QStringLiteral("b"));

    ScriptedServices services;
    frmSteamOp form(services);
    form.Form_Load();
    WindowView view(form);
    view.show();
    form.mnNav_Click(kSummaryPage);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QApplication::processEvents();

    std::vector<QWidget*> labels;
    for (Widget* record : form.tree().all()) {
        if (record->kind() == WidgetKind::Label) {
            if (QWidget* shown = view.widgetFor(*record))
                labels.push_back(shown);
        }
    }
    CaptionCount captions;
    form.tree().addObserver(&captions);
    PaintCount paints(labels);

    std::printf("Open in the window, Summary Results page in front (%s platform)\n",
                qPrintable(QGuiApplication::platformName()));
    const Counters counters{captions, paints};
    openRounds("two full assessments in turn", form, services, {first, second}, rounds, counters);
    openRounds("the same full assessment again", form, services, {first}, rounds, counters);
    form.tree().removeObserver(&captions);
    return 0;
}
