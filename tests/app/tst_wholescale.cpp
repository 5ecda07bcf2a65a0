/*
 * Checks how the scale settings are worked out from plain values, with no X server or Qt platform
 * involved. Two tests pass global factors, per-screen lists, DPI and screen sizes to
 * WholeScaleSettings and compare the strings it returns; a third checks that a font DPI already
 * set is left alone. The last two feed XftDpi and XSettingsDpi, the readers of the desktop's two
 * DPI sources, with good and damaged data. In the tables a null byte array or a DPI of 0 stands
 * for "not set", and the test functions turn it into an empty optional.
 */
#include "WholeScale.h"
#include "X11Screen.h"
#include "XSettingsData.h"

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
    void keepsAFontDpiThatIsSet();
    void readsXftDpi_data();
    void readsXftDpi();
    void readsXSettingsDpi_data();
    void readsXSettingsDpi();
};

namespace {

// The main window's size at factor 1, and a screen on which up to 5 fit.
constexpr QSize Window{241, 181};
// 1280 / 241 is 5.3 and 1024 / 181 is 5.7, so 5 is the largest whole factor in both directions.
constexpr QSize Screen{1280, 1024};

// A null byte array stands for a variable that is not set.
std::optional<QByteArray> Setting(const QByteArray& value)
{
    // The optional is what keeps unset and empty apart in the comparisons, because QByteArray's ==
    // holds a null array and an empty one to be equal.
    return value.isNull() ? std::nullopt : std::optional(value);
}

} // namespace

// A global factor comes back in each row, "1" where the input is missing or no usable number. The
// screens' list comes back only where one was given.
void TestWholeScale::keepsFactorsWhole_data()
{
    QTest::addColumn<QByteArray>("global");
    QTest::addColumn<QByteArray>("screens");
    QTest::addColumn<QByteArray>("wholeGlobal");
    QTest::addColumn<QByteArray>("wholeScreens");
    const QByteArray unset;

    QTest::newRow("nothing set") << unset << unset << QByteArray("1") << unset;
    QTest::newRow("1") << QByteArray("1") << unset << QByteArray("1") << unset;
    QTest::newRow("1.25 down") << QByteArray("1.25") << unset << QByteArray("1") << unset;
    QTest::newRow("1.5 up") << QByteArray("1.5") << unset << QByteArray("2") << unset;
    QTest::newRow("2.0") << QByteArray("2.0") << unset << QByteArray("2") << unset;
    QTest::newRow("2.5 up") << QByteArray("2.5") << unset << QByteArray("3") << unset;
    QTest::newRow("0.4 not below 1") << QByteArray("0.4") << unset << QByteArray("1") << unset;
    QTest::newRow("negative") << QByteArray("-3") << unset << QByteArray("1") << unset;
    QTest::newRow("no number, which Qt ignores")
        << QByteArray("big") << unset << QByteArray("1") << unset;
    // An empty list stays an empty list and does not become unset, while an empty global factor
    // turns into 1.
    QTest::newRow("empty") << QByteArray("") << QByteArray("") << QByteArray("1") << QByteArray("");
    QTest::newRow("inf") << QByteArray("inf") << unset << QByteArray("1") << unset;
    QTest::newRow("-inf") << QByteArray("-inf") << unset << QByteArray("1") << unset;
    QTest::newRow("nan") << QByteArray("nan") << unset << QByteArray("1") << unset;
    QTest::newRow("list") << unset << QByteArray("1.25;1.5;3") << QByteArray("1")
                          << QByteArray("1;2;3");
    QTest::newRow("named screens") << unset << QByteArray("eDP-1=1.5;HDMI-1=1.25")
                                   << QByteArray("1") << QByteArray("eDP-1=2;HDMI-1=1");
    // The number follows the last '=', so the name here is a=b and 2.5 becomes 3.
    QTest::newRow("name holding '='")
        << unset << QByteArray("a=b=2.5") << QByteArray("1") << QByteArray("a=b=3");
    // Unlike a global factor, an entry that holds no number is passed on unchanged, and the
    // entries beside it are still rounded.
    QTest::newRow("entry with no number left to Qt")
        << unset << QByteArray("DP-1=big;1.5") << QByteArray("1") << QByteArray("DP-1=big;2");
    QTest::newRow("infinite entry")
        << unset << QByteArray("DP-1=inf;inf") << QByteArray("1") << QByteArray("DP-1=1;1");
}

void TestWholeScale::keepsFactorsWhole()
{
    QFETCH(QByteArray, global);
    QFETCH(QByteArray, screens);
    QFETCH(QByteArray, wholeGlobal);
    QFETCH(QByteArray, wholeScreens);

    // No DPI is forced here, so the factors alone decide. The false says that no font DPI is set
    // yet, which is why 96 is expected back in each row.
    const TScaleSettings settings = WholeScaleSettings(
        {Setting(global), Setting(screens), true, std::nullopt, false, Screen}, Window);
    QCOMPARE(settings.GlobalFactor, wholeGlobal);
    QCOMPARE(settings.ScreenFactors, Setting(wholeScreens));
    QCOMPARE(settings.FontDpi, QByteArray("96"));
}

