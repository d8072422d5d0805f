// The printed report on a recording printer: which widget lands on which sheet, where and how
// it prints, the record of the answers, and the page that would run off the paper.
#include "report/PrintReport.h"
#include "support/LoadedWindow.h"
#include "support/RecordingPrinter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <random>
#include <set>

using namespace brevant;

namespace {

// Letter and A4 at the default margins of 10 points, in twips.
const RecordingSetup kLetter{.sheetHeight = 15840, .printableBottom = 15640};
// Each printable bottom is the sheet height less 200 twips, the 10-point margin at 20 twips a
// point: 16838 - 200 = 16638 here, as 15840 - 200 = 15640 for Letter.
const RecordingSetup kA4{.sheetHeight = 16838, .printableBottom = 16638};

// A page frame with labels on it, laid out as each test needs.
struct TinyPage {
    // The tree is declared before the page so that it exists when the page's initializer creates
    // the frame in it; swapping the two members would create into an unconstructed tree.
    WidgetTree tree;
    // The frame has no parent and index 0, so the sheets name it "fraWizard(0)", as the expected
    // name lists below show.
    Widget& page = tree.create(WidgetKind::Frame, QStringLiteral("fraWizard"), 0, nullptr);

    // The frame is tall enough that every label the tests place, down to tops of 8000 with heights
    // up to 3000, lies inside it.
    TinyPage() { page.setGeometry(0, 0, 9000, 20000); }

    // Each label sits at left 100 and is 2000 wide; its caption is its own name, so a printed item
    // can be found by the name, and an empty tag, the default, makes no break.
    Widget& label(const QString& name, int top, const QString& tag = QString(), int height = 240)
    {
        // Parented to the page frame, so the report finds the label among the page's widgets;
        // index -1 is passed for every label.
        Widget& label = tree.create(WidgetKind::Label, name, -1, &page);
        label.setGeometry(100, top, 2000, height);
        label.setTag(tag);
        label.setCaption(name);
        return label;
    }
};

// The 1-based sheet that holds widget, or 0.
int sheetOf(const std::vector<Sheet>& sheets, const Widget& widget)
{
    // Sheets are scanned in order and the first record that points at the widget decides, so the
    // result is 1 for the first sheet and 0 stays free to mean "not placed".
    for (size_t k = 0; k < sheets.size(); ++k) {
        for (const PrintStruct& record : sheets[k]) {
            if (record.Control == &widget)
                return static_cast<int>(k) + 1;
        }
    }
    return 0;
}

// The controls' names in the sheet's own order, so a comparison checks order as well as
// membership.
QStringList namesOf(const Sheet& sheet)
{
    QStringList names;
    for (const PrintStruct& record : sheet)
        names << record.Control->name();
    return names;
}

// The items of a job that show text, each sheet's texts in drawing order.
std::vector<QStringList> textsOf(const PrintJob& job)
{
    // Every sheet gets a list, even one with no text, so list k always belongs to sheet k; items
    // with a mark are answer marks, not text, and are left out.
    std::vector<QStringList> sheets;
    for (const auto& sheet : job.sheets) {
        sheets.emplace_back();
        for (const PrintedItem& item : sheet) {
            if (!item.mark)
                sheets.back() << item.text;
        }
    }
    return sheets;
}

// The answer marks of a job, in drawing order.
QList<int> marksOf(const PrintJob& job)
{
    // Marks of all sheets are run together, so two jobs compare equal whatever their sheet breaks;
    // each mark becomes an int so the lists compare with QCOMPARE.
    QList<int> marks;
    for (const auto& sheet : job.sheets) {
        for (const PrintedItem& item : sheet) {
            if (item.mark)
                marks << int(*item.mark);
        }
    }
    return marks;
}

// The first text item equal to text, marks skipped, or nullptr when none matches; the pointer
// refers into the job, which must stay alive while it is used.
const PrintedItem* findText(const PrintJob& job, const QString& text)
{
    for (const auto& sheet : job.sheets) {
        for (const PrintedItem& item : sheet) {
            if (!item.mark && item.text == text)
                return &item;
        }
    }
    return nullptr;
}

// The smallest Position on the sheet; the sheet must not be empty, since min_element then returns
// the end.
int topOf(const Sheet& sheet)
{
    return std::min_element(sheet.cbegin(), sheet.cend(),
                            [](const auto& a, const auto& b) { return a.Position < b.Position; })
        ->Position;
}

// A frame counts only its caption line of 360 twips, any other widget its full height; for example
// a 240-twip label at Position 1440 reaches 1680. An empty sheet gives 0.
int lowestBottom(const Sheet& sheet)
{
    int bottom = 0;
    for (const PrintStruct& record : sheet) {
        const int height = record.Control->kind() == WidgetKind::Frame ? 360 : record.Control->height();
        bottom = std::max(bottom, record.Position + height);
    }
    return bottom;
}

// What a user could see of the window: every widget's text, state and place, and the caption.
QStringList windowState(const frmSteamOp& form)
{
    // The caption, the current page index and the changed flag come first, so a change to any of
    // them shows when two states are compared.
    QStringList state{form.tree().caption(), QString::number(form.iCurrentFrame()),
                      QString::number(form.bFileChanged())};
    // Each widget adds its name, caption, value, visibility, left and top, and scroll value, so a
    // moved, hidden, changed or scrolled widget makes the lists differ.
    for (const Widget* widget : form.tree().all()) {
        state << QStringLiteral("%1 %2 %3 %4 %5,%6 %7")
                     .arg(widget->name(), widget->caption())
                     .arg(widget->value())
                     .arg(widget->isVisible())
                     .arg(widget->left())
                     .arg(widget->top())
                     .arg(widget->scrollValue());
    }
    return state;
}

// A text of length characters: words and spaces, or digits without a space.
QString longText(qsizetype length, bool words)
{
    // Each chunk carries the length reached so far, so no two stretches repeat. With words off the
    // text runs "0", "01", "012" ... "0123456789" then "10", a single word without a space that
    // any line break must split; with words on every chunk ends in a space. The text is then cut
    // to exactly length.
    QString text;
    while (text.size() < length)
        text += words ? QStringLiteral("steam trap survey of the north header %1, ").arg(text.size())
                      : QString::number(text.size());
    text.truncate(length);
    return text;
}

// Spaces and line breaks are dropped, so printed lines compare with the typed text however the
// report wrapped them.
QString withoutSpaces(QString text)
{
    return text.remove(u' ').remove(u'\n');
}

// A file that cannot be opened reads as an empty array, which then differs from any expected
// content.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test function gets a fresh window from init, so queued dialog answers, printers and
// recorded jobs never carry over between tests.
class TestReport : public QObject {
    Q_OBJECT

