#include "SilentSocket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Runs the built game as a user would from a shell, with an environment that
// has no display unless a row gives one: an answer that opened a window
// would end with the no-display line instead. Its output goes to a pipe, or
// to the file a row names. Where Qt gives a reason of its own for failing,
// the reason is what the installed Qt says, not words the test expects.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answersWithoutWindow_data();
    void answersWithoutWindow();
    void failsWithQtsOwnReason_data();
    void failsWithQtsOwnReason();

private:
    QString Version;
    QTemporaryDir RuntimeDir;
    QString DeadX11;
    QString KmsConfig;
    std::unique_ptr<TSilentSocket> SilentCompositor;
};

namespace {

QString Exactly(const QString& text)
{
    return QRegularExpression::anchoredPattern(QRegularExpression::escape(text));
}

// The session's cache folder, as a user's shell has it: without one,
// fontconfig says on stderr that it has nowhere to keep its cache.
QStringList WithSessionCache(QStringList environment)
{
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!cache.isEmpty()) {
        environment << QStringLiteral("XDG_CACHE_HOME=") + cache;
    }
    return environment;
}

// What the installed Qt says on stderr when a bare Qt program starts in the
// environment given.
QString BareQtSays(const QStringList& environment)
{
    QProcess qt;
    qt.setEnvironment(WithSessionCache(environment));
    qt.start(QStringLiteral(BARE_QT));
    return qt.waitForFinished(10000) ? QString::fromUtf8(qt.readAllStandardError()) : QString();
}

// An X display number with no server behind it.
QString UnusedX11Display()
{
    // An X server listens on a socket file named after its number, so a number without such a file
    // is free. The search starts at 200 and has no upper end.
    for (int number = 200;; ++number) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
            return QStringLiteral(":%1").arg(number);
        }
    }
}

} // namespace

void TestCommandLine::initTestCase()
{
    QProcess changelog;
    changelog.start(QStringLiteral("dpkg-parsechangelog"),
                    {QStringLiteral("-l"), QStringLiteral(CHANGELOG), QStringLiteral("-S"),
                     QStringLiteral("Version")});
    QVERIFY(changelog.waitForFinished());
    QCOMPARE(changelog.exitCode(), 0);
    Version = QString::fromUtf8(changelog.readAllStandardOutput()).trimmed();
    QVERIFY(!Version.isEmpty());
    QVERIFY(RuntimeDir.isValid());
    DeadX11 = UnusedX11Display();
    SilentCompositor =
        std::make_unique<TSilentSocket>(RuntimeDir.filePath(QStringLiteral("nukutama-silent")));
    QVERIFY(SilentCompositor->IsListening());
    // The KMS device eglfs is to open, one that is not there.
    KmsConfig = RuntimeDir.filePath(QStringLiteral("kms.json"));
    QFile kms(KmsConfig);
    QVERIFY(kms.open(QIODevice::WriteOnly));
    kms.write(R"({"device": "/nonexistent/card0"})");
}