// The limit is the whole number of times the window fits into the screen, by width or height,
// whichever is less, but at least 1. It holds for the global factor times the screen's own, not
// for each alone.
void TestWholeScale::fitsTheScreen_data()
{
    QTest::addColumn<QByteArray>("global");
    QTest::addColumn<QByteArray>("screens");
    QTest::addColumn<bool>("dpiScaling");
    QTest::addColumn<int>("dpi"); // 0: not set
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QByteArray>("wholeGlobal");
    QTest::addColumn<QByteArray>("wholeScreens");
    const QByteArray unset;

    QTest::newRow("5 fits") << QByteArray("5") << unset << true << 0 << Screen << QByteArray("5")
                            << unset;
    QTest::newRow("6 does not") << QByteArray("6") << unset << true << 0 << Screen
                                << QByteArray("5") << unset;
    QTest::newRow("1000") << QByteArray("1000") << unset << true << 0 << Screen << QByteArray("5")
                          << unset;
    // Too large for a 32-bit int; like 1e308 below, it has to end at the limit and not wrap round
    // to something small or negative.
    QTest::newRow("99999999999") << QByteArray("99999999999") << unset << true << 0 << Screen
                                 << QByteArray("5") << unset;
    QTest::newRow("1e308") << QByteArray("1e308") << unset << true << 0 << Screen << QByteArray("5")
                           << unset;
    // 3000 / 241 would allow 12, but 400 / 181 only 2.
    QTest::newRow("the height decides")
        << QByteArray("9") << unset << true << 0 << QSize(3000, 400) << QByteArray("2") << unset;
    QTest::newRow("a screen smaller than the window: still 1")
        << QByteArray("3") << unset << true << 0 << QSize(200, 150) << QByteArray("1") << unset;
    // An empty size is treated as 7680x4320: the height allows 4320 / 181, which is 23, and the
    // width 31.
    QTest::newRow("unknown screen: an 8K one")
        << QByteArray("1000") << unset << true << 0 << QSize() << QByteArray("23") << unset;
    // The global 2 leaves 5 / 2, so 2, for each entry: 1000 and 3 both drop to 2, and 1 stays.
    QTest::newRow("screen entries share what is left")
        << QByteArray("2") << QByteArray("A=1000;3;1") << true << 0 << Screen << QByteArray("2")
        << QByteArray("A=2;2;1");
    QTest::newRow("DPI 96") << unset << unset << true << 96 << Screen << QByteArray("1") << unset;
    QTest::newRow("DPI 143 down") << unset << unset << true << 143 << Screen << QByteArray("1")
                                  << unset;
    QTest::newRow("DPI 144 up") << unset << unset << true << 144 << Screen << QByteArray("2")
                                << unset;
    QTest::newRow("DPI 192") << unset << unset << true << 192 << Screen << QByteArray("2") << unset;
    QTest::newRow("DPI 480 fits") << unset << unset << true << 480 << Screen << QByteArray("5")
                                  << unset;
    QTest::newRow("DPI 100000") << unset << unset << true << 100000 << Screen << QByteArray("5")
                                << unset;
    QTest::newRow("DPI 48 not below 1")
        << unset << unset << true << 48 << Screen << QByteArray("1") << unset;
    // 144 / 96 is 1.5, which rounds to 2 before it is multiplied by 2, giving 4. Rounding the
    // product would give 3.
    QTest::newRow("DPI times the factor")
        << QByteArray("2") << unset << true << 144 << Screen << QByteArray("4") << unset;
    // 288 / 96 is 3, and twice that is 6, one more than fits.
    QTest::newRow("DPI 288 times 2 is past the screen")
        << QByteArray("2") << unset << true << 288 << Screen << QByteArray("5") << unset;
    QTest::newRow("DPI not to count")
        << QByteArray("2") << unset << false << 100000 << Screen << QByteArray("2") << unset;
    // With a list given, the DPI no longer feeds the global factor. That stays at 1, so each entry
    // may go up to the full 5.
    QTest::newRow("screen entries in the DPI's place")
        << unset << QByteArray("3;B=1000") << true << 100000 << Screen << QByteArray("1")
        << QByteArray("3;B=5");
}

void TestWholeScale::fitsTheScreen()
{
    QFETCH(QByteArray, global);
    QFETCH(QByteArray, screens);
    QFETCH(bool, dpiScaling);
    QFETCH(int, dpi);
    QFETCH(QSize, screen);
    QFETCH(QByteArray, wholeGlobal);
    QFETCH(QByteArray, wholeScreens);

    const std::optional<int> forcedDpi = dpi ? std::optional(dpi) : std::nullopt;
    const TScaleSettings settings = WholeScaleSettings(
        {Setting(global), Setting(screens), dpiScaling, forcedDpi, false, screen}, Window);
    QCOMPARE(settings.GlobalFactor, wholeGlobal);
    QCOMPARE(settings.ScreenFactors, Setting(wholeScreens));
}

