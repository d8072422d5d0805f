// The printer on QPainter: portrait sheets measured from the paper's corner in device units, the
// printable bottom at the paper's margins, and a device that cannot be written; and the chart
// that screen and paper draw alike.
#include "print/BarChartPainter.h"
#include "print/FontMapping.h"
#include "print/PainterPrinter.h"
#include "support/InstalledFace.h"

#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace brevant;

class TestPainterPrinter : public QObject {
    Q_OBJECT

private slots:
    void sheetsArePortraitWithTheMarginsAsGiven_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("margin"); // points
        QTest::addColumn<int>("height"); // twips
        QTest::newRow("A4 at the default margins") << int(QPageSize::A4) << 10 << 16838;
        QTest::newRow("Letter at the default margins") << int(QPageSize::Letter) << 10 << 15840;
        QTest::newRow("Letter with inch margins") << int(QPageSize::Letter) << 72 << 15840;
    }

    void sheetsArePortraitWithTheMarginsAsGiven()
    {
        QFETCH(int, paper);
        QFETCH(int, margin);
        QFETCH(int, height);
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        auto writer = std::make_unique<QPdfWriter>(&pdf);
        writer->setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
        writer->setPageOrientation(QPageLayout::Landscape);
        writer->setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
        PainterPrinter printer(std::move(writer));
        // Known before the job starts, so that a report is laid out for the paper first.
        const int sheetHeight = printer.sheetHeight();
        const int printableBottom = printer.printableBottom();
        QVERIFY(printer.startJob());
        QCOMPARE(printer.sheetHeight(), sheetHeight);
        QCOMPARE(printer.printableBottom(), printableBottom);
        QCOMPARE(printer.twipsPerPixelX(), 1.2);
        QCOMPARE(printer.twipsPerPixelY(), 1.2);
        QVERIFY(qAbs(printer.sheetHeight() * 1.2 - height) <= 2);
        QVERIFY(qAbs(printer.printableBottom() * 1.2 - (height - margin * 20)) <= 2);
        QVERIFY(printer.drawText(QRect(1200, 1200, 2000, 300), "Steam Costs", Alignment::Left));
        QVERIFY(printer.endJob());
        QVERIFY(pdf.data().startsWith("%PDF-"));
    }

    // The designed faces are drawn with an installed face of their metrics, never with the
    // bitmap MS Sans Serif that Windows has (which scales badly, and whose Wine edition draws
    // no capital I), and every letter has ink.
    void designedFacesAreDrawnWithTheInstalledFace_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::newRow("a page's title") << "MS Sans Serif" << 13.5 << true;
        QTest::newRow("a question") << "MS Sans Serif" << 8.25 << false;
        QTest::newRow("the splash's name") << "Microsoft Sans Serif" << 16.5 << true;
    }

    void designedFacesAreDrawnWithTheInstalledFace()
    {
        QFETCH(QString, face);
        QFETCH(double, points);
        QFETCH(bool, bold);
        const QFont font = toQFont({face, points, bold, false});
        QVERIFY(!installedFace().isEmpty());
        QCOMPARE(QFontInfo(font).family(), installedFace());
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("I"));
        }
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ink += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        }
        QVERIFY2(ink > 5, qPrintable(QString::number(ink)));
    }

    void aDeviceThatCannotBeWrittenFailsTheStart()
    {
        QTemporaryDir dir;
        PainterPrinter printer(std::make_unique<QPdfWriter>(dir.filePath("missing/record.pdf")));
        QVERIFY(!printer.startJob());
        QCOMPARE(printer.errorString(), QString("the printer could not start the job"));
        QVERIFY(!printer.drawText(QRect(0, 0, 100, 100), "lost", Alignment::Left));
        QVERIFY(!printer.newSheet());
        QVERIFY(!printer.endJob());
    }

    // A typed text wraps at spaces and line breaks, and inside a word only where the word alone
    // is wider than the line; drawText draws each line on one line of that width.
    void aTypedTextWrapsIntoLinesThatFit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("insideWords"); // whether it must break inside a word
        QTest::addColumn<bool>("fitsOneLine");
        QTest::newRow("a short text") << "Paper mill" << false << true;
        QTest::newRow("two paragraphs") << "Paper mill\nTwo shifts" << false << false;
        QTest::newRow("words") << "Integrated pulp and paper mill making coated papers on two machines"
                               << false << false;
        QTest::newRow("a number wider than the line")
            << "1234567890123456789012345678901234567890" << true << false;
        QTest::newRow("a run of digits with no end in sight") << QString(3000, u'7') << true << false;
    }

    void aTypedTextWrapsIntoLinesThatFit()
    {
        QFETCH(QString, text);
        QFETCH(bool, insideWords);
        QFETCH(bool, fitsOneLine);
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        PainterPrinter printer(std::make_unique<QPdfWriter>(&pdf));
        printer.setFont({"MS Sans Serif", 8.25, false, false});
        // A one-line box 1500 twips wide, as Basic Data has them, at 1200 dots per inch.
        const QRect box(0, 0, 1250, 237);
        QCOMPARE(printer.textFits(box, text), fitsOneLine);

        const std::vector<TextLine> lines = printer.wrapLines(box.width(), text);
        QVERIFY(!lines.empty());
        qsizetype next = 0;
        int top = 0;
        bool brokeInsideAWord = false;
        for (const TextLine& line : lines) {
            QCOMPARE(line.start, next);
            if (line.start > 0 && text.at(line.start - 1) != u' ' && text.at(line.start - 1) != u'\n')
                brokeInsideAWord = true;
            QString shown = text.mid(line.start, line.length);
            if (shown.endsWith(u'\n'))
                shown.chop(1);
            QVERIFY(line.bottom > top);
            QVERIFY2(printer.textFits(QRect(0, top, box.width(), line.bottom - top), shown),
                     qPrintable(shown));
            next = line.start + line.length;
            top = line.bottom;
        }
        QCOMPARE(next, text.size());
        QCOMPARE(brokeInsideAWord, insideWords);
    }

    // Each bar's track is as long as its maximum and filled as far as its value, on the one
    // scale of the longest maximum: measured in the pixels painted, not in the layout.
    void aChartsBarsMatchItsFigures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("a dialog's width") << QSize(900, 240);
        QTest::newRow("a narrow one") << QSize(420, 200);
    }

    void aChartsBarsMatchItsFigures()
    {
        QFETCH(QSize, size);
        const BarChart chart{{{"Steam System Profiling", 45, 90},
                              {"Steam System Operating Practices", 140, 140},
                              {"Boiler Plant Operating Practices", 0, 80},
                              {"Steam Distribution, End Use, Recovery Operating Practices", 6, 30}}};
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        {
            QPainter painter(&image);
            paintBarChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), chart, QFont());
        }
        // The run of each colour across the middle of each bar's row.
        const int rowHeight = size.height() / 4;
        std::vector<std::pair<int, int>> runs; // fill, fill and rest of the track
        for (int row = 0; row < 4; ++row) {
            const int y = rowHeight * row + rowHeight / 2;
            int fill = 0;
            int track = 0;
            for (int x = 0; x < size.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                fill += pixel == barFillColor() ? 1 : 0;
                track += pixel == barTrackColor() ? 1 : 0;
            }
            runs.emplace_back(fill, fill + track);
        }
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
        const double span = runs[1].second;
        QVERIFY(span > size.width() / 4.0);
        QCOMPARE(runs[1].first, runs[1].second); // full marks: no track left
        for (size_t i = 0; i < chart.bars.size(); ++i) {
            const BarChart::Bar& bar = chart.bars[i];
            QVERIFY2(qAbs(runs[i].first - span * bar.value / 140) <= 1.5, qPrintable(bar.label));
            QVERIFY2(qAbs(runs[i].second - span * bar.maximum / 140) <= 1.5, qPrintable(bar.label));
        }
    }
};

QTEST_MAIN(TestPainterPrinter)
#include "test_painterprinter.moc"