void TestCommandLine::answersWithoutWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("outputFile"); // empty: a pipe
    QTest::addColumn<QString>("output");     // a pattern
    QTest::addColumn<QString>("errors");     // a pattern

    // A usage of several lines, starting with the synopsis and naming both options.
    const QString usage = QStringLiteral(
        R"(^Usage: nukutama \[--help \| --version\]\n(.*\n)*.*--version\s.*\n(.*\n)*$)");
    const QString version = '^' + QRegularExpression::escape("nukutama " + Version + '\n') + '$';
    const auto refusedQuoted = [](const QString& quoted) {
        return Exactly(
            QStringLiteral("nukutama: unknown argument %1; try 'nukutama --help'\n").arg(quoted));
    };
    const auto refused = [&](const QString& argument) {
        return refusedQuoted('\'' + argument + '\'');
    };
    const QString wayland = QStringLiteral("XDG_RUNTIME_DIR=") + RuntimeDir.path();
    const auto cannotOpen = [](const QString& displays) {
        return Exactly(QStringLiteral("nukutama: cannot open display %1\n").arg(displays));
    };
    const auto quoted = [](const QString& name) { return '\'' + name + '\''; };
    const auto exactly = [](const char* text) { return Exactly(QString::fromUtf8(text)); };
    const QString pipe;
    const QString full = QStringLiteral("/dev/full");

    const QStringList none;
    QTest::newRow("--help") << QStringList{"--help"} << none << 0 << pipe << usage << "";
    QTest::newRow("--version") << QStringList{"--version"} << none << 0 << pipe << version << "";
    QTest::newRow("the first answer wins")
        << QStringList{"--version", "--help"} << none << 0 << pipe << version << "";
    // As coreutils programs do, an answer that cannot be written fails.
    QTest::newRow("--help to a full disk")
        << QStringList{"--help"} << none << 1 << full << ""
        << exactly("nukutama: write error: No space left on device\n");
    QTest::newRow("--version to a full disk")
        << QStringList{"--version"} << none << 1 << full << ""
        << exactly("nukutama: write error: No space left on device\n");
    QTest::newRow("unknown option")
        << QStringList{"--fullscreen"} << none << 2 << pipe << "" << refused("--fullscreen");
    QTest::newRow("a file name") << QStringList{"game.sav"} << none << 2 << pipe << ""
                                 << refused("game.sav");
    QTest::newRow("empty argument") << QStringList{""} << none << 2 << pipe << "" << refused("");
    QTest::newRow("unknown before --help")
        << QStringList{"-h", "--help"} << none << 2 << pipe << "" << refused("-h");
    // Echoed raw, it would retitle the terminal.
    QTest::newRow("terminal control characters") << QStringList{"\x1b]0;x\a"} << none << 2 << pipe
                                                 << "" << refusedQuoted(R"('\x1b]0;x\x07')");
    QTest::newRow("a single quote")
        << QStringList{"it's"} << none << 2 << pipe << "" << refusedQuoted(R"('it\'s')");
    // Qt's own options, which would mirror the menu bar, change the caption
    // or open the window off any screen.
    QTest::newRow("Qt's -reverse")
        << QStringList{"-reverse"} << none << 2 << pipe << "" << refused("-reverse");
    QTest::newRow("Qt's -qwindowtitle")
        << QStringList{"-qwindowtitle", "X"} << none << 2 << pipe << "" << refused("-qwindowtitle");
    QTest::newRow("Qt's -platform")
        << QStringList{"-platform", "offscreen"} << QStringList{"DISPLAY=" + DeadX11} << 2 << pipe
        << "" << refused("-platform");

    QTest::newRow("no display named")
        << QStringList{} << none << 1 << pipe << ""
        << exactly("nukutama: cannot open display: neither DISPLAY nor WAYLAND_DISPLAY is set\n");
    QTest::newRow("X11 server not there") << QStringList{} << QStringList{"DISPLAY=" + DeadX11} << 1
                                          << pipe << "" << cannotOpen(quoted(DeadX11));
    // Printed raw, they would retitle the terminal or ring its bell.
    QTest::newRow("X11 display with terminal control characters")
        << QStringList{} << QStringList{"DISPLAY=\x1b]0;x\a"} << 1 << pipe << ""
        << cannotOpen(R"('\x1b]0;x\x07')");
    QTest::newRow("Wayland compositor not there, then X11")
        << QStringList{}
        << QStringList{"WAYLAND_DISPLAY=nukutama-absent", "DISPLAY=" + DeadX11, wayland} << 1
        << pipe << "" << cannotOpen("'nukutama-absent' or " + quoted(DeadX11));
    QTest::newRow("a Wayland session, default socket, then X11")
        << QStringList{} << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=" + DeadX11, wayland}
        << 1 << pipe << "" << cannotOpen("'wayland-0' or " + quoted(DeadX11));
    // Without a deadline on the compositor's answer, the game never ends.
    QTest::newRow("Wayland compositor that never answers: X11")
        << QStringList{}
        << QStringList{"WAYLAND_DISPLAY=nukutama-silent", "DISPLAY=" + DeadX11, wayland} << 1
        << pipe << "" << cannotOpen(quoted(DeadX11));
    QTest::newRow("Wayland asked for, default socket")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland", "DISPLAY=" + DeadX11, wayland}
        << 1 << pipe << "" << cannotOpen("'wayland-0'");
    // Qt's Wayland platform would end the run at once, and silently.
    QTest::newRow("Wayland connection handed over on /dev/null")
        << QStringList{} << QStringList{"WAYLAND_SOCKET=0", "WAYLAND_DISPLAY=wayland-0", wayland}
        << 1 << pipe << ""
        << exactly("nukutama: cannot open display: WAYLAND_SOCKET '0' is no open connection\n");
    QTest::newRow("X11 asked for, only Wayland named")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-0", wayland}
        << 1 << pipe << "" << exactly("nukutama: cannot open display: DISPLAY is not set\n");
    QTest::newRow("a platform that is not there")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=nosuch", "DISPLAY=" + DeadX11} << 1 << pipe
        << "" << exactly("nukutama: cannot start on the platform 'nosuch'\n");
    QTest::newRow("a platform with terminal control characters")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=\x1b]0;x\a", "DISPLAY=" + DeadX11} << 1
        << pipe << "" << exactly("nukutama: cannot start on the platform '\\x1b]0;x\\x07'\n");
}

