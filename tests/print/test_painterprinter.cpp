// The printer on QPainter: portrait sheets measured from the paper's corner in device units, the
// printable bottom at the paper's margins, and a device that cannot be written.
#include "print/PainterPrinter.h"

#include <QBuffer>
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
        QVERIFY(printer.startJob());
        QCOMPARE(printer.twipsPerPixelX(), 1.2);
        QCOMPARE(printer.twipsPerPixelY(), 1.2);
        QVERIFY(qAbs(printer.sheetHeight() * 1.2 - height) <= 2);
        QVERIFY(qAbs(printer.printableBottom() * 1.2 - (height - margin * 20)) <= 2);
        QVERIFY(printer.drawText(QRect(1200, 1200, 2000, 300), "Steam Costs", Alignment::Left));
        QVERIFY(printer.endJob());
        QVERIFY(pdf.data().startsWith("%PDF-"));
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
};

QTEST_MAIN(TestPainterPrinter)
#include "test_painterprinter.moc"
