// Opening an assessment in the window, on screen: the time File > Open takes for a full
// assessment, and how many label captions it changes and how many label repaints follow; and
// the time the Basic Data page takes to show when a box on it holds a very long text.
//
//   bench_open [ROUNDS] [TEXT_KIB]      (defaults 200 and 1023)
//
// Two full assessments (every question answered, every box of one ticked, every text typed)
// are opened in turn, so that each Open changes what the window shows; then one of them is
// opened again and again, which changes nothing that shows. The Summary Results page is in
// front (the page that shows most scores).
//
// Then files whose production description (Basic Data A) holds TEXT_KIB KiB of text, the
// most that fits in the largest file Open reads, of words or without a single space, are
// opened with the Summary Results page in front, and the Basic Data page is brought to the
// front and painted; last the description box takes the focus, as a click into it gives it.
// A file with a short description sets the pace. It runs on the platform Qt picks: on the
// display there is (DISPLAY or WAYLAND_DISPLAY set), or with QT_QPA_PLATFORM=offscreen; with
// neither, offscreen.
#include "Spread.h"
#include "content/Families.h"
#include "files/AssessmentFile.h"
#include "support/ScriptedServices.h"
#include "view/ViewWidgets.h"
#include "view/WindowView.h"
#include "widgets/WidgetTree.h"
#include "window/frmSteamOp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace brevant;

namespace {

constexpr int kSummaryPage = 6;
constexpr int kBasicDataPage = 1;
constexpr int kLongTextRounds = 5;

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

// Writes a file whose production description is text, and nothing else.
QString writeDescription(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("BD1_1=" + text.toUtf8() + "\r\n") < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// length characters: words, as a long description is typed, or digits without a space.
QString longText(qsizetype length, bool words, QChar first)
{
    QString text(first);
    while (text.size() < length) {
        text += words ? QStringLiteral("steam trap survey of the north header %1, ").arg(text.size())
                      : QString::number(text.size());
    }
    text.truncate(length);
    return text;
}

// Waits until every event is handled, the repaints too.
void settle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

// A user's click on an option: a press and a release on its button.
void clickWith(QAbstractButton& button)
{
    const QPointF centre = QRectF(button.rect()).center();
    const QPointF global = button.mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&button, &press);
    QApplication::sendEvent(&button, &release);
}

// Answer clicks on the Steam System Profiling page, moving SC1 between its two options: on the
// option's Qt button with the repaint that follows, and set in the tree alone (the view
// mirrors it, nothing is painted). Prints the median, lowest and highest per click.
void answerClicks(frmSteamOp& form, WindowView& view, int rounds)
{
    constexpr int kClicksPerRound = 20;
    form.mnNav_Click(2);
    settle();
    Widget& yes = form.tree().at(QStringLiteral("opAnswer"), 0);
    Widget& no = form.tree().at(QStringLiteral("opAnswer"), 1);
    auto* yesButton = static_cast<ChoiceBox*>(view.widgetFor(yes))->button();
    auto* noButton = static_cast<ChoiceBox*>(view.widgetFor(no))->button();
    clickWith(*noButton);
    settle();
    if (!no.value())
        qFatal("a click on the button did not reach the tree");
    std::vector<double> onScreen;
    std::vector<double> inTree;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kClicksPerRound; ++i) {
            clickWith(i % 2 ? *noButton : *yesButton);
            settle();
        }
        onScreen.push_back(timer.nsecsElapsed() / 1e3 / kClicksPerRound);
        timer.restart();
        for (int i = 0; i < kClicksPerRound; ++i)
            (i % 2 ? no : yes).setValue(true);
        inTree.push_back(timer.nsecsElapsed() / 1e3 / kClicksPerRound);
        settle();
    }
    std::printf("\nAn answer click on Steam System Profiling, %d rounds of %d clicks (per click)\n", rounds,
                kClicksPerRound);
    std::printf("  %-44s %10s %10s %10s\n", "", "median", "lowest", "highest");
    const auto print = [](const char* what, const std::vector<double>& values) {
        const Spread s = spread(values);
        std::printf("  %-44s %7.1f us %7.1f us %7.1f us\n", what, s.median, s.lowest, s.highest);
    };
    print("clicked on the button, with the repaint", onScreen);
    print("set in the tree, the view told, no repaint", inTree);
}

// Opens the two files in turn with the Summary Results page in front, then brings the Basic
// Data page to the front and gives the description box the focus, and prints the time each
// step took.
void longTextRounds(const char* what, frmSteamOp& form, WindowView& view, ScriptedServices& services,
                    const QStringList& files)
{
    std::vector<double> openMs;
    std::vector<double> shownMs;
    std::vector<double> focusMs;
    QWidget* box = view.widgetFor(form.tree().at(family::txtAnswer, 1));
    for (int i = 0; i < kLongTextRounds; ++i) {
        form.mnNav_Click(kSummaryPage);
        settle();
        if (form.bFileChanged())
            services.queueAnswer(MessageResult::No);
        services.queueOpenPath(files[i % files.size()]);
        QElapsedTimer timer;
        timer.start();
        if (!form.doOpen())
            qFatal("Open failed");
        settle();
        openMs.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        form.mnNav_Click(kBasicDataPage);
        settle();
        shownMs.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        box->setFocus(Qt::MouseFocusReason);
        settle();
        focusMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("  %-26s %10.1f ms %10.1f ms %10.1f ms\n", what, spread(openMs).median,
                spread(shownMs).median, spread(focusMs).median);
}

} // namespace

int main(int argc, char** argv)
{
    // On the display there is, if any.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(2, std::atoi(argv[1])) : 200;
    // The description fills the largest file that Open reads, but for its key and line end.
    const qsizetype textLength =
        argc > 2 ? std::max(1, std::atoi(argv[2])) * qsizetype(1024) : assessment_file::kMaxFileSize - 8;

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

    std::printf("\nBasic Data brought to the front, production description of %lld characters, "
                "median of %d rounds\n",
                static_cast<long long>(textLength), kLongTextRounds);
    std::printf("  %-26s %13s %13s %13s\n", "description", "Open", "page shown", "box focused");
    const QDir dir(work.path());
    const auto files = [&](const QString& name, qsizetype length, bool words) {
        return QStringList{
            writeDescription(dir.filePath(name + QStringLiteral("-a.txt")), longText(length, words, u'a')),
            writeDescription(dir.filePath(name + QStringLiteral("-b.txt")), longText(length, words, u'b'))};
    };
    longTextRounds("a line (a usual file)", form, view, services, files(QStringLiteral("short"), 60, true));
    longTextRounds("words", form, view, services, files(QStringLiteral("words"), textLength, true));
    longTextRounds("digits without a space", form, view, services,
                   files(QStringLiteral("digits"), textLength, false));
    answerClicks(form, view, std::max(2, rounds / 10));
    return 0;
}
