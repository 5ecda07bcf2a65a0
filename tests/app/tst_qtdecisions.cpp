/*
 * Checks three predictions made before Qt starts against the installed Qt itself: the platform,
 * the desktop's DPI and the rounded scale factor. initTestCase starts an X server and a Wayland
 * compositor, which the tests then share along with one TX11Desktop connection. Each row sets up
 * an environment, AskQt runs a small Qt program in it and parses what it prints, and the test
 * compares that with the game's functions or with a second run. The rows therefore hold inputs and
 * no expected results. init() clears the desktop's settings before each row, since they live in
 * the server and outlast a test.
 */
#include "PlatformChoice.h"
#include "X11Screen.h"
#include "XSettingsData.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/prctl.h>
#include <xcb/xcb.h>

namespace {

// Larger than any factor the rows ask for times the game's window, so the
// game's own limit, the screen, never decides.
constexpr const char* ScreenSize = "2560x1600x24";
// Qt's DPI where the desktop sets none.
constexpr int QtBaseDpi = 96;
// In milliseconds, and the limit of each single wait: a server's start, a run of the Qt program, a
// server's end.
constexpr int Patience = 30000;

// The X11 desktop's settings for text, made as a desktop makes them: the X
// resources on the root window, and the settings of an XSETTINGS manager,
// this test.
class TX11Desktop
{
public:
    // Fails without throwing: when no connection comes about, the constructor returns early, the
    // atoms keep XCB_ATOM_NONE and IsConnected() says so. The setters use the connection
    // unchecked, so IsConnected() has to be asked before them.
    explicit TX11Desktop(const QByteArray& display)
        : Connection(xcb_connect(display.constData(), nullptr), &xcb_disconnect)
    {
        // xcb_connect returns an object even on failure, so the error has to be asked of it, and
        // the deleter releases it in either case.
        if (xcb_connection_has_error(Connection.get())) {
            return;
        }
        Root = xcb_setup_roots_iterator(xcb_get_setup(Connection.get())).data->root;
        Manager = xcb_generate_id(Connection.get());
        // Never mapped: the window is there to own the selection and to carry the settings
        // property.
        xcb_create_window(Connection.get(), XCB_COPY_FROM_PARENT, Manager, Root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        // The selection's name ends in the number of the screen it speaks for, here 0, the one
        // screen the X server is started with.
        Selection = Atom("_XSETTINGS_S0");
        Settings = Atom("_XSETTINGS_SETTINGS");
    }

    // Settings is the last member the constructor fills, and its value comes from the server's
    // reply, so it shows that the constructor got to its end.
    bool IsConnected() const { return Settings != XCB_ATOM_NONE; }

    // Null for none.
    void SetResources(const QByteArray& resources)
    {
        SetProperty(Root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, resources);
        Sync();
    }
    // Null for no manager.
    void SetXSettings(const QByteArray& settings)
    {
        // The property is written before the selection is claimed, so that a client that finds an
        // owner also finds its settings.
        SetProperty(Manager, Settings, Settings, settings);
        xcb_set_selection_owner(Connection.get(),
                                settings.isNull() ? xcb_window_t(XCB_WINDOW_NONE) : Manager,
                                Selection, XCB_CURRENT_TIME);
        Sync();
    }

private:
    xcb_atom_t Atom(const char* name)
    {
        // The 0 has the server create the atom if it does not exist yet, as on a fresh server. The
        // reply is allocated with malloc and belongs to the caller, hence std::free. No reply
        // gives XCB_ATOM_NONE.
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(
                Connection.get(),
                xcb_intern_atom(Connection.get(), 0, std::uint16_t(std::strlen(name)), name),
                nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    void SetProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                     const QByteArray& value)
    {
        // Null and empty differ: null takes the property away, while an array that is empty but
        // not null leaves a property of length 0.
        if (value.isNull()) {
            xcb_delete_property(Connection.get(), window, property);
        } else {
            // Format 8 makes the length a count of bytes. It comes from size() because XSETTINGS
            // data holds zero bytes, at which a C string would end.
            xcb_change_property(Connection.get(), XCB_PROP_MODE_REPLACE, window, property, type, 8,
                                std::uint32_t(value.size()), value.constData());
        }
    }
    // A round trip: once it is back, the server has done everything asked
    // before it.
    void Sync()
    {
        // Only the wait matters: the reply is freed unread, and std::free takes the null of a
        // broken connection too.
        std::free(xcb_get_input_focus_reply(Connection.get(), xcb_get_input_focus(Connection.get()),
                                            nullptr));
    }

    // Closing it makes the server drop the manager window and with it the selection; resources set
    // on the root window stay.
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> Connection;
    xcb_window_t Root = XCB_WINDOW_NONE;
    xcb_window_t Manager = XCB_WINDOW_NONE;
    xcb_atom_t Selection = XCB_ATOM_NONE;
    xcb_atom_t Settings = XCB_ATOM_NONE;
};

// A server ends with the test, even with a test killed at its time limit.
void EndWithTest(QProcess& process)
{
    // The modifier runs in the child between fork and exec, and the signal asked for there
    // survives the exec. It has to be installed before start().
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// An empty platform or a 0 means that the program did not say. The tests check for that before
// they compare, so that a failure shows the text in said and not a bare mismatch.
struct TQtAnswer
{
    QByteArray platform;
    double dpi = 0;
    double ratio = 0;
    QString said; // stderr, for a failure's message
};

// What the bare Qt program says in the environment given.
TQtAnswer AskQt(const QStringList& environment, const QStringList& arguments = {})
{
    // setEnvironment replaces the environment instead of adding to it, so a variable of the
    // session that would sway Qt, such as QT_SCALE_FACTOR, reaches the program only if a row names
    // it. When the wait runs out, the QProcess destructor kills the program.
    QProcess qt;
    // The session's cache folder spares every start a walk through the fonts.
    qt.setEnvironment(environment + QStringList{QStringLiteral("XDG_CACHE_HOME=") +
                                                qEnvironmentVariable("XDG_CACHE_HOME")});
    qt.start(QStringLiteral(BARE_QT), arguments);
    TQtAnswer answer;
    if (!qt.waitForFinished(Patience)) {
        answer.said = QStringLiteral("still running after %1 ms").arg(Patience);
        return answer;
    }
    answer.said = QString::fromLocal8Bit(qt.readAllStandardError());
    for (const QByteArray& line : qt.readAllStandardOutput().split('\n')) {
        // Only lines of exactly two words count: "ratio 2" sets ratio to 2.0. Others are passed
        // over, among them the empty piece that split leaves after the last newline.
        const QList<QByteArray> words = line.split(' ');
        if (words.size() != 2) {
            continue;
        }
        if (words[0] == "platform") {
            answer.platform = words[1];
        } else if (words[0] == "dpi") {
            answer.dpi = words[1].toDouble();
        } else if (words[0] == "ratio") {
            answer.ratio = words[1].toDouble();
        }
    }
    return answer;
}

// Null for a variable that is not set. contains() is asked first because value() returns an empty
// string for a missing variable as well as for an empty one.
QByteArray Variable(const QProcessEnvironment& environment, const char* name)
{
    const QString key = QString::fromLatin1(name);
    return environment.contains(key) ? environment.value(key).toLocal8Bit() : QByteArray();
}

// Turns the list handed to Qt into the game's view of the same environment, so both decide from
// the same variables. It starts empty, not from this process's environment. Each entry needs a '='
// and is split at the first, so a value may hold more of them. The result is filled by position,
// so the order of the Variable calls matters.
TPlatformEnvironment PlatformEnvironment(const QStringList& variables)
{
    QProcessEnvironment environment;
    for (const QString& variable : variables) {
        const qsizetype equals = variable.indexOf(QLatin1Char('='));
        environment.insert(variable.left(equals), variable.mid(equals + 1));
    }
    return {Variable(environment, "QT_QPA_PLATFORM"),  Variable(environment, "DISPLAY"),
            Variable(environment, "WAYLAND_DISPLAY"),  Variable(environment, "WAYLAND_SOCKET"),
            Variable(environment, "XDG_SESSION_TYPE"), Variable(environment, "XDG_RUNTIME_DIR")};
}

} // namespace

// Before Qt starts, the game foresees what Qt will decide: which platform it
// takes, the DPI it reads from the X11 desktop and the scale factor it makes
// of that DPI. Here the installed Qt decides for real, in a bare Qt program
// started in an X server and a Wayland compositor of the test's own, and the
// game's foresight has to match it.
class TestQtDecisions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void takesThePlatformQtTakes_data();
    void takesThePlatformQtTakes();
    void readsTheDpiQtReads_data();
    void readsTheDpiQtReads();
    void roundsAsQtRounds_data();
    void roundsAsQtRounds();

private:
    QProcess XServer;
    QProcess Compositor;
    // The XDG_RUNTIME_DIR in which the compositor makes its socket, wayland-0.
    QTemporaryDir CompositorRuntime;
    // An XDG_RUNTIME_DIR that stays without a socket, for programs that must find no compositor.
    QTemporaryDir EmptyRuntime;
    // As DISPLAY takes it, a colon and the number: ":99" if the server announces 99.
    QString Display;
    std::unique_ptr<TX11Desktop> Desktop;
};

// The order matters: the X server's announcement gives Display, Desktop connects to that, and only
// then can rows set anything. A failed check returns from here, and Qt Test then runs none of the
// test functions.
void TestQtDecisions::initTestCase()
{
    // The server says which display it took once it takes connections.
    EndWithTest(XServer);
    // With -displayfd 1 the server picks a free display number itself and prints it to standard
    // output, so it does not collide with a display already in use. -noreset keeps it from
    // starting afresh, without the root window's properties, when its last client leaves.
    XServer.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QString::fromLatin1(ScreenSize),
                   QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QByteArray announced;
    // The number may arrive in pieces, so output is gathered until the newline that ends it. The
    // wait also stops when the server has quit, which is why the newline is checked once more
    // below.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     announced += XServer.readAllStandardOutput();
                     return announced.contains('\n') || XServer.state() == QProcess::NotRunning;
                 },
                 Patience),
             "Xvfb did not start");
    QVERIFY2(announced.contains('\n'), XServer.readAllStandardError().constData());
    Display = QLatin1Char(':') + QString::fromLatin1(announced.trimmed());
    Desktop = std::make_unique<TX11Desktop>(Display.toLatin1());
    QVERIFY(Desktop->IsConnected());
    // The game reads the desktop's DPI in this process.
    qputenv("DISPLAY", Display.toLatin1());

    QVERIFY(CompositorRuntime.isValid());
    QVERIFY(EmptyRuntime.isValid());
    EndWithTest(Compositor);
    QProcessEnvironment compositorEnvironment = QProcessEnvironment::systemEnvironment();
    compositorEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), CompositorRuntime.path());
    Compositor.setProcessEnvironment(compositorEnvironment);
    Compositor.setStandardOutputFile(QProcess::nullDevice());
    Compositor.setStandardErrorFile(QProcess::nullDevice());
    const QString log = CompositorRuntime.filePath(QStringLiteral("weston.log"));
    // wayland-0 is the name the rows use and also the one a Wayland client tries when
    // WAYLAND_DISPLAY is not set. --no-config keeps a user's settings out, and an idle time of 0
    // keeps weston from going idle during long runs.
    Compositor.start(QStringLiteral("weston"),
                     {QStringLiteral("--backend=headless-backend.so"),
                      QStringLiteral("--socket=wayland-0"), QStringLiteral("--no-config"),
                      QStringLiteral("--idle-time=0"), QStringLiteral("--log=") + log});
    const QString socket = CompositorRuntime.filePath(QStringLiteral("wayland-0"));
    // The wait ends on either of two events, so only the second look at the socket tells a start
    // from an early exit.
    const bool listening =
        QTest::qWaitFor(
            [&] { return QFileInfo::exists(socket) || Compositor.state() == QProcess::NotRunning; },
            Patience) &&
        QFileInfo::exists(socket);
    // With its output sent to the null device, weston's log file is what a failure can show.
    QFile said(log);
    QVERIFY2(listening,
             said.open(QIODevice::ReadOnly) ? said.readAll().constData() : "weston did not start");
    // A socket file can outlast the process that made it, so its presence alone does not prove a
    // running compositor.
    QVERIFY2(Compositor.state() == QProcess::Running, "weston ended");
}

