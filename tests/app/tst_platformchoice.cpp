/*
 * Checks three linked decisions on made-up environments, without touching the real one or a
 * compositor. The first table says whether Qt would try Wayland and whether the game should ask
 * the compositor before Qt does. The second turns the compositor's answer into a platform to
 * request, or none. The third takes the environment together with the answer, if there was one,
 * and says whether Qt ends up on X11. Each table's rows run through the slot of the same name
 * without _data.
 */
#include "PlatformChoice.h"

#include <QTest>

// Which platform the game asks Qt for, from the environment and from what
// the Wayland compositor answers.
class TestPlatformChoice : public QObject
{
    Q_OBJECT

private slots:
    void asksOnlyWhereQtWouldTryWayland_data();
    void asksOnlyWhereQtWouldTryWayland();
    void goesToX11_data();
    void goesToX11();
    void knowsWhenQtTakesX11_data();
    void knowsWhenQtTakesX11();
};

// Lets the answer travel through a test table as a QVariant. It has to stand at global scope and
// ahead of the addColumn and QFETCH that use the type.
Q_DECLARE_METATYPE(TCompositorAnswer)

void TestPlatformChoice::asksOnlyWhereQtWouldTryWayland_data()
{
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("waylandSocket");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("x11Display");
    QTest::addColumn<QByteArray>("runtimeDir");
    QTest::addColumn<bool>("triesWayland");
    // Asking is the narrower condition: where this is true, triesWayland is true as well, but the
    // last five rows try Wayland without asking.
    QTest::addColumn<bool>("asks");
    const QByteArray none;
    const QByteArray runtime("/run/user/1000");

    QTest::newRow("a Wayland desktop with XWayland")
        << none << QByteArray("wayland-0") << none << QByteArray("wayland") << QByteArray(":0")
        << runtime << true << true;
    QTest::newRow("WAYLAND_DISPLAY alone") << none << QByteArray("wayland-1") << none << none
                                           << QByteArray(":0") << runtime << true << true;
    // The session type is enough by itself, with WAYLAND_DISPLAY unset.
    QTest::newRow("a Wayland session, default socket")
        << none << none << none << QByteArray("wayland") << QByteArray(":0") << runtime << true
        << true;
    // WAYLAND_DISPLAY outweighs a session type of x11.
    QTest::newRow("an X11 session naming Wayland too")
        << none << QByteArray("wayland-0") << none << QByteArray("x11") << QByteArray(":0")
        << runtime << true << true;
    QTest::newRow("an X11 desktop") << none << none << none << QByteArray("x11") << QByteArray(":0")
                                    << runtime << false << false;
    QTest::newRow("a text session") << none << none << none << QByteArray("tty") << QByteArray(":0")
                                    << runtime << false << false;
    QTest::newRow("nothing said") << none << none << none << none << QByteArray(":0") << runtime
                                  << false << false;
    QTest::newRow("platform named")
        << QByteArray("wayland") << QByteArray("wayland-0") << none << QByteArray("wayland")
        << QByteArray(":0") << runtime << true << false;
    // Even with xcb named, QtTriesWayland is expected to be true: it judges by the Wayland
    // variables and leaves the named platform to AsksCompositor.
    QTest::newRow("xcb named") << QByteArray("xcb") << QByteArray("wayland-0") << none << none
                               << QByteArray(":0") << runtime << true << false;
    // The answer could only send the game to X11, so without an X11 display there is no use in
    // asking.
    QTest::newRow("no X11 to go to") << none << QByteArray("wayland-0") << none
                                     << QByteArray("wayland") << none << runtime << true << false;
    QTest::newRow("no runtime folder") << none << QByteArray("wayland-0") << none << none
                                       << QByteArray(":0") << none << true << false;
    // WAYLAND_SOCKET holds the number of an already open connection. Asking over it would use it
    // up and leave none for Qt.
    QTest::newRow("a socket handed over, used once")
        << none << QByteArray("wayland-0") << QByteArray("5") << none << QByteArray(":0") << runtime
        << true << false;
}

