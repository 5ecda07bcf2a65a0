#include "WholeScale.h"
#include "X11Screen.h"

#include <QTest>

// The settings handed to Qt come out whole and fit the screen: the nearest
// whole number, halves up, never below 1, never so large that the window
// cannot fit, whatever else the setting holds.
class TestWholeScale : public QObject
{
    Q_OBJECT

private slots:
    void keepsFactorsWhole_data();
    void keepsFactorsWhole();
    void fitsTheScreen_data();
    void fitsTheScreen();
    void readsXftDpi_data();
    void readsXftDpi();
};

namespace {

// The main window's size at factor 1, and a screen on which up to 5 fit.
constexpr QSize Window{241, 181};
constexpr QSize Screen{1280, 1024};

// A null byte array stands for a variable that is not set.
std::optional<QByteArray> Setting(const QByteArray& value)
{
    return value.isNull() ? std::nullopt : std::optional(value);
}

} // namespace

void TestWholeScale::keepsFactorsWhole_data()
{
    QTest::addColumn<QByteArray>("global");
    QTest::addColumn<QByteArray>("screens");
    QTest::addColumn<QByteArray>("wholeGlobal");
    QTest::addColumn<QByteArray>("wholeScreens");
    const QByteArray unset;

    QTest::newRow("nothing set") << unset << unset << unset << unset;
    QTest::newRow("1") << QByteArray("1") << unset << QByteArray("1") << unset;
    QTest::newRow("1.25 down") << QByteArray("1.25") << unset << QByteArray("1") << unset;
    QTest::newRow("1.5 up") << QByteArray("1.5") << unset << QByteArray("2") << unset;
    QTest::newRow("2.0") << QByteArray("2.0") << unset << QByteArray("2") << unset;
    QTest::newRow("2.5 up") << QByteArray("2.5") << unset << QByteArray("3") << unset;
    QTest::newRow("0.4 not below 1") << QByteArray("0.4") << unset << QByteArray("1") << unset;
    QTest::newRow("negative") << QByteArray("-3") << unset << QByteArray("1") << unset;
    QTest::newRow("no number left to Qt")
        << QByteArray("big") << unset << QByteArray("big") << unset;
    QTest::newRow("empty") << QByteArray("") << QByteArray("") << QByteArray("") << QByteArray("");
    QTest::newRow("inf") << QByteArray("inf") << unset << QByteArray("1") << unset;
    QTest::newRow("-inf") << QByteArray("-inf") << unset << QByteArray("1") << unset;
    QTest::newRow("nan") << QByteArray("nan") << unset << QByteArray("1") << unset;
    QTest::newRow("list") << unset << QByteArray("1.25;1.5;3") << unset << QByteArray("1;2;3");
    QTest::newRow("named screens")
        << unset << QByteArray("eDP-1=1.5;HDMI-1=1.25") << unset << QByteArray("eDP-1=2;HDMI-1=1");
    QTest::newRow("name holding '='")
        << unset << QByteArray("a=b=2.5") << unset << QByteArray("a=b=3");
    QTest::newRow("entry with no number left to Qt")
        << unset << QByteArray("DP-1=big;1.5") << unset << QByteArray("DP-1=big;2");
    QTest::newRow("infinite entry")
        << unset << QByteArray("DP-1=inf;inf") << unset << QByteArray("DP-1=1;1");
}

void TestWholeScale::keepsFactorsWhole()
{
    QFETCH(QByteArray, global);
    QFETCH(QByteArray, screens);
    QFETCH(QByteArray, wholeGlobal);
    QFETCH(QByteArray, wholeScreens);

    const TScaleSettings settings =
        WholeScaleSettings({Setting(global), Setting(screens), true, std::nullopt, Screen}, Window);
    QCOMPARE(settings.globalFactor, Setting(wholeGlobal));
    QCOMPARE(settings.screenFactors, Setting(wholeScreens));
    QVERIFY(settings.dpiScaling);
    QCOMPARE(settings.fontDpi, std::nullopt);
}

