/*
 * Pins down the arithmetic and the decisions behind placing a window, as tables of plain values
 * with no window or screen involved. The steps build on each other: frame margins are checked for
 * plausibility, a screen's rectangle is turned into device pixels, a frame is centred on a screen,
 * and a later look at the window decides whether to centre it again, keep watching or stop. A
 * separate table picks how a fixed size is announced, from the platform, the window manager and
 * its title bar buttons. Each slot ending in _data supplies the rows for the slot of the same
 * name.
 */
#include "WindowPlacement.h"

#include <QTest>

#include <climits>

// Test columns are stored through Qt's meta-type system, which has to know these enums before
// addColumn and QFETCH can carry them.
Q_DECLARE_METATYPE(TLateCentring)
Q_DECLARE_METATYPE(TFixedSizeHints)

// Where the windows stand on the screen, and how they are kept at their size.
class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void centredPosition_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("position");
        // Half the free space goes before the frame: (1024 - 244) / 2 = 390 and (768 - 204) / 2 =
        // 282. In the next row 781 and 563 are odd, and the half pixel is dropped.
        QTest::newRow("even") << QSize(1024, 768) << QSize(244, 204) << QPoint(390, 282);
        QTest::newRow("odd rounds down") << QSize(1024, 768) << QSize(243, 205) << QPoint(390, 281);
        QTest::newRow("exact fit") << QSize(241, 179) << QSize(241, 179) << QPoint(0, 0);
        // A frame that does not fit starts at 0 and not at a negative position, which would put
        // its top left corner off the screen. Each axis is held on its own, as the next row shows.
        QTest::newRow("larger than the screen")
            << QSize(200, 150) << QSize(243, 205) << QPoint(0, 0);
        QTest::newRow("wider only") << QSize(200, 600) << QSize(243, 200) << QPoint(0, 200);
        // The main window at twice and three times its size with openbox's
        // one-pixel border, in the X server's pixels.
        QTest::newRow("twice, border of one")
            << QSize(1280, 1024) << QSize(482 + 2, 356 + 23) << QPoint(398, 322);
        // 1280 - 725 = 555 halves to 277, and 1024 - 557 = 467 to 233.
        QTest::newRow("three times, border of one")
            << QSize(1280, 1024) << QSize(723 + 2, 534 + 23) << QPoint(277, 233);
        // Sums that would overflow an int stay in range.
        QTest::newRow("widest frame on the widest screen")
            << QSize(INT_MAX, INT_MAX) << QSize(INT_MAX, INT_MAX) << QPoint(0, 0);
        // 1280 - INT_MIN is 2147484928, more than an int holds. The expected point is half the
        // screen, so a negative size counts as 0.
        QTest::newRow("frame of the lowest int")
            << QSize(1280, 1024) << QSize(INT_MIN, INT_MIN) << QPoint(640, 512);
    }
    void centredPosition()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, frame);
        QFETCH(QPoint, position);
        QCOMPARE(CentredPosition(screen, frame), position);
    }

    // The margins come in as 64-bit numbers, so values past int can be judged before they are
    // narrowed. One bad side or sum discards all four margins. Unknown is QMargins(), all zeros,
    // and therefore equal to a window without a frame.
    void plausibleFrame_data()
    {
        QTest::addColumn<qint64>("left");
        QTest::addColumn<qint64>("top");
        QTest::addColumn<qint64>("right");
        QTest::addColumn<qint64>("bottom");
        QTest::addColumn<QMargins>("frame");
        const QMargins unknown;
        // On a screen of 1280 x 1024.
        QTest::newRow("xfwm4's") << qint64{5} << qint64{29} << qint64{5} << qint64{5}
                                 << QMargins(5, 29, 5, 5);
        QTest::newRow("none") << qint64{0} << qint64{0} << qint64{0} << qint64{0} << unknown;
        // The limits are inclusive: 640 + 640 = 1280 and 24 + 1000 = 1024 still pass. The next two
        // rows go one past, with 1281 across and 1025 down.
        QTest::newRow("as wide and high as the screen")
            << qint64{640} << qint64{24} << qint64{640} << qint64{1000}
            << QMargins(640, 24, 640, 1000);
        QTest::newRow("a pixel wider than the screen")
            << qint64{640} << qint64{24} << qint64{641} << qint64{0} << unknown;
        QTest::newRow("a pixel higher than the screen")
            << qint64{0} << qint64{1000} << qint64{0} << qint64{25} << unknown;
        QTest::newRow("5000 each")
            << qint64{5000} << qint64{5000} << qint64{5000} << qint64{5000} << unknown;
        QTest::newRow("65535, which a 16-bit coordinate wraps to -1")
            << qint64{65535} << qint64{65535} << qint64{65535} << qint64{65535} << unknown;
        QTest::newRow("2^31, past int")
            << qint64{1} << 2147483648LL << qint64{1} << qint64{1} << unknown;
        QTest::newRow("2^32 - 1, which Qt takes for -1")
            << 4294967295LL << qint64{0} << qint64{0} << qint64{0} << unknown;
        QTest::newRow("negative, as Qt's margins can be")
            << qint64{-1} << qint64{24} << qint64{0} << qint64{0} << unknown;
        QTest::newRow("the lowest int")
            << qint64{0} << qint64{INT_MIN} << qint64{0} << qint64{0} << unknown;
        // Each margin fits an int but their sum does not: wrapped to 32 bits it would be -2 and
        // pass as narrower than the screen, so the sum needs 64 bits.
        QTest::newRow("two largest ints together")
            << qint64{INT_MAX} << qint64{0} << qint64{INT_MAX} << qint64{0} << unknown;
    }
    void plausibleFrame()
    {
        QFETCH(qint64, left);
        QFETCH(qint64, top);
        QFETCH(qint64, right);
        QFETCH(qint64, bottom);
        QFETCH(QMargins, frame);
        QCOMPARE(PlausibleFrame(left, top, right, bottom, QSize(1280, 1024)), frame);
    }
    // A default QSize is -1 by -1. The margins are those of the xfwm4 row, which pass on a known
    // screen.
    void plausibleFrameOnNoScreen()
    {
        // Where the screen's size is not known, no frame is.
        QCOMPARE(PlausibleFrame(5, 29, 5, 5, QSize()), QMargins());
    }

    void deviceScreenRect_data()
    {
        QTest::addColumn<QRect>("logical");
        QTest::addColumn<int>("factor");
        QTest::addColumn<bool>("onlyScreen");
        QTest::addColumn<QRect>("device");
        const QSize root(1280, 1024);
        // 1280 / 3 was rounded up to 427, 1024 / 3 down to 341.
        QTest::newRow("only screen, size rounded")
            << QRect(0, 0, 427, 341) << 3 << true << QRect(QPoint(0, 0), root);
        // Multiplying back would miss the root size in the row above: 427 x 3 = 1281 and 341 x 3 =
        // 1023. An only screen therefore takes the root window's size as it is.
        QTest::newRow("only screen, plain")
            << QRect(0, 0, 1280, 1024) << 1 << true << QRect(QPoint(0, 0), root);
        // Here the size is multiplied, 320 x 2 = 640 and 256 x 2 = 512, but the corner stays at
        // 640: it is already in device pixels.
        QTest::newRow("one of several keeps its corner")
            << QRect(640, 0, 320, 256) << 2 << false << QRect(640, 0, 640, 512);
    }
    void deviceScreenRect()
    {
        QFETCH(QRect, logical);
        QFETCH(int, factor);
        QFETCH(bool, onlyScreen);
        QFETCH(QRect, device);
        QCOMPARE(DeviceScreenRect(logical, factor, QSize(1280, 1024), onlyScreen), device);
    }

    // Taken together, the rows give an order of precedence. A maximised or full-screen window is
    // Done whatever else holds. Without a known frame the answer is Watch. A frame that differs
    // from the one used for centring, or a window not where it was asked to be, means CentreAgain.
    // Only a window that stands right and is active is Done; until it is active, watching goes on.
    void lateCentring_data()
    {
        QTest::addColumn<QMargins>("whenCentred");
        QTest::addColumn<QMargins>("now");
        QTest::addColumn<Qt::WindowStates>("state");
        QTest::addColumn<bool>("standsWhereAsked");
        QTest::addColumn<bool>("active");
        QTest::addColumn<TLateCentring>("decision");
        const QMargins none;
        const QMargins xfwm4(5, 29, 5, 5);
        const QMargins xfwm4Maximised(0, 24, 0, 0);
        const QMargins breeze(0, 41, 0, 0);
        const Qt::WindowStates normal = Qt::WindowNoState;
        const Qt::WindowStates maximised = Qt::WindowMaximized;
        QTest::newRow("frame not told yet")
            << none << none << normal << false << false << TLateCentring::Watch;
        QTest::newRow("first report after the window appeared")
            << none << breeze << normal << false << false << TLateCentring::CentreAgain;
        // Standing where asked is not enough here, because that position was worked out without a
        // frame. With 41 pixels more on top, the centred position lies about 20 pixels higher.
        QTest::newRow("first report where the frameless centring put it")
            << none << breeze << normal << true << true << TLateCentring::CentreAgain;
        QTest::newRow("frame known when centred, there and active")
            << xfwm4 << xfwm4 << normal << true << true << TLateCentring::Done;
        QTest::newRow("there, but the window manager not done placing")
            << breeze << breeze << normal << true << false << TLateCentring::Watch;
        QTest::newRow("a move the window manager lost while placing")
            << breeze << breeze << normal << false << false << TLateCentring::CentreAgain;
        QTest::newRow("moved elsewhere after it was activated")
            << breeze << breeze << normal << false << true << TLateCentring::CentreAgain;
        // The margins changed and the window moved, which in a normal state would mean centring
        // again. The maximised state has to override both, or the window would be pulled out of
        // its place.
        QTest::newRow("maximising drops the border")
            << xfwm4 << xfwm4Maximised << maximised << false << true << TLateCentring::Done;
        QTest::newRow("maximised before the first report")
            << none << breeze << maximised << false << false << TLateCentring::Done;
        QTest::newRow("full screen before the first report")
            << none << breeze << Qt::WindowStates(Qt::WindowFullScreen) << false << false
            << TLateCentring::Done;
        // Unlike maximised and full screen, the minimised state does not end the centring.
        QTest::newRow("taken for minimised before it is mapped")
            << none << breeze << Qt::WindowStates(Qt::WindowMinimized) << false << false
            << TLateCentring::CentreAgain;
    }
    void lateCentring()
    {
        QFETCH(QMargins, whenCentred);
        QFETCH(QMargins, now);
        QFETCH(Qt::WindowStates, state);
        QFETCH(bool, standsWhereAsked);
        QFETCH(bool, active);
        QFETCH(TLateCentring, decision);
        QCOMPARE(LateCentring(whenCentred, now, state, standsWhereAsked, active), decision);
    }

    // The button layout counts only for Mutter under xcb, as GNOME Shell or by its own name. There
    // minimize, maximize and close must all be present, on either side of the colon, to get
    // MinimumIsMaximum. KWin gets it by name, and other window managers under xcb get
    // UnreachableStep.
    void fixedSizeHints_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QByteArray>("windowManager");
        QTest::addColumn<QByteArray>("titleBarLayout");
        QTest::addColumn<TFixedSizeHints>("hints");
        const QByteArray gnome = "appmenu:close";
        const QByteArray ubuntu = ":minimize,maximize,close";
        QTest::newRow("kwin") << "xcb" << QByteArray("KWin") << QByteArray()
                              << TFixedSizeHints::MinimumIsMaximum;
        // Has all three buttons, yet the answer stays UnreachableStep: the layout is not consulted
        // for this window manager.
        QTest::newRow("openbox") << "xcb" << QByteArray("Openbox") << ubuntu
                                 << TFixedSizeHints::UnreachableStep;
        QTest::newRow("xfwm4") << "xcb" << QByteArray("Xfwm4") << QByteArray()
                               << TFixedSizeHints::UnreachableStep;
        QTest::newRow("mutter, GNOME's boxes")
            << "xcb" << QByteArray("GNOME Shell") << gnome << TFixedSizeHints::UnreachableStep;
        QTest::newRow("mutter, two boxes")
            << "xcb" << QByteArray("GNOME Shell") << QByteArray("close,maximize:")
            << TFixedSizeHints::UnreachableStep;
        QTest::newRow("mutter, Ubuntu's boxes")
            << "xcb" << QByteArray("GNOME Shell") << ubuntu << TFixedSizeHints::MinimumIsMaximum;
        QTest::newRow("mutter, the three boxes on both sides")
            << "xcb" << QByteArray("GNOME Shell") << QByteArray("close:minimize,maximize")
            << TFixedSizeHints::MinimumIsMaximum;
        QTest::newRow("mutter on its own, Ubuntu's boxes")
            << "xcb" << QByteArray("Mutter") << ubuntu << TFixedSizeHints::MinimumIsMaximum;
        // An empty layout means not known, and is treated like the full set and not like a title
        // bar without buttons.
        QTest::newRow("mutter, no layout published")
            << "xcb" << QByteArray("GNOME Shell") << QByteArray()
            << TFixedSizeHints::MinimumIsMaximum;
        QTest::newRow("a window manager with no name")
            << "xcb" << QByteArray() << ubuntu << TFixedSizeHints::UnreachableStep;
        // The name must match whole; a prefix test would take this for KWin.
        QTest::newRow("a name only like kwin's")
            << "xcb" << QByteArray("KWin2") << QByteArray() << TFixedSizeHints::UnreachableStep;
        // The same layout gives UnreachableStep for GNOME Shell under xcb, so the platform is
        // decided before the layout.
        QTest::newRow("wayland") << "wayland" << QByteArray() << gnome
                                 << TFixedSizeHints::MinimumIsMaximum;
        QTest::newRow("offscreen")
            << "offscreen" << QByteArray() << QByteArray() << TFixedSizeHints::MinimumIsMaximum;
    }
    void fixedSizeHints()
    {
        QFETCH(QString, platform);
        QFETCH(QByteArray, windowManager);
        QFETCH(QByteArray, titleBarLayout);
        QFETCH(TFixedSizeHints, hints);
        QCOMPARE(FixedSizeHintsFor(platform, windowManager, titleBarLayout), hints);
    }
};

QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