// The connection is closed while its server still runs; only then are the servers asked to end,
// and waited for.
void TestQtDecisions::cleanupTestCase()
{
    Desktop.reset();
    for (QProcess* server : {&Compositor, &XServer}) {
        server->terminate();
        QVERIFY(server->waitForFinished(Patience));
    }
}

// Runs before each data row. Both arguments are null, which removes the resources and the manager,
// so a row that sets neither sees a bare desktop.
void TestQtDecisions::init()
{
    Desktop->SetResources({});
    Desktop->SetXSettings({});
}

// The X server can be reached in each row, so what varies is what the variables say and whether a
// compositor answers. "Wayland named, not there" is the case where the variable promises a
// compositor and the runtime folder has none.
void TestQtDecisions::takesThePlatformQtTakes_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("compositorThere"); // at wayland-0 in the runtime folder
    const QString named = QStringLiteral("WAYLAND_DISPLAY=wayland-0");
    const QString waylandSession = QStringLiteral("XDG_SESSION_TYPE=wayland");

    QTest::newRow("Wayland named") << QStringList{named} << true;
    QTest::newRow("Wayland named, not there") << QStringList{named} << false;
    QTest::newRow("a Wayland session, default socket") << QStringList{waylandSession} << true;
    QTest::newRow("a Wayland session, no compositor") << QStringList{waylandSession} << false;
    QTest::newRow("an X11 session naming Wayland too")
        << QStringList{QStringLiteral("XDG_SESSION_TYPE=x11"), named} << true;
    QTest::newRow("an X11 session") << QStringList{QStringLiteral("XDG_SESSION_TYPE=x11")} << true;
    QTest::newRow("nothing said") << QStringList{} << true;
    QTest::newRow("WAYLAND_DISPLAY empty")
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=")} << true;
    QTest::newRow("xcb named") << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), named} << true;
    QTest::newRow("wayland named")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland")} << true;
    QTest::newRow("QT_QPA_PLATFORM empty")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM="), named} << true;
}