void TestPlatformChoice::asksOnlyWhereQtWouldTryWayland()
{
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, waylandSocket);
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, x11Display);
    QFETCH(QByteArray, runtimeDir);
    QFETCH(bool, triesWayland);
    QFETCH(bool, asks);

    // The fields are filled by position, and x11Display comes second here though it is fifth in
    // the table. They all take a QByteArray, so a swapped pair would still compile.
    const TPlatformEnvironment environment{platform,      x11Display,  waylandDisplay,
                                           waylandSocket, sessionType, runtimeDir};
    QCOMPARE(QtTriesWayland(environment), triesWayland);
    QCOMPARE(AsksCompositor(environment), asks);
}

void TestPlatformChoice::goesToX11_data()
{
    QTest::addColumn<TCompositorAnswer>("answer");
    QTest::addColumn<QByteArray>("platform"); // null: Qt's own choice
    QTest::newRow("draws title bars: Wayland") << TCompositorAnswer::DrawsTitleBars << QByteArray();
    QTest::newRow("draws none: X11") << TCompositorAnswer::DrawsNoTitleBars << QByteArray("xcb");
    QTest::newRow("never answers: X11") << TCompositorAnswer::NoAnswer << QByteArray("xcb");
    QTest::newRow("not there: Qt goes on to X11 itself")
        << TCompositorAnswer::Unreachable << QByteArray();
}

void TestPlatformChoice::goesToX11()
{
    QFETCH(TCompositorAnswer, answer);
    QFETCH(QByteArray, platform);
    // Null and empty differ here: QByteArray() becomes nullopt, while an empty but non-null array
    // would be expected as a platform name.
    const std::optional<QByteArray> expected =
        platform.isNull() ? std::nullopt : std::optional(platform);
    QCOMPARE(PlatformAfterAnswer(answer), expected);
}

void TestPlatformChoice::knowsWhenQtTakesX11_data()
{
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("waylandDisplay");
    // An int rather than the enum, so that -1 can stand beside the real answers.
    QTest::addColumn<int>("answer"); // -1: not asked
    QTest::addColumn<bool>("x11");
    const QByteArray none;
    const int notAsked = -1;
    const auto said = [](TCompositorAnswer answer) { return int(answer); };

    QTest::newRow("xcb") << QByteArray("xcb") << QByteArray("wayland-0") << notAsked << true;
    // Options after the colon must not hide the platform's name.
    QTest::newRow("xcb with options") << QByteArray("xcb:nograb") << none << notAsked << true;
    QTest::newRow("wayland") << QByteArray("wayland") << none << notAsked << false;
    QTest::newRow("offscreen") << QByteArray("offscreen") << none << notAsked << false;
    QTest::newRow("an X11 desktop") << none << none << notAsked << true;
    QTest::newRow("a compositor that draws title bars")
        << none << QByteArray("wayland-0") << said(TCompositorAnswer::DrawsTitleBars) << false;
    // Agrees with goesToX11, where this answer requests no platform because Qt falls back to X11
    // itself.
    QTest::newRow("a compositor not there")
        << none << QByteArray("wayland-0") << said(TCompositorAnswer::Unreachable) << true;
    // With no answer to go by, the Wayland display decides, and X11 is not assumed.
    QTest::newRow("Wayland named, not asked")
        << none << QByteArray("wayland-0") << notAsked << false;
}

void TestPlatformChoice::knowsWhenQtTakesX11()
{
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(int, answer);
    QFETCH(bool, x11);
    // The X11 display and runtime folder are fixed and the socket and session type empty, so a
    // row's result depends on its platform, Wayland display and answer.
    const TPlatformEnvironment environment{platform, ":0", waylandDisplay, {}, {}, "/run/user/1"};
    // Undoes the cast made by said: a negative number means no answer, and any other goes back to
    // its enumerator.
    const std::optional<TCompositorAnswer> given =
        answer < 0 ? std::nullopt : std::optional(TCompositorAnswer(answer));
    QCOMPARE(QtTakesX11(environment, given), x11);
}

// No application object is made, so no platform plugin is loaded and the tests run without a
// display.
QTEST_APPLESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
