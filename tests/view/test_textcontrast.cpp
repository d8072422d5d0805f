// A designed text colour stays unless it would hardly show on the background it stands on,
// found through the frames around it, on the user's palette.
#include "view/TextContrast.h"
#include "widgets/WidgetTree.h"

#include <QTest>

using namespace brevant;

namespace {

// Brown is the designed text colour under test. Dark grey serves both as a dark palette window and
// as a dark frame back, and cream as a light back of the label's own.
constexpr Rgb kBrown = 0x804000;
constexpr Rgb kDarkGrey = 0x202020;
constexpr Rgb kCream = 0xFFF8E0;

} // namespace

class TestTextContrast : public QObject {
    Q_OBJECT

private slots:
    // contrastRatio gives the same value in either order. It runs from 1, for a colour against
    // itself, to 21 for black against white, and the check allows 1e-9 for floating-point error.
    void contrastRatio_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black, either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("a colour on itself") << QColor(kBrown) << QColor(kBrown) << 1.0;
    }

    void contrastRatio()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY(qAbs(brevant::contrastRatio(a, b) - ratio) < 1e-9);
    }

    // The rows show the lookup order for the background: the label's own back comes first, then
    // its frame's, then the palette's window. kDefaultColor in a back column means no colour is
    // set there. In the shown column, it means the palette's own text colour is used.
    void readableForeColor_data()
    {
        QTest::addColumn<QColor>("window"); // the palette's window colour
        QTest::addColumn<Rgb>("frameBack"); // the back colour of the frame around the label
        QTest::addColumn<Rgb>("labelBack"); // the label's own back colour
        QTest::addColumn<Rgb>("fore");      // the label's designed text colour
        QTest::addColumn<Rgb>("shown");
        // Brown stays on white and on cream, and gives way to kDefaultColor on dark grey. White
        // stays on dark grey, and a fore colour that is already kDefaultColor stays as it is.
        QTest::newRow("brown on a light palette")
            << QColor(Qt::white) << kDefaultColor << kDefaultColor << kBrown << kBrown;
        QTest::newRow("brown on a dark palette gives way")
            << QColor(kDarkGrey) << kDefaultColor << kDefaultColor << kBrown << kDefaultColor;
        QTest::newRow("brown in a dark frame gives way")
            << QColor(Qt::white) << kDarkGrey << kDefaultColor << kBrown << kDefaultColor;
        QTest::newRow("brown on its own light back in a dark frame stays")
            << QColor(kDarkGrey) << kDarkGrey << kCream << kBrown << kBrown;
        QTest::newRow("white in a dark frame on a light palette stays")
            << QColor(Qt::white) << kDarkGrey << kDefaultColor << Rgb(0xFFFFFF) << Rgb(0xFFFFFF);
        QTest::newRow("the palette's own colour stays")
            << QColor(kDarkGrey) << kDefaultColor << kDefaultColor << kDefaultColor << kDefaultColor;
    }

    void readableForeColor()
    {
        QFETCH(QColor, window);
        QFETCH(Rgb, frameBack);
        QFETCH(Rgb, labelBack);
        QFETCH(Rgb, fore);
        QFETCH(Rgb, shown);
        // The frame is made at top level, with index -1 and no parent, and the label inside it.
        // The label's background is therefore looked up through the frame.
        WidgetTree tree;
        Widget& frame = tree.create(WidgetKind::Frame, QStringLiteral("fraTest"), -1, nullptr);
        frame.setColors(kDefaultColor, frameBack);
        Widget& label = tree.create(WidgetKind::Label, QStringLiteral("lblTest"), -1, &frame);
        label.setColors(fore, labelBack);
        // Only the Window role is set, on an otherwise default palette.
        QPalette palette;
        palette.setColor(QPalette::Window, window);
        QCOMPARE(brevant::readableForeColor(label, palette), shown);
    }
};

QTEST_MAIN(TestTextContrast)
#include "test_textcontrast.moc"