void TestQtDecisions::takesThePlatformQtTakes()
{
    QFETCH(QStringList, environment);
    QFETCH(bool, compositorThere);
    environment << QStringLiteral("DISPLAY=") + Display
                << QStringLiteral("XDG_RUNTIME_DIR=") +
                       (compositorThere ? CompositorRuntime : EmptyRuntime).path();

    // Whether Qt would draw through Wayland or go on to X11 depends only on
    // whether it reaches the compositor, whatever the game then makes of
    // the compositor's answer.
    const TCompositorAnswer reached =
        compositorThere ? TCompositorAnswer::DrawsTitleBars : TCompositorAnswer::Unreachable;
    // The same list of variables goes to the game's function and to the real Qt, after DISPLAY and
    // the runtime folder were added to it.
    const QByteArray foreseen =
        QtTakesX11(PlatformEnvironment(environment), reached) ? "xcb" : "wayland";
    const TQtAnswer qt = AskQt(environment);
    QVERIFY2(!qt.platform.isEmpty(), qPrintable(qt.said));
    QCOMPARE(qt.platform, foreseen);
}

void TestQtDecisions::readsTheDpiQtReads_data()
{
    QTest::addColumn<QByteArray>("resources"); // null: none
    QTest::addColumn<QByteArray>("xsettings"); // null: no manager
    const QByteArray none;
    // XSETTINGS carries the DPI in 1024ths, so 192 is stored as 196608. The false writes the least
    // significant byte first.
    const auto dpi = [](std::int32_t value) {
        return TXSettings(false).Integer("Xft/DPI", value * 1024).Data();
    };

    QTest::newRow("nothing set") << none << none;
    QTest::newRow("Xft.dpi") << QByteArray("Xft.dpi:\t144\n") << none;
    QTest::newRow("among other resources")
        << QByteArray("Xft.antialias:\t1\nXft.dpi:\t120\nXcursor.size:\t24\n") << none;
    QTest::newRow("the last of two") << QByteArray("Xft.dpi:\t144\nXft.dpi:\t192\n") << none;
    QTest::newRow("a later one with no number")
        << QByteArray("Xft.dpi:\t192\nXft.dpi:\tlarge\n") << none;
    QTest::newRow("a space for the tab") << QByteArray("Xft.dpi: 144\n") << none;
    QTest::newRow("a fraction") << QByteArray("Xft.dpi:\t144.5\n") << none;
    QTest::newRow("XSETTINGS") << none << dpi(192);
    QTest::newRow("XSETTINGS, most significant byte first")
        << none << TXSettings(true).Integer("Xft/DPI", 192 * 1024).Data();
    QTest::newRow("XSETTINGS over the resources") << QByteArray("Xft.dpi:\t144\n") << dpi(192);
    // 120 * 1024 + 1023 is 123903, one 1024th short of 121, so rounding down and rounding to the
    // nearest give different answers.
    QTest::newRow("XSETTINGS in 1024ths, rounded down")
        << none << TXSettings(false).Integer("Xft/DPI", 120 * 1024 + 1023).Data();
    QTest::newRow("XSETTINGS without a DPI")
        << QByteArray("Xft.dpi:\t144\n") << TXSettings(false).Integer("Xft/Antialias", 1).Data();
    // The 144 in the resources shows what a 0 from the manager does: it either hides that value or
    // lets it through.
    QTest::newRow("XSETTINGS with a DPI of 0") << QByteArray("Xft.dpi:\t144\n") << dpi(0);
}