// The true marks a font DPI as already set. The forced 192 still gives the factor 2, but no
// FontDpi comes back that could replace the one set.
void TestWholeScale::keepsAFontDpiThatIsSet()
{
    const TScaleSettings settings =
        WholeScaleSettings({std::nullopt, std::nullopt, true, 192, true, Screen}, Window);
    QCOMPARE(settings.GlobalFactor, QByteArray("2"));
    QCOMPARE(settings.FontDpi, std::nullopt);
}

// A line counts only if it begins with the exact name, a colon and a tab. Of several, the last one
// holding a number wins: 144, 288 and "many" give 288.
void TestWholeScale::readsXftDpi_data()
{
    QTest::addColumn<QByteArray>("resources");
    QTest::addColumn<int>("dpi"); // 0: none

    QTest::newRow("none") << QByteArray("Xft.antialias:\t1\n") << 0;
    QTest::newRow("among others") << QByteArray(
                                         "Xft.antialias:\t1\nXft.dpi:\t192\nXcursor.size:\t24\n")
                                  << 192;
    // No newline ends this text, and the value still has to be read whole.
    QTest::newRow("last line") << QByteArray("Xft.hinting:\t1\nXft.dpi:\t100000") << 100000;
    QTest::newRow("the last that holds a number")
        << QByteArray("Xft.dpi:\t144\nXft.dpi:\t288\nXft.dpi:\tmany\n") << 288;
    QTest::newRow("a fraction, rounded") << QByteArray("Xft.dpi:\t143.5\n") << 144;
    // A number no int can hold counts as none; it is not cut down to the largest int.
    QTest::newRow("past the range of int") << QByteArray("Xft.dpi:\t1e300\n") << 0;
    QTest::newRow("a space, not a tab") << QByteArray("Xft.dpi: 192\n") << 0;
    QTest::newRow("another resource's name") << QByteArray("XXft.dpi:\t192\n") << 0;
}

void TestWholeScale::readsXftDpi()
{
    QFETCH(QByteArray, resources);
    QFETCH(int, dpi);
    QCOMPARE(XftDpi(resources), dpi ? std::optional(dpi) : std::nullopt);
}

// The reader has to step over settings of other types and lengths to reach Xft/DPI, and to match
// both its whole name and its integer type. Data that ends too early gives none.
void TestWholeScale::readsXSettingsDpi_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("dpi"); // 0: none

    QTest::newRow("alone") << TXSettings(false).Integer("Xft/DPI", 192 * 1024).Data() << 192;
    QTest::newRow("most significant byte first")
        << TXSettings(true).Integer("Xft/DPI", 192 * 1024).Data() << 192;
    // 98304 is 96 * 1024, and the 1023 added is one short of the next whole DPI, so 96 remains.
    QTest::newRow("1024ths rounded down")
        << TXSettings(false).Integer("Xft/DPI", 98304 + 1023).Data() << 96;
    // 102400000 / 1024 is 100000. Large values are read as they are; limiting them to the screen
    // is left to WholeScaleSettings.
    QTest::newRow("after settings of every type") << TXSettings(true)
                                                         .String("Net/ThemeName", "Adwaita")
                                                         .Colour("Gtk/Color")
                                                         .Integer("Xft/Hinting", 1)
                                                         .Integer("Xft/DPI", 102400000)
                                                         .Data()
                                                  << 100000;
    QTest::newRow("none") << TXSettings(false).Integer("Xft/Antialias", 1).Data() << 0;
    QTest::newRow("a string of that name")
        << TXSettings(false).String("Xft/DPI", "192").Data() << 0;
    QTest::newRow("a longer name") << TXSettings(false).Integer("Xft/DPIx", 192 * 1024).Data() << 0;
    QTest::newRow("no manager") << QByteArray() << 0;
    // The DPI is the last thing in the data, so without the final two bytes its value is
    // incomplete.
    QTest::newRow("cut short") << TXSettings(false).Integer("Xft/DPI", 192 * 1024).Data().chopped(2)
                               << 0;
    QTest::newRow("a string longer than what follows")
        << TXSettings(false)
               .String("Net/ThemeName", "A")
               .Integer("Xft/DPI", 192 * 1024)
               .Data()
               .replace(QByteArray("\x01\0\0\0A"), QByteArray("\xff\xff\xff\x7f"
                                                              "A"))
        << 0;
}

void TestWholeScale::readsXSettingsDpi()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, dpi);
    QCOMPARE(XSettingsDpi(settings), dpi ? std::optional(dpi) : std::nullopt);
}

// Only plain functions on values are called, so no application object or event loop is needed.
QTEST_APPLESS_MAIN(TestWholeScale)
#include "tst_wholescale.moc"