void TestCommandLine::answersWithoutWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(int, status);
    QFETCH(QString, outputFile);
    QFETCH(QString, output);
    QFETCH(QString, errors);

    QProcess game;
    game.setEnvironment(WithSessionCache(environment));
    // As started from a shell with its input on /dev/null.
    game.setStandardInputFile(QProcess::nullDevice());
    if (!outputFile.isEmpty()) {
        game.setStandardOutputFile(outputFile);
    }
    game.start(QStringLiteral(GAME), arguments);
    QVERIFY2(game.waitForFinished(10000), "the game was still running after 10 s");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit); // no abort, no core
    const QString stdoutText = QString::fromUtf8(game.readAllStandardOutput());
    const QString stderrText = QString::fromUtf8(game.readAllStandardError());
    if (errors.isEmpty()) {
        QCOMPARE(stderrText, QString());
    } else {
        QVERIFY2(QRegularExpression(errors).match(stderrText).hasMatch(), qPrintable(stderrText));
    }
    QCOMPARE(game.exitCode(), status);
    if (output.isEmpty()) {
        QCOMPARE(stdoutText, QString());
    } else {
        QVERIFY2(QRegularExpression(output).match(stdoutText).hasMatch(), qPrintable(stdoutText));
    }
}

void TestCommandLine::failsWithQtsOwnReason_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("line");
    const QString wayland = QStringLiteral("XDG_RUNTIME_DIR=") + RuntimeDir.path();

    QTest::newRow("eglfs without its graphics device")
        << QStringList{"QT_QPA_PLATFORM=eglfs", "QT_QPA_EGLFS_INTEGRATION=eglfs_kms",
                       "QT_QPA_EGLFS_KMS_CONFIG=" + KmsConfig, wayland}
        << "nukutama: cannot start on the platform 'eglfs'\n";
    QTest::newRow("linuxfb without its frame buffer")
        << QStringList{"QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb0", wayland}
        << "nukutama: cannot start on the platform 'linuxfb:fb=/nonexistent/fb0'\n";
}

// Where Qt's platform says why it gave up, that follows the game's line: what
// Qt said while it started, up to its reason, as the same start of a bare Qt
// program ends.
void TestCommandLine::failsWithQtsOwnReason()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, line);
    // What a platform plugin that gave up leaves behind is Qt's, and in the
    // sanitizer build the leak report would follow Qt's words, in the game
    // and the bare program each with its own process number.
    environment << QStringLiteral("ASAN_OPTIONS=detect_leaks=0");

    QProcess game;
    game.setEnvironment(WithSessionCache(environment));
    game.start(QStringLiteral(GAME));
    QVERIFY2(game.waitForFinished(10000), "the game was still running after 10 s");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 1);
    QCOMPARE(game.readAllStandardOutput(), QByteArray());
    const QString errors = QString::fromUtf8(game.readAllStandardError());
    QVERIFY2(errors.startsWith(line), qPrintable(errors));
    const QString reason = errors.mid(line.size());
    const QString qtSays = BareQtSays(environment);
    QVERIFY2(!reason.isEmpty() && qtSays.endsWith(reason),
             qPrintable(errors + QStringLiteral("--- a bare Qt program says:\n") + qtSays));
}

// The test needs no display itself, so it runs with a core application only.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