// Both setters wait for the server, so the settings are in place before the game's probe and the
// Qt program read them. The probe runs in this process and finds the server through the DISPLAY
// set in initTestCase.
void TestQtDecisions::readsTheDpiQtReads()
{
    QFETCH(QByteArray, resources);
    QFETCH(QByteArray, xsettings);
    Desktop->SetResources(resources);
    Desktop->SetXSettings(xsettings);

    const std::optional<TX11Screen> screen = ProbeX11Screen();
    QVERIFY(screen);
    // Qt's own scaling off: the screen's DPI is then the desktop's as read.
    const TQtAnswer qt = AskQt({QStringLiteral("DISPLAY=") + Display,
                                QStringLiteral("XDG_RUNTIME_DIR=") + EmptyRuntime.path(),
                                QStringLiteral("QT_ENABLE_HIGHDPI_SCALING=0")});
    QVERIFY2(qt.dpi > 0, qPrintable(qt.said));
    // Compared exactly: the game's DPI is a whole number, so a fraction left in Qt's would fail.
    // Where the probe finds none, Qt has to report 96.
    QCOMPARE(qt.dpi, double(screen->ForcedDpi.value_or(QtBaseDpi)));
}

// The factor is the DPI over 96: 143 gives 1.49 and 144 gives 1.5, on either side of a rounding
// step. 240 gives 2.5, which becomes 3 when halves go up but 2 when they go to the even number.
void TestQtDecisions::roundsAsQtRounds_data()
{
    QTest::addColumn<QByteArray>("dpi"); // Xft.dpi, empty for none
    QTest::addColumn<QStringList>("environment");
    const QStringList nothing;

    QTest::newRow("none") << QByteArray() << nothing;
    QTest::newRow("96") << QByteArray("96") << nothing;
    QTest::newRow("below 96") << QByteArray("40") << nothing;
    QTest::newRow("143, just below 1.5") << QByteArray("143") << nothing;
    QTest::newRow("144, 1.5") << QByteArray("144") << nothing;
    QTest::newRow("191") << QByteArray("191") << nothing;
    QTest::newRow("240, 2.5") << QByteArray("240") << nothing;
    QTest::newRow("288") << QByteArray("288") << nothing;
    // The order of rounding shows here: 144 gives 1.5, and rounding that to 2 before doubling
    // makes 4, while rounding the product would make 3.
    QTest::newRow("QT_SCALE_FACTOR times the DPI's")
        << QByteArray("144") << QStringList{QStringLiteral("QT_SCALE_FACTOR=2")};
    QTest::newRow("QT_SCREEN_SCALE_FACTORS in the DPI's place")
        << QByteArray("288") << QStringList{QStringLiteral("QT_SCREEN_SCALE_FACTORS=2")};
    QTest::newRow("DPI scaling off")
        << QByteArray("288") << QStringList{QStringLiteral("QT_ENABLE_HIGHDPI_SCALING=0")};
    QTest::newRow("DPI scaling off, a factor set")
        << QByteArray("288")
        << QStringList{QStringLiteral("QT_ENABLE_HIGHDPI_SCALING=0"),
                       QStringLiteral("QT_SCALE_FACTOR=3")};
}