void TestWholeScale::fitsTheScreen_data()
{
    QTest::addColumn<QByteArray>("global");
    QTest::addColumn<QByteArray>("screens");
    QTest::addColumn<bool>("dpiScaling");
    QTest::addColumn<int>("xftDpi"); // 0: not set
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QByteArray>("wholeGlobal");
    QTest::addColumn<QByteArray>("wholeScreens");
    QTest::addColumn<bool>("wholeDpiScaling");
    QTest::addColumn<QByteArray>("fontDpi");
    const QByteArray unset;
    const QByteArray baseDpi("96");

    QTest::newRow("5 fits") << QByteArray("5") << unset << true << 0 << Screen << QByteArray("5")
                            << unset << true << unset;
    QTest::newRow("6 does not") << QByteArray("6") << unset << true << 0 << Screen
                                << QByteArray("5") << unset << true << unset;
    QTest::newRow("1000") << QByteArray("1000") << unset << true << 0 << Screen << QByteArray("5")
                          << unset << true << unset;
    QTest::newRow("99999999999") << QByteArray("99999999999") << unset << true << 0 << Screen
                                 << QByteArray("5") << unset << true << unset;
    QTest::newRow("1e308") << QByteArray("1e308") << unset << true << 0 << Screen << QByteArray("5")
                           << unset << true << unset;
    QTest::newRow("the height decides") << QByteArray("9") << unset << true << 0 << QSize(3000, 400)
                                        << QByteArray("2") << unset << true << unset;
    QTest::newRow("a screen smaller than the window: still 1")
        << QByteArray("3") << unset << true << 0 << QSize(200, 150) << QByteArray("1") << unset
        << true << unset;
    QTest::newRow("unknown screen: an 8K one")
        << QByteArray("1000") << unset << true << 0 << QSize() << QByteArray("23") << unset << true
        << unset;
    QTest::newRow("screen entries share what is left")
        << QByteArray("2") << QByteArray("A=1000;3;1") << true << 0 << Screen << QByteArray("2")
        << QByteArray("A=2;2;1") << true << unset;
    QTest::newRow("Xft.dpi 192 is left to Qt")
        << unset << unset << true << 192 << Screen << unset << unset << true << unset;
    QTest::newRow("Xft.dpi 480 fits")
        << unset << unset << true << 480 << Screen << unset << unset << true << unset;
    QTest::newRow("Xft.dpi 100000: the largest that fits instead")
        << unset << unset << true << 100000 << Screen << QByteArray("5") << unset << false
        << baseDpi;
    QTest::newRow("Xft.dpi 288 times 2 is past the screen")
        << QByteArray("2") << unset << true << 288 << Screen << QByteArray("5") << unset << false
        << baseDpi;
    QTest::newRow("Xft.dpi 100000 with screen entries")
        << unset << QByteArray("1.5;B=4") << true << 100000 << Screen << QByteArray("5")
        << QByteArray("1;B=1") << false << baseDpi;
    QTest::newRow("Xft.dpi not used by Qt")
        << unset << unset << false << 100000 << Screen << unset << unset << false << unset;
}

void TestWholeScale::fitsTheScreen()
{
    QFETCH(QByteArray, global);
    QFETCH(QByteArray, screens);
    QFETCH(bool, dpiScaling);
    QFETCH(int, xftDpi);
    QFETCH(QSize, screen);
    QFETCH(QByteArray, wholeGlobal);
    QFETCH(QByteArray, wholeScreens);
    QFETCH(bool, wholeDpiScaling);
    QFETCH(QByteArray, fontDpi);

    const std::optional<int> forcedDpi = xftDpi ? std::optional(xftDpi) : std::nullopt;
    const TScaleSettings settings = WholeScaleSettings(
        {Setting(global), Setting(screens), dpiScaling, forcedDpi, screen}, Window);
    QCOMPARE(settings.globalFactor, Setting(wholeGlobal));
    QCOMPARE(settings.screenFactors, Setting(wholeScreens));
    QCOMPARE(settings.dpiScaling, wholeDpiScaling);
    QCOMPARE(settings.fontDpi, Setting(fontDpi));
}

void TestWholeScale::readsXftDpi_data()
{
    QTest::addColumn<QByteArray>("resources");
    QTest::addColumn<int>("dpi"); // 0: none

    QTest::newRow("none") << QByteArray("Xft.antialias:\t1\n") << 0;
    QTest::newRow("among others") << QByteArray(
                                         "Xft.antialias:\t1\nXft.dpi:\t192\nXcursor.size:\t24\n")
                                  << 192;
    QTest::newRow("last line") << QByteArray("Xft.hinting:\t1\nXft.dpi:\t100000") << 100000;
    QTest::newRow("the last that holds a number")
        << QByteArray("Xft.dpi:\t144\nXft.dpi:\t288\nXft.dpi:\tmany\n") << 288;
    QTest::newRow("not a whole number") << QByteArray("Xft.dpi:\t96.5\n") << 0;
    QTest::newRow("a space, not a tab") << QByteArray("Xft.dpi: 192\n") << 0;
    QTest::newRow("another resource's name") << QByteArray("XXft.dpi:\t192\n") << 0;
}

void TestWholeScale::readsXftDpi()
{
    QFETCH(QByteArray, resources);
    QFETCH(int, dpi);
    QCOMPARE(XftDpi(resources), dpi ? std::optional(dpi) : std::nullopt);
}

QTEST_APPLESS_MAIN(TestWholeScale)
#include "tst_wholescale.moc"
