// The splash window without a display: what it shows once loaded, and what closes it.
#include "splash/frmSplash.h"

#include <QTest>

using namespace brevant;

namespace {

// Counts the times the window asks to be closed.
struct CloseWatch : WidgetObserver {
    int closes = 0;
    // Property changes are ignored; only close requests count.
    void widgetChanged(Widget&, WidgetProperty) override {}
    void windowCloseRequested() override { ++closes; }
};

// The banner's height in twips: 145 pixels.
constexpr int kBannerHeight = 145 * 15;

} // namespace

// Each test builds its own splash window, so no observer or state is shared between tests.
class TestSplash : public QObject {
    Q_OBJECT

private slots:
    void loadWritesTheVersionAndColoursTheBanner()
    {
        frmSplash splash;
        const WidgetTree& tree = splash.tree();
        QCOMPARE(tree.at("lblVersion").caption(), QString("Version 2.0")); // as designed
        // Before Form_Load the caption holds the design-time text; loading rewrites it with the
        // full version.
        splash.Form_Load();
        QCOMPARE(tree.at("lblVersion").caption(), QString("Version 2.0.0"));
        const Widget& picture = tree.at("Picture1");
        QCOMPARE(picture.backColor(), Rgb(0xCE6500));
        QCOMPARE(picture.picture(), QString(":/images/banner.ppm"));
        QVERIFY(tree.caption().isEmpty());
        QVERIFY(!tree.hasTitleBar());
        QVERIFY(tree.isCentredOnScreen());
        QCOMPARE(tree.clientWidth(), 9480);
        QCOMPARE(tree.clientHeight(), 4200);
    }

    void thePictureCoversTheWindowAndTheLabelsSitBelowTheBanner()
    {
        frmSplash splash;
        const WidgetTree& tree = splash.tree();
        const Widget& picture = tree.at("Picture1");
        // The picture box is the only top-level widget, starting at or above the origin and
        // covering the whole client area.
        QCOMPARE(tree.topLevel().size(), size_t(1));
        QVERIFY(picture.left() <= 0 && picture.top() <= 0);
        QVERIFY(picture.width() >= tree.clientWidth() && picture.height() >= tree.clientHeight());
        QCOMPARE(picture.children().size(), size_t(4));
        // The four children must be labels lying below the banner and inside the client area.
        for (const Widget* label : picture.children()) {
            QCOMPARE(label->kind(), WidgetKind::Label);
            QVERIFY2(label->top() >= kBannerHeight, qPrintable(label->name()));
            QVERIFY2(label->left() >= 0 && label->left() + label->width() <= tree.clientWidth() &&
                         label->top() + label->height() <= tree.clientHeight(),
                     qPrintable(label->name()));
        }
    }

    void closesOnAClickOrACharacter_data()
    {
        QTest::addColumn<QString>("clicked"); // a widget, or empty for a key press
        QTest::addColumn<int>("character");
        QTest::newRow("the picture box") << "Picture1" << 0;
        QTest::newRow("lblProductName") << "lblProductName" << 0;
        QTest::newRow("lblVersion") << "lblVersion" << 0;
        QTest::newRow("lblCompany") << "lblCompany" << 0;
        QTest::newRow("Label1") << "Label1" << 0;
        QTest::newRow("a character") << "" << int('a');
    }

    void closesOnAClickOrACharacter()
    {
        QFETCH(QString, clicked);
        QFETCH(int, character);
        frmSplash splash;
        splash.Form_Load();
        CloseWatch watch;
        // The observer is added after Form_Load, so the count sees only the click or the key
        // press.
        splash.tree().addObserver(&watch);
        if (clicked.isEmpty())
            splash.Form_KeyPress(char16_t(character));
        else
            splash.tree().at(clicked).click();
        // The window must ask to be closed exactly once, not zero times and not twice.
        QCOMPARE(watch.closes, 1);
        splash.tree().removeObserver(&watch);
    }
};

QTEST_APPLESS_MAIN(TestSplash)
#include "test_splash.moc"