    std::unique_ptr<LoadedWindow> win;

    // The page frame named fraWizard with that index in the loaded window.
    const Widget& page(int index) { return win->w("fraWizard", index); }
    // A new report over the window's tree on each call, so it sees widgets as they are at that
    // moment.
    PrintReport report() { return PrintReport(win->form.tree()); }

    // QVERIFY2 returns from the function it is in, which must return void; the lambda gives it
    // one, so a failed print is recorded and the job is still returned.
    std::shared_ptr<PrintJob> printPage(int index, const RecordingSetup& setup = kLetter)
    {
        RecordingPrinter printer(setup);
        QString error;
        // On failure the report fills error, and the check below shows it as the failure message.
        const bool printed = report().printPage(printer, page(index), &error);
        [&] { QVERIFY2(printed, qPrintable(error)); }();
        // The job is shared, so it outlives the printer that recorded it.
        return printer.job();
    }

    // Page index printed as the screen shows it, or as a record of the answers.
    std::shared_ptr<PrintJob> printed(int index, bool answerRecord, const RecordingSetup& setup = kLetter)
    {
        RecordingPrinter printer(setup);
        // The answer record is made for the single page, named after "plant.txt"; the page print
        // takes no error text here.
        const bool done = answerRecord
                              ? report().printAnswerRecord(printer, std::vector<const Widget*>{&page(index)},
                                                           "plant.txt", nullptr)
                              : report().printPage(printer, page(index), nullptr);
        // The same lambda as in printPage, for QVERIFY in a function that returns a value.
        [&] { QVERIFY(done); }();
        return printer.job();
    }

    // Opens a copy of mixed.txt as plant.txt in dir, as File > Open does; its path.
    QString openPlant(const QTemporaryDir& dir)
    {
        // The copy is made inside the temporary folder, so the test never changes the data file
        // and the folder removes it afterwards.
        QString assessment = dir.filePath("plant.txt");
        [&] {
            QVERIFY(dir.isValid());
            // QFile::copy does not overwrite, so this needs a fresh folder.
            QVERIFY(QFile::copy(BREVANT_TEST_DATA "/mixed.txt", assessment));
            // The open dialog's answer is queued before doOpen, which consumes it.
            win->services.queueOpenPath(assessment);
            QVERIFY(win->form.doOpen());
        }();
        // The path is returned even when a check failed, since those checks only leave the lambda;
        // callers test QTest::currentTestFailed themselves.
        return assessment;
    }

private slots:
    // Qt Test calls init before every test function, replacing the window and everything queued on
    // its services.
    void init() { win = std::make_unique<LoadedWindow>(); }

    // Each row gives a page index and the name of the first widget on each of that page's sheets,
    // in sheet order.
    void pagesCutAtTheirBreakWidgets_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("sheetTops");
        QTest::newRow("Introduction") << 0 << QStringList{"fraWizard(0)", "fraSubsec(19)"};
        QTest::newRow("Basic Data") << 1 << QStringList{"fraWizard(1)", "fraSingAns(40)"};
        QTest::newRow("Profiling") << 2 << QStringList{"fraWizard(2)", "fraSubsec(2)"};
        QTest::newRow("Operating Practices - Total Steam System")
            << 3 << QStringList{"fraWizard(3)", "fraSubsec(5)", "fraSubsec(7)"};
        QTest::newRow("Boiler Plant") << 4 << QStringList{"fraWizard(4)", "fraSubsec(11)"};
        QTest::newRow("Distribution") << 5 << QStringList{"fraWizard(5)", "fraSubsec(32)"};
        QTest::newRow("Summary") << 6 << QStringList{"fraWizard(6)", "fraSectionScore(2)"};
        QTest::newRow("Next Steps") << 7 << QStringList{"fraWizard(7)", "fraSingAns(50)"};
    }

    // Each sheet starts with its break widget an inch down, and the paper has as many sheets
    // as the page has parts: on Letter and on A4 nothing runs off, whatever the answers.
    void pagesCutAtTheirBreakWidgets()
    {
        QFETCH(int, index);
        QFETCH(QStringList, sheetTops);
        // Answers loaded from the file decide which widgets show, so the sheets are those of a
        // filled-in questionnaire.
        QVERIFY(win->form.readFromFile(BREVANT_TEST_DATA "/mixed.txt"));
        // A bottom of 0 cuts only at break widgets, the same call the other tests use for the
        // uncut sheets.
        const std::vector<Sheet> sheets = report().pageSheets(page(index), 0);
        QStringList tops;
        for (const Sheet& sheet : sheets) {
            tops << sheet.front().Control->name();
            // Each sheet's first record is at 1440 twips, one inch down, and no record on it is
            // higher.
            QCOMPARE(sheet.front().Position, 1440);
            QVERIFY(
                std::all_of(sheet.cbegin(), sheet.cend(), [](const auto& r) { return r.Position >= 1440; }));
        }
        QCOMPARE(tops, sheetTops);
        // Cutting for the paper adds no sheet on either size, and the printed job has exactly as
        // many sheets.
        for (const RecordingSetup& paper : {kLetter, kA4}) {
            QCOMPARE(report().pageSheets(page(index), paper.printableBottom).size(), sheets.size());
            QCOMPARE(printPage(index, paper)->sheets.size(), sheets.size());
        }
    }