// Runs the same program twice on the same desktop and in the same environment, once with
// --qt-rounds and once with --as-game, and expects one ratio from both. The empty runtime folder
// keeps Wayland out of it.
void TestQtDecisions::roundsAsQtRounds()
{
    QFETCH(QByteArray, dpi);
    QFETCH(QStringList, environment);
    if (!dpi.isEmpty()) {
        // The tab matters, as the row with a space in readsTheDpiQtReads_data tests. Without a DPI
        // the resources stay as init() left them, removed.
        Desktop->SetResources("Xft.dpi:\t" + dpi + '\n');
    }
    environment << QStringLiteral("DISPLAY=") + Display
                << QStringLiteral("XDG_RUNTIME_DIR=") + EmptyRuntime.path();

    const TQtAnswer qt = AskQt(environment, {QStringLiteral("--qt-rounds")});
    QVERIFY2(qt.ratio > 0, qPrintable(qt.said));
    const TQtAnswer game = AskQt(environment, {QStringLiteral("--as-game")});
    QVERIFY2(game.ratio > 0, qPrintable(game.said));
    QCOMPARE(game.ratio, qt.ratio);
}

// QProcess and qWaitFor need an application object, but this process must not load a Qt platform
// itself, so the main without a GUI is used.
QTEST_GUILESS_MAIN(TestQtDecisions)
#include "tst_qtdecisions.moc"