    // A row gives the candidate's tag, the probe's offset from the candidate's top, the expected
    // sheet count and the probe's sheet. Only a tag equal to "page" or ending in "_page" breaks:
    // "page_x", "x_Page" and "x_pages" do not. The probe at the break's own top goes with the
    // break; one twip higher stays on the first sheet.
    void breaksByTagAndPosition_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("probeOffset");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<int>("probeSheet");
        QTest::newRow("page alone") << "page" << 500 << 2 << 2;
        QTest::newRow("ends in _page") << "x_page" << 500 << 2 << 2;
        QTest::newRow("nothing before _page") << "_page" << 500 << 2 << 2;
        QTest::newRow("page then a part") << "page_x" << 500 << 1 << 1;
        QTest::newRow("capital P") << "x_Page" << 500 << 1 << 1;
        QTest::newRow("page inside a word") << "x_pages" << 500 << 1 << 1;
        QTest::newRow("exactly at the break") << "x_page" << 0 << 2 << 2;
        QTest::newRow("a twip above the break") << "x_page" << -1 << 2 << 1;
    }

    void breaksByTagAndPosition()
    {
        QFETCH(QString, tag);
        QFETCH(int, probeOffset);
        QFETCH(int, sheets);
        QFETCH(int, probeSheet);
        TinyPage tiny;
        // At top 200, above any break, this label always stays on the first sheet with the page
        // frame.
        const Widget& above = tiny.label("above", 200);
        // The probe comes before the break widget in the window's order, as it may.
        const Widget& probe = tiny.label("probe", 3000 + probeOffset);
        // Created last, after the probe, so the break widget is not first in the window's order.
        const Widget& candidate = tiny.label("candidate", 3000, tag);
        // Bottom 0, so only the tag can make a second sheet.
        const auto assigned = PrintReport(tiny.tree).pageSheets(tiny.page, 0);
        QCOMPARE(int(assigned.size()), sheets);
        QCOMPARE(sheetOf(assigned, above), 1);
        QCOMPARE(sheetOf(assigned, tiny.page), 1);
        QCOMPARE(sheetOf(assigned, probe), probeSheet);
        // The candidate is on sheet 2 when its tag breaks and on sheet 1 otherwise, which is the
        // row's sheet count in both cases.
        QCOMPARE(sheetOf(assigned, candidate), sheets);
    }

    // Breaks are sorted before any widget is placed, so the window's order does not matter.
    void theWindowsOrderDoesNotChangeTheSheets()
    {
        // A fixed seed makes the shuffles the same on every run, so a failure can be repeated.
        const PrintReport printReport = report();
        std::mt19937 random(11);
        for (int index = 0; index < 8; ++index) {
            // The widgets the report would place for this page; assignSheets takes them in
            // whatever order it is given.
            std::vector<const Widget*> widgets = printReport.eligibleWidgets(page(index));
            // Each sheet becomes a set of controls, so order within a sheet is ignored and only
            // which widget lands on which sheet is compared.
            const auto membership = [&](const std::vector<Sheet>& sheets) {
                std::vector<std::set<const Widget*>> members;
                for (const Sheet& sheet : sheets) {
                    members.emplace_back();
                    for (const PrintStruct& record : sheet)
                        members.back().insert(record.Control);
                }
                return members;
            };
            // The order from eligibleWidgets gives the expected sheets; the reversed order and
            // five shuffles must give the same.
            const auto expected = membership(printReport.assignSheets(widgets));
            std::reverse(widgets.begin(), widgets.end());
            QCOMPARE(membership(printReport.assignSheets(widgets)), expected);
            for (int round = 0; round < 5; ++round) {
                std::shuffle(widgets.begin(), widgets.end(), random);
                QCOMPARE(membership(printReport.assignSheets(widgets)), expected);
            }
        }
    }

    void aHiddenLabelIsNotPrintedAndAShownOneIs()
    {
        Widget& hidden = win->w("lblSubSecScore", 2); // on the Profiling page, hidden at start-up
        // The caption is set while the label is hidden, so only visibility decides whether it
        // prints.
        hidden.setCaption("subsection score");
        QVERIFY(!findText(*printPage(2), "subsection score"));
        // Shown and printed again with no other change: visibility is read when the page prints.
        hidden.setVisible(true);
        QVERIFY(findText(*printPage(2), "subsection score"));
    }

    // The rectangle of a record: its left in its own frame plus an inch, the summary page's
    // few corrections, its position, and a frame's caption line only; then device units. The
    // record of the answers keeps the pages' totals and the percentage in their column.
    void recordsPrintAtTheirPlaces_data()
    {
        // A row gives a widget by family and index, the shift of its left edge in twips on the
        // page print, and the shift in the record. For example the profiling total prints 45 twips
        // left of its place on the page, but at its place in the record.
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("correction");
        QTest::addColumn<int>("inRecord");
        QTest::newRow("page frame at the inch") << "fraWizard" << 6 << 0 << 0;
        QTest::newRow("possible score heading") << "lblRPosScoreHdr" << -1 << -120 << -120;
        QTest::newRow("your score heading") << "lblRYourScoreHdr" << -1 << -120 << -120;
        QTest::newRow("profiling total") << "lblRYourScore" << 15 << -45 << 0;
        QTest::newRow("operating practices total") << "lblRYourScore" << 27 << -45 << 0;
        QTest::newRow("boiler plant total") << "lblRYourScore" << 8 << -45 << 0;
        QTest::newRow("distribution total") << "lblRYourScore" << 2 << -45 << 0;
        QTest::newRow("a question's score") << "lblRYourScore" << 14 << 0 << 0;
        QTest::newRow("percentage") << "lblPercentScore" << -1 << 45 << 0;
        QTest::newRow("total score") << "lblTotalScore" << -1 << 0 << 0;
        QTest::newRow("completion date box") << "txtAnswer" << 25 << 0 << 0;
        QTest::newRow("a block frame") << "fraSectionScore" << 2 << 0 << 0;
    }

    void recordsPrintAtTheirPlaces()
    {
        QFETCH(QString, family);
        QFETCH(int, index);
        QFETCH(int, correction);
        QFETCH(int, inRecord);
        // The text marks this one widget in the job, whatever its caption is.
        Widget& widget = win->w(family, index);
        widget.setText("probe text");
        // The record's Position gives the top the printed rectangle must have.
        const std::vector<Sheet> sheets = report().pageSheets(page(6), 0);
        const int sheet = sheetOf(sheets, widget);
        QVERIFY(sheet > 0);
        const auto record = std::find_if(sheets[sheet - 1].cbegin(), sheets[sheet - 1].cend(),
                                         [&](const auto& r) { return r.Control == &widget; });
        // A page frame prints at the inch itself, any other widget at its left within its frame
        // plus the inch: a left of 600 prints at 2040 twips.
        const int left = (widget.isPage() ? 0 : widget.left()) + 1440;
        // Frames take the 360-twip caption line, as lowestBottom does.
        const int height = widget.kind() == WidgetKind::Frame ? 360 : widget.height();

        // A device of 600 by 1200 dots per inch.
        const RecordingSetup setup{.twipsPerPixelX = 2.4, .twipsPerPixelY = 1.2};
        // Both the page print and the record are checked with the same device.
        for (const bool answerRecord : {false, true}) {
            const auto job = printed(6, answerRecord, setup);
            const PrintedItem* item = findText(*job, "probe text");
            QVERIFY(item);
            // The row's correction applies to the page print, inRecord to the record.
            const int printedLeft = left + (answerRecord ? inRecord : correction);
            // Each edge is converted and rounded on its own and the size is the difference of
            // rounded edges: a left of 1995 twips gives 831 dots, its right of 3995 gives 1665, so
            // the width is 834 dots, not the 833 of 2000 / 2.4 rounded.
            QCOMPARE(item->rect,
                     QRect(qRound(printedLeft / 2.4), qRound(record->Position / 1.2),
                           qRound((printedLeft + widget.width()) / 2.4) - qRound(printedLeft / 2.4),
                           qRound((record->Position + height) / 1.2) - qRound(record->Position / 1.2)));
            // The widget's own font, and left alignment, in both modes.
            QCOMPARE(item->font, widget.font());
            QCOMPARE(item->alignment, Alignment::Left);
        }
    }

    // A typed figure's box starts a little above the labels on its row (its unit, a fuel's
    // name and "%"): the picture of the page prints the figure at the box's top, the record
    // level with the labels, on their baseline.
    void aTypedFigureInTheRecordSitsLevelWithItsRow_data()
    {
        // A row gives a page, a typed box by index, and the caption of a label on the same row as
        // that box.
        QTest::addColumn<int>("pageIndex");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("label");
        QTest::newRow("a figure and its unit") << 1 << 10 << "Hours/year";
        QTest::newRow("a fuel's share") << 1 << 2 << "No. 6 Fuel Oil";
        QTest::newRow("the fuels' total") << 1 << 13 << "Total (Should add up to 100)";
        QTest::newRow("a turbine's capacity") << 1 << 14 << "Condensing Steam Turbines";
        QTest::newRow("the completion date") << 6 << 25 << "Date That You Completed This Questionnaire";
    }

    void aTypedFigureInTheRecordSitsLevelWithItsRow()
    {
        QFETCH(int, pageIndex);
        QFETCH(int, box);
        QFETCH(QString, label);
        // The figure gives the box a text that no caption on these pages has, so findText finds
        // the box.
        Widget& typed = win->w("txtAnswer", box);
        typed.setText("1234");
        const Widget* row = nullptr;
        // The label is searched among the box's siblings by caption; if two matched, the last
        // would be used.
        for (const Widget* child : typed.container()->children()) {
            if (child->caption() == label)
                row = child;
        }
        QVERIFY(row);
        for (const bool answerRecord : {false, true}) {
            const auto job = printed(pageIndex, answerRecord);
            const PrintedItem* figure = findText(*job, "1234");
            const PrintedItem* caption = findText(*job, label);
            QVERIFY(figure && caption);
            // The figure prints in the label's font, so the two can share a baseline.
            QCOMPARE(figure->font, caption->font);
            // In the record the figure's top equals the label's top; on the page print it is
            // higher by the difference between the row label's top and the box's top, its place on
            // screen.
            QCOMPARE(figure->rect.top(), caption->rect.top() - (answerRecord ? 0 : row->top() - typed.top()));
        }
    }

    // The page as the screen shows it: captions alone, nothing marked, the printer's font
    // back as it was after every record, and a record that fails to draw lost alone.
    void aPagePrintsCaptionsAndTextsAsShown()
    {
        // Typed and chosen answers are loaded, so the page has texts to print.
        QVERIFY(win->form.readFromFile(BREVANT_TEST_DATA "/mixed.txt"));
        RecordingPrinter printer;
        // A font the report does not print in, so the check below shows whether the report put the
        // printer's font back.
        const FontSpec before{"Courier", 10, false, true};
        printer.setFont(before);
        QVERIFY(report().printPage(printer, page(1), nullptr));
        QCOMPARE(printer.font(), before);
        const PrintJob& job = *printer.job();
        // The job was ended, not abandoned.
        QVERIFY(job.ended);
        // A typed text with quotes and a line break prints as typed.
        QVERIFY(findText(job, "Paper mill, \"SIC 2621\"\nTwo shifts"));
        QVERIFY(findText(job, "60"));
        // On the page print no item has an answer mark.
        for (const auto& sheet : job.sheets) {
            QVERIFY(std::none_of(sheet.cbegin(), sheet.cend(), [](const auto& item) { return item.mark; }));
        }
        const std::vector<Sheet> sheets = report().pageSheets(page(1), 0);
        QCOMPARE(job.sheets.size(), sheets.size());
        // One printed item for each record on each sheet: no record is split or doubled on a page
        // print.
        for (size_t k = 0; k < sheets.size(); ++k)
            QCOMPARE(job.sheets[k].size(), sheets[k].size());

        // A printer that fails each drawing call: printPage still succeeds, ends the job and feeds
        // every sheet, so one failed record does not stop the rest.
        RecordingPrinter failing(RecordingSetup{.failure = RecordingSetup::Failure::Drawing});
        QVERIFY(report().printPage(failing, page(1), nullptr));
        QVERIFY(failing.job()->ended);
        QCOMPARE(failing.job()->sheets.size(), sheets.size());
    }

    // The three points at which a recording printer can refuse: starting the job, feeding a sheet
    // and ending the job.
    void aFailingPrinterFailsTheJob_data()
    {
        QTest::addColumn<int>("failure");
        QTest::newRow("at the start") << int(RecordingSetup::Failure::AtStart);
        QTest::newRow("at a new sheet") << int(RecordingSetup::Failure::AtNewSheet);
        QTest::newRow("at the end") << int(RecordingSetup::Failure::AtEnd);
    }

    void aFailingPrinterFailsTheJob()
    {
        QFETCH(int, failure);
        // The printer's reason is the text printPage must hand back.
        RecordingPrinter printer(
            RecordingSetup{.failure = RecordingSetup::Failure(failure), .reason = "the paper is jammed"});
        QString error;
        QVERIFY(!report().printPage(printer, page(0), &error));
        QCOMPARE(error, QString("the paper is jammed"));
        // A failed job is not ended.
        QVERIFY(!printer.job()->ended);
    }

    // Where a part between two breaks is taller than the paper, it is cut before the highest
    // widget that would run off, and only there; nothing is lost or moved within a sheet.
    void aPartTallerThanThePaperIsCutWhereItRunsOff_data()
    {
        // Three printable bottoms in twips, all shorter than some of the pages' parts, so cutting
        // happens.
        QTest::addColumn<int>("bottom");
        QTest::newRow("a short sheet") << 9000;
        QTest::newRow("one inch margins on Letter") << 15840 - 1440;
        QTest::newRow("A5") << 11906 - 200;
    }

    void aPartTallerThanThePaperIsCutWhereItRunsOff()
    {
        QFETCH(int, bottom);
        const PrintReport printReport = report();
        int cutPages = 0;
        for (int index = 0; index < 8; ++index) {
            // The uncut sheets are the reference; each is matched with the run of cut sheets made
            // from it.
            const std::vector<Sheet> whole = printReport.pageSheets(page(index), 0);
            const std::vector<Sheet> cut = printReport.pageSheets(page(index), bottom);
            size_t next = 0;
            for (const Sheet& sheet : whole) {
                const size_t first = next;
                qsizetype placed = 0;
                // Cut sheets are taken in order until they hold as many records as the uncut
                // sheet, so each cut sheet is made from exactly one uncut sheet.
                while (placed < qsizetype(sheet.size())) {
                    QVERIFY(next < cut.size());
                    const Sheet& part = cut[next++];
                    // A part cut off a sheet starts at the inch again, like any sheet.
                    QCOMPARE(topOf(part), 1440);
                    // Every part fits above the bottom, except a part of a single record, a widget
                    // too tall for any sheet.
                    QVERIFY2(lowestBottom(part) <= bottom || part.size() == 1,
                             qPrintable(namesOf(part).join(u' ')));
                    // Each part keeps the order of the sheet it was cut from.
                    QStringList inOrder;
                    for (const PrintStruct& record : sheet) {
                        if (std::any_of(part.cbegin(), part.cend(),
                                        [&](const auto& r) { return r.Control == record.Control; }))
                            inOrder << record.Control->name();
                    }
                    QCOMPARE(namesOf(part), inOrder);
                    // Together with the check below this proves no record is lost or added by the
                    // cut.
                    placed += qsizetype(part.size());
                }
                QCOMPARE(placed, qsizetype(sheet.size()));
                // A sheet that already fits is not cut at all.
                if (lowestBottom(sheet) <= bottom)
                    QCOMPARE(next - first, size_t(1));
            }
            // All cut sheets were matched, so none came from nowhere.
            QCOMPARE(next, cut.size());
            // The comparison adds 1 when the page was cut, so the final check proves the test saw
            // at least one cut.
            cutPages += cut.size() > whole.size();
        }
        QVERIFY(cutPages > 0);
    }

    // With the bottom at 8440, "top" sits at 1440 to 1680; "tall" spans 6440 to 9440 and runs off;
    // "beside" at 6640 to 6880 fits; "low" from 9440 runs off. The cut falls before "tall", the
    // highest that runs off, so "beside" moves with it although it would fit.
    void theCutStartsAtTheHighestWidgetThatRunsOff()
    {
        TinyPage tiny;
        tiny.label("top", 0);
        tiny.label("tall", 5000, QString(), 3000); // crosses the bottom
        tiny.label("beside", 5200);                // lower, but fits
        tiny.label("low", 8000);                   // below the bottom
        const auto sheets = PrintReport(tiny.tree).pageSheets(tiny.page, 1440 + 7000);
        QCOMPARE(sheets.size(), size_t(2));
        QCOMPARE(namesOf(sheets[0]), (QStringList{"fraWizard(0)", "top"}));
        QCOMPARE(namesOf(sheets[1]), (QStringList{"tall", "beside", "low"}));
        // The second sheet is shifted so "tall" starts at the inch, and "beside" keeps its 200
        // twips below it.
        QCOMPARE(sheets[1][0].Position, 1440);
        QCOMPARE(sheets[1][1].Position, 1440 + 200);
    }

    // A typed text too long for its box prints whole, on paper as in the record: line by line,
    // each line within the box's width, what lies below moved down so that nothing overlaps it,
    // and past the foot of the sheet on the next one.
    void aTypedTextTooLongForItsBoxPrintsWhole_data()
    {
        // A row gives a page, the boxes that get the text, the text, and whether it must span
        // sheets.
        QTest::addColumn<int>("pageIndex");
        QTest::addColumn<QList<int>>("boxes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sheets"); // whether the text runs over more than one
        // Long enough to wrap in the box, with a line break in the middle.
        const QString description =
            "Integrated pulp and paper mill (SIC 2621) making coated papers on two machines, with a kraft "
            "pulp line, a recovery boiler and two gas-fired package boilers.\nSteam at 600 psig feeds a "
            "backpressure turbine; 150 and 50 psig headers serve the digesters, the evaporators and the "
            "dryer sections. Production runs around the clock in three shifts, with a planned shutdown of "
            "ten days every spring when the recovery boiler is inspected and the traps are surveyed.";
        QTest::newRow("a production description") << 1 << QList<int>{1} << description << false;
        QTest::newRow("a number wider than its box")
            << 1 << QList<int>{11} << "123456789012345678901234567890" << false;
        QTest::newRow("an Other type")
            << 1 << QList<int>{19} << "Organic Rankine cycle unit on the dryer exhaust, run in winter"
            << false;
        QTest::newRow("turbines and their capacity side by side")
            << 1 << QList<int>{21, 22} << "two, and a third one on order" << false;
        QTest::newRow("a completion date")
            << 6 << QList<int>{25} << "2026-12-13, revised after the spring shutdown" << false;
        QTest::newRow("a description longer than a sheet")
            << 1 << QList<int>{1} << longText(30000, true) << true;
        QTest::newRow("digits longer than a sheet") << 1 << QList<int>{1} << longText(30000, false) << true;
    }

    void aTypedTextTooLongForItsBoxPrintsWhole()
    {
        QFETCH(int, pageIndex);
        QFETCH(QList<int>, boxes);
        QFETCH(QString, text);
        QFETCH(bool, sheets);
        // Every box of the row gets the same text, so boxes side by side must wrap without
        // touching each other.
        for (int box : boxes)
            win->w("txtAnswer", box).setText(text);
        for (const bool answerRecord : {false, true}) {
            const auto recorded = printed(pageIndex, answerRecord);
            const PrintJob& job = *recorded;
            // Only used to measure, with each printed line's font, whether the line fits its
            // rectangle.
            RecordingPrinter printer(kLetter); // to measure what was printed
            // Every row makes the page take at least two sheets.
            QVERIFY(job.sheets.size() >= 2);
            // The record keeps its footer clear.
            const int bottom = kLetter.printableBottom - (answerRecord ? 360 : 0);
            // A box's lines are told apart by their left edge and width, which are the box's own.
            for (int box : boxes) {
                const Widget& widget = win->w("txtAnswer", box);
                const int left = widget.left() + 1440;
                QString printed;
                std::set<const void*> sheetsOfText;
                for (const auto& sheet : job.sheets) {
                    for (const PrintedItem& line : sheet) {
                        // The other boxes of the same place on their frames are empty.
                        if (line.mark || line.text.isEmpty() || line.rect.left() != left ||
                            line.rect.width() != widget.width())
                            continue;
                        printed += line.text;
                        sheetsOfText.insert(&sheet);
                        printer.setFont(line.font);
                        // Each line fits its rectangle in its own font, so no line is wider than
                        // its box.
                        QVERIFY2(printer.textFits(line.rect, line.text), qPrintable(line.text));
                        // No line reaches the sheet's printable bottom, or the footer in the
                        // record.
                        QVERIFY(line.rect.bottom() < bottom);
                        // No other item on the same sheet overlaps the line: what lay below the
                        // box was moved down.
                        for (const PrintedItem& other : sheet) {
                            QVERIFY2(&other == &line || !other.rect.intersects(line.rect),
                                     qPrintable(QStringLiteral("%1 | %2").arg(line.text, other.text)));
                        }
                    }
                }
                // Nothing of the typed text is lost or repeated across lines and sheets.
                QCOMPARE(withoutSpaces(printed), withoutSpaces(text));
                // The text spreads over more than one sheet exactly in the rows that say so.
                QCOMPARE(sheetsOfText.size() > 1, sheets);
            }
        }
    }

    // The record of the answers: all pages in order, each chosen answer marked before its
    // caption, typed texts as typed, and a footer with the file, the page and the sheet.
    void theRecordMarksAnswersAndNamesEverySheet()
    {
        // The answers from the file, whose record is checked sheet by sheet.
        QVERIFY(win->form.readFromFile(BREVANT_TEST_DATA "/mixed.txt"));
        // All pages in the window's order; the const tree gives the const pointers
        // printAnswerRecord takes.
        const std::vector<const Widget*> pages = std::as_const(win->form).tree().family("fraWizard");
        for (const RecordingSetup& paper : {kLetter, kA4}) {
            RecordingPrinter printer(paper);
            QVERIFY(report().printAnswerRecord(printer, pages, "mixed.txt", nullptr));
            const PrintJob& job = *printer.job();
            // The record has 17 sheets on Letter and on A4 alike.
            QCOMPARE(job.sheets.size(), size_t(17));
            const std::vector<QStringList> texts = textsOf(job);
            for (size_t k = 0; k < texts.size(); ++k) {
                // Each sheet's last two texts are its footer: the file's name, then the page's
                // title with the sheet's number of all.
                QCOMPARE(texts[k].at(texts[k].size() - 2), QString("mixed.txt"));
                QVERIFY2(texts[k].last().endsWith(QString(" - sheet %1 of 17").arg(k + 1)),
                         qPrintable(texts[k].last()));
            }
            // Sheet 7 belongs to the page of that title.
            QCOMPARE(texts[6].last(), QString("Steam System Operating Practices - sheet 7 of 17"));
            // The typed text with its quotes and line break is on sheet 3.
            QVERIFY(texts[2].contains("Paper mill, \"SIC 2621\"\nTwo shifts"));
        }

        // The record of one page only, to count its marks.
        RecordingPrinter printer(kLetter);
        QVERIFY(
            report().printAnswerRecord(printer, std::vector<const Widget*>{&page(2)}, "mixed.txt", nullptr));
        int marks = 0;
        QStringList chosen;
        for (const auto& sheet : printer.job()->sheets) {
            for (size_t i = 0; i < sheet.size(); ++i) {
                if (!sheet[i].mark)
                    continue;
                ++marks;
                // The caption follows its mark, moved right past it.
                const PrintedItem& caption = sheet.at(i + 1);
                QVERIFY(caption.rect.left() > sheet[i].rect.right());
                // Only a selected option or a ticked box counts as chosen; the other marks stand
                // for answers not chosen.
                if (*sheet[i].mark == AnswerMark::SelectedOption ||
                    *sheet[i].mark == AnswerMark::TickedCheckBox)
                    chosen << caption.text;
            }
        }
        // 21 marks on the page, 7 of them chosen, in drawing order.
        QCOMPARE(marks, 21);
        QCOMPARE(chosen, (QStringList{"yes", "less than yearly", "no", "less than yearly",
                                      "Steam Production Rate (to obtain total steam production)",
                                      "Fuel Flow Rate (to obtain total fuel consumption)", "not at all"}));
    }

    // File, Print: the page shown, through the print dialog, kept as a record: the same sheets
    // as the page's PDF record, the answers chosen marked and every sheet named.
    void printSendsTheCurrentPageToThePrinter()
    {
        // Print is enabled before any file is opened.
        QVERIFY(win->w("mnPrint").isEnabled());
        QVERIFY(win->form.readFromFile(BREVANT_TEST_DATA "/mixed.txt"));
        // The page shown becomes the one at index 3, which File, Print must send.
        win->form.mnNav_Click(3);
        // The expected record of the current page, made directly, to compare with what the menu
        // prints.
        RecordingPrinter record(kLetter);
        QVERIFY(win->form.printAnswerRecord(record, ExportScope::CurrentPage, "Unsaved assessment", nullptr));
        // A printer must be queued before each print, as the print dialog's answer.
        win->services.queuePrinter();
        win->w("mnPrint").choose();
        // The menu prints the same texts and the same marks as the record.
        QCOMPARE(textsOf(*win->services.printJobs().front()), textsOf(*record.job()));
        QCOMPARE(marksOf(*win->services.printJobs().front()), marksOf(*record.job()));
        // The page's record does hold a ticked box, so the mark comparison tests something.
        QVERIFY(marksOf(*record.job()).contains(int(AnswerMark::TickedCheckBox)));
        win->services.queuePrinter();
        win->w("mnPrint").choose();
        // Each choice of the menu opens the print dialog once.
        QCOMPARE(win->services.printDialogs(), 2);
        QCOMPARE(win->services.printJobs().size(), size_t(2));
        const PrintJob& job = *win->services.printJobs().back();
        QVERIFY(job.ended);
        QCOMPARE(job.title, QString("Steam System Brevant - Steam System Operating Practices"));
        QCOMPARE(job.sheets.size(), size_t(3));
        // The second sheet begins with that caption, the break that starts it.
        QCOMPARE(job.sheets[1].front().text, QString("System Insulation"));
        // A print that succeeds shows no message.
        QVERIFY(win->services.messages().empty());
    }

    void printFailuresAreReportedAndChangeNothing_data()
    {
        // A row gives what the print dialog answers and the message expected; -1 queues nothing,
        // so the dialog is cancelled, and -2 queues no printer.
        QTest::addColumn<int>("script");
        QTest::addColumn<QString>("message");
        const int cancelled = -1;
        const int noPrinter = -2;
        QTest::newRow("cancelled dialog") << cancelled << "";
        QTest::newRow("no printer") << noPrinter << "The page cannot be printed: no printer is installed.";
        QTest::newRow("job refused at the start")
            << int(RecordingSetup::Failure::AtStart) << "The page cannot be printed: the printer is offline.";
        QTest::newRow("no new sheet") << int(RecordingSetup::Failure::AtNewSheet)
                                      << "The page cannot be printed: the printer is offline.";
        QTest::newRow("job failed at the end")
            << int(RecordingSetup::Failure::AtEnd) << "The page cannot be printed: the printer is offline.";
    }

    void printFailuresAreReportedAndChangeNothing()
    {
        QFETCH(int, script);
        QFETCH(QString, message);
        QVERIFY(win->form.readFromFile(BREVANT_TEST_DATA "/mixed.txt"));
        win->form.mnNav_Click(2);
        // A scrolled page, so a print that reset the scroll or the page would show in the window's
        // state.
        win->w("VScroll1").setScrollValue(700);
        if (script == -2)
            win->services.queueNoPrinter("no printer is installed");
        else if (script >= 0)
            win->services.queuePrinter(RecordingSetup{.failure = RecordingSetup::Failure(script),
                                                      .reason = "the printer is offline"});
        // Everything a user sees, taken before the print to compare after it.
        const QStringList before = windowState(win->form);

        win->form.mnPrint_Click();

        // Cancelled or failed, the print leaves the window as it was.
        QCOMPARE(windowState(win->form), before);
        // A cancelled dialog is not an error and shows no message.
        if (message.isEmpty()) {
            QVERIFY(win->services.messages().empty());
            return;
        }
        // A failure shows one message: the fixed opening, then the printer's reason.
        QCOMPARE(win->services.messages().size(), size_t(1));
        QCOMPARE(win->services.messages().front().text, message);
        QCOMPARE(win->services.messages().front().title, QString("BRVT"));
    }

    void previewShowsTheCurrentPageAsPrinted()
    {
        // The summary page is shown, and the preview must show that page.
        win->form.mnNav_Click(6);
        win->w("mnPrintPreview").choose();
        // One preview, which records one job of the page's 2 sheets.
        QCOMPARE(win->services.previews(), 1);
        QCOMPARE(win->services.printJobs().size(), size_t(1));
        const PrintJob& job = *win->services.printJobs().front();
        QCOMPARE(job.sheets.size(), size_t(2));
        QCOMPARE(job.title, QString("Steam System Brevant - Summary Results"));
        QVERIFY(findText(job, "Summary Results"));
        QVERIFY(win->services.messages().empty());
        // Printing the same page afterwards gives the preview's texts.
        win->services.queuePrinter();
        win->form.mnPrint_Click();
        QCOMPARE(textsOf(*win->services.printJobs().back()), textsOf(job));
    }

    // The preview's print button is File, Print: the print dialog, and without a printer the
    // same message.
    void thePreviewsPrintButtonPrintsAsFilePrintDoes()
    {
        // The preview's print button is pressed, and the print dialog then finds no printer.
        win->form.mnNav_Click(2);
        win->services.queuePreviewPrinted();
        win->services.queueNoPrinter("no printer is installed");
        win->form.mnPrintPreview_Click();
        // The button opens the print dialog as File, Print does.
        QCOMPARE(win->services.printDialogs(), 1);
        QCOMPARE(win->services.messages().size(), size_t(1));
        QCOMPARE(win->services.messages().front().text,
                 QString("The page cannot be printed: no printer is installed."));

        win->services.queuePreviewPrinted();
        win->services.queuePrinter();
        // Jobs so far: the first preview, none for the print without a printer, then this preview
        // and its print, three in all; the print must match this preview's job.
        win->form.mnPrintPreview_Click();
        QCOMPARE(win->services.printDialogs(), 2);
        QCOMPARE(win->services.printJobs().size(), size_t(3));
        QCOMPARE(textsOf(*win->services.printJobs().back()), textsOf(*win->services.printJobs()[1]));
    }

    void exportWritesTheRecordOfTheChosenScope_data()
    {
        // A row gives the export's scope and the sheets its record must have.
        QTest::addColumn<int>("scope");
        QTest::addColumn<int>("sheets");
        QTest::newRow("current page") << int(ExportScope::CurrentPage) << 3;
        // The eight pages' 17 sheets, then the improvement plan's 3.
        QTest::newRow("whole assessment") << int(ExportScope::WholeAssessment) << 17 + 3;
    }

    void exportWritesTheRecordOfTheChosenScope()
    {
        QFETCH(int, scope);
        QFETCH(int, sheets);
        QTemporaryDir dir;
        // The check stops the test if openPlant failed, since its own checks only left its lambda.
        openPlant(dir);
        QVERIFY(!QTest::currentTestFailed());
        win->form.mnNav_Click(3);
        const QString pdf = dir.filePath("record.pdf");
        // The export dialog's answer: the file to write and the scope.
        win->services.queueExportChoice({pdf, ExportScope(scope)});

        win->w("mnExportPdf").choose();

        QVERIFY(win->services.messages().empty());
        // The page's record and the whole one are offered names of their own.
        QCOMPARE(win->services.offeredNames().last(),
                 dir.filePath(scope == int(ExportScope::WholeAssessment)
                                  ? "plant.pdf"
                                  : "plant - Steam System Operating Practices.pdf"));
        const PrintJob& job = *win->services.printJobs().back();
        // The record names the file opened, not the PDF.
        QCOMPARE(job.title, QString("Steam System Brevant - plant.txt"));
        QCOMPARE(int(job.sheets.size()), sheets);
        QCOMPARE(textsOf(job).front().at(textsOf(job).front().size() - 2), QString("plant.txt"));
        // The PDF written holds the job's transcript exactly.
        QCOMPARE(QString::fromUtf8(readBytes(pdf)), job.transcript());
        // The next export offers the folder chosen last.
        QDir(dir.path()).mkdir("records");
        const QString kept = dir.filePath("records/kept.pdf");
        win->services.queueExportChoice({kept, ExportScope(scope)});
        win->w("mnExportPdf").choose();
        win->services.queueExportChoice({pdf, ExportScope::WholeAssessment});
        win->w("mnExportPdf").choose();
        // After the export into the new folder, the whole assessment is offered there under its
        // own name.
        QCOMPARE(win->services.offeredNames().last(), dir.filePath("records/plant.pdf"));
    }

    // A record of answers that the file it names does not hold says so beside the file's name:
    // answers changed since Open (a text too, while it is being typed), or the file changed
    // since. Answers the file holds, also once changed back or saved, name it alone.
    void theRecordSaysWhenTheFileHoldsOtherAnswers_data()
    {
        // A row gives the change made after Open and the footer the record must then show.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("footer");
        QTest::newRow("as opened") << ""
                                   << "plant.txt";
        QTest::newRow("an answer given") << "answer"
                                         << "plant.txt (unsaved changes)";
        QTest::newRow("a text being typed") << "typing"
                                            << "plant.txt (unsaved changes)";
        QTest::newRow("a text emptied") << "emptied"
                                        << "plant.txt (unsaved changes)";
        QTest::newRow("an answer given and taken back") << "back"
                                                        << "plant.txt";
        QTest::newRow("the file changed since") << "file"
                                                << "plant.txt (unsaved changes)";
        QTest::newRow("the file gone") << "gone"
                                       << "plant.txt (unsaved changes)";
        QTest::newRow("an answer given and saved") << "saved"
                                                   << "plant.txt";
    }

    void theRecordSaysWhenTheFileHoldsOtherAnswers()
    {
        QFETCH(QString, change);
        QFETCH(QString, footer);
        QTemporaryDir dir;
        const QString assessment = openPlant(dir);
        QVERIFY(!QTest::currentTestFailed());
        Widget& description = win->w("txtAnswer", 1);
        Widget& option = win->w("opAnswer", 1);
        // Each change flips the option from whatever the file set.
        const bool selected = option.value();
        if (change == "answer" || change == "back" || change == "saved")
            option.setValue(!selected);
        // After the flip, the first option is selected again; the row expects this to restore the
        // answers the file holds.
        if (change == "back")
            win->w("opAnswer", 0).setValue(true);
        // Saved, the file holds the changed answer again.
        if (change == "saved")
            QVERIFY(win->form.doSave());
        // The box keeps the focus, so the text is still being typed when the record is made.
        if (change == "typing") {
            description.setFocus();
            description.setText(description.text() + " and a third shift");
        }
        // Emptied and then left, so the empty text is committed.
        if (change == "emptied") {
            description.setText("");
            description.leave();
        }
        if (change == "file") {
            // A line is appended to the file on disk, so the file no longer holds the answers in
            // the window.
            QFile file(assessment);
            QVERIFY(file.open(QIODevice::Append));
            file.write("BD3_1=1200\r\n");
        }
        if (change == "gone")
            QVERIFY(QFile::remove(assessment));
        // One page's record to a PDF in the same folder.
        win->services.queueExportChoice({dir.filePath("record.pdf"), ExportScope::CurrentPage});

        win->w("mnExportPdf").choose();

        QVERIFY(win->services.messages().empty());
        const PrintJob& job = *win->services.printJobs().back();
        // The title and every sheet's footer carry the same name, with or without the note.
        QCOMPARE(job.title, "Steam System Brevant - " + footer);
        for (const QStringList& sheet : textsOf(job))
            QCOMPARE(sheet.at(sheet.size() - 2), footer);
    }

    void exportFailuresKeepTheOldFile_data()
    {
        // A row says whether the PDF printer fails, a folder to put in the path, and the start of
        // the reason in the message.
        QTest::addColumn<bool>("printerFails");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the PDF cannot be made") << true << ""
                                                << "cannot be made: the printer is out of paper";
        // The folder does not exist, so the file cannot be created; the rest of the reason is not
        // checked.
        QTest::newRow("no such folder") << false << "missing/"
                                        << "cannot be created: ";
    }

    void exportFailuresKeepTheOldFile()
    {
        QFETCH(bool, printerFails);
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath(folder + "record.pdf");
        // A previous record in the place the export may write to.
        QFile old(dir.filePath("record.pdf"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the record of last year");
        old.close();
        // The PDF printer fails when ending the job, after sheets were drawn.
        if (printerFails)
            win->services.queuePdfPrinter(RecordingSetup{.failure = RecordingSetup::Failure::AtEnd});
        win->services.queueExportChoice({pdf, ExportScope::WholeAssessment});
        const QStringList before = windowState(win->form);

        win->form.mnExportPdf_Click();

        QCOMPARE(windowState(win->form), before);
        // The old record keeps its content, and it is the only file in the folder: nothing
        // half-written is left beside it.
        QCOMPARE(readBytes(dir.filePath("record.pdf")), QByteArray("the record of last year"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"record.pdf"});
        QCOMPARE(win->services.messages().size(), size_t(1));
        const QString text = win->services.messages().front().text;
        // The message names the file in the platform's separators, then the reason.
        QVERIFY2(text.startsWith(QString("The file \"%1\" %2").arg(QDir::toNativeSeparators(pdf), reason)),
                 qPrintable(text));
        QCOMPARE(win->services.messages().front().title, QString("BRVT"));
    }

    // Nothing is queued, so the export dialog is cancelled: it opens once, and no job and no
    // message follow.
    void aCancelledExportDoesNothing()
    {
        win->form.mnExportPdf_Click();
        QCOMPARE(win->services.exportDialogs(), 1);
        QVERIFY(win->services.printJobs().empty());
        QVERIFY(win->services.messages().empty());
    }
};

// No application object is created here; the moc file is included because the test class is
// declared in this source file.
QTEST_APPLESS_MAIN(TestReport)
#include "test_report.moc"
