/*
 * Starts the game as a separate process with chosen arguments and environment, and compares its
 * exit status and both output streams with a table. The setup first reads the expected version
 * from the changelog and picks a display number that has no server, since the table rows are built
 * from both. Status 0 goes with an answer, 2 with a refused argument and 1 with a display or
 * platform that cannot be used.
 */
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Runs the built game as a user would from a shell, with an environment that
// has no display unless a row gives one: an answer that opened a window
// would end with the no-display line instead.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answersWithoutWindow_data();
    void answersWithoutWindow();

private:
    QString Version;
    // Stays empty, so that no Wayland socket can be found in it.
    QTemporaryDir RuntimeDir;
    QString DeadX11;
};

namespace {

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

// Qt Test runs this before any data function, so Version and DeadX11 are set when the rows use
// them. If a check here fails, the other tests do not run.
void TestCommandLine::initTestCase()
{
    QProcess changelog;
    changelog.start(QStringLiteral("dpkg-parsechangelog"),
                    {QStringLiteral("-l"), QStringLiteral(CHANGELOG), QStringLiteral("-S"),
                     QStringLiteral("Version")});
    QVERIFY(changelog.waitForFinished());
    QCOMPARE(changelog.exitCode(), 0);
    // The tool ends its answer with a newline, which must go before the version is put into a
    // pattern.
    Version = QString::fromUtf8(changelog.readAllStandardOutput()).trimmed();
    QVERIFY(!Version.isEmpty());
    QVERIFY(RuntimeDir.isValid());
    DeadX11 = UnusedX11Display();
}

void TestCommandLine::answersWithoutWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output"); // a pattern
    QTest::addColumn<QString>("errors");

    // A usage of several lines, starting with the synopsis and naming both options.
    const QString usage = QStringLiteral(
        R"(^Usage: nukutama \[--help \| --version\]\n(.*\n)*.*--version\s.*\n(.*\n)*$)");
    // Escaping makes each dot in the version match only a dot; unescaped, 1.2 would also accept
    // 1x2.
    const QString version = '^' + QRegularExpression::escape("nukutama " + Version + '\n') + '$';
    const auto refused = [](const QString& argument) {
        return QStringLiteral("nukutama: unknown argument '%1'; try 'nukutama --help'\n")
            .arg(argument);
    };
    // Wayland socket names are looked up in this directory, so the rows that use it cannot reach a
    // compositor of the session running the test.
    const QString wayland = QStringLiteral("XDG_RUNTIME_DIR=") + RuntimeDir.path();
    const QString cannotOpen = QStringLiteral("nukutama: cannot open display %1\n");

    QTest::newRow("--help") << QStringList{"--help"} << QStringList{} << 0 << usage << "";
    QTest::newRow("--version") << QStringList{"--version"} << QStringList{} << 0 << version << "";
    QTest::newRow("the first answer wins")
        << QStringList{"--version", "--help"} << QStringList{} << 0 << version << "";
    QTest::newRow("unknown option")
        << QStringList{"--fullscreen"} << QStringList{} << 2 << "" << refused("--fullscreen");
    QTest::newRow("a file name") << QStringList{"game.sav"} << QStringList{} << 2 << ""
                                 << refused("game.sav");
    QTest::newRow("empty argument") << QStringList{""} << QStringList{} << 2 << "" << refused("");
    QTest::newRow("unknown before --help")
        << QStringList{"-h", "--help"} << QStringList{} << 2 << "" << refused("-h");
    // Qt's own options, which would mirror the menu bar, change the caption
    // or open the window off any screen.
    QTest::newRow("Qt's -reverse")
        << QStringList{"-reverse"} << QStringList{} << 2 << "" << refused("-reverse");
    QTest::newRow("Qt's -qwindowtitle") << QStringList{"-qwindowtitle", "X"} << QStringList{} << 2
                                        << "" << refused("-qwindowtitle");
    // The display is named but dead, so status 2 instead of 1 shows that the argument is refused
    // before any display is tried.
    QTest::newRow("Qt's -platform")
        << QStringList{"-platform", "offscreen"} << QStringList{"DISPLAY=" + DeadX11} << 2 << ""
        << refused("-platform");

    QTest::newRow("no display named")
        << QStringList{} << QStringList{} << 1 << ""
        << "nukutama: cannot open display: neither DISPLAY nor WAYLAND_DISPLAY is set\n";
    QTest::newRow("X11 server not there")
        << QStringList{} << QStringList{"DISPLAY=" + DeadX11} << 1 << "" << cannotOpen.arg(DeadX11);
    // Both names appear in the message in the order Wayland, then X11, for example
    // "nukutama-absent or :200".
    QTest::newRow("Wayland compositor not there, then X11")
        << QStringList{}
        << QStringList{"WAYLAND_DISPLAY=nukutama-absent", "DISPLAY=" + DeadX11, wayland} << 1 << ""
        << cannotOpen.arg("nukutama-absent or " + DeadX11);
    // WAYLAND_DISPLAY is not set, so the message names the default socket wayland-0. DISPLAY is
    // set but must not appear, because the platform was asked for by name.
    QTest::newRow("Wayland asked for, default socket")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland", "DISPLAY=" + DeadX11, wayland}
        << 1 << "" << cannotOpen.arg("wayland-0");
    QTest::newRow("X11 asked for, only Wayland named")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-0", wayland}
        << 1 << ""
        << "nukutama: cannot open display: DISPLAY is not set\n";
    QTest::newRow("a platform that is not there")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=nosuch", "DISPLAY=" + DeadX11} << 1 << ""
        << "nukutama: cannot start on the platform 'nosuch'\n";
}

void TestCommandLine::answersWithoutWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, errors);

    QProcess game;
    // This replaces the whole environment, so the tester's own DISPLAY or Qt settings cannot reach
    // the game.
    game.setEnvironment(environment);
    game.start(QStringLiteral(GAME), arguments);
    // A game that opened its window would wait for the user and run into this limit. QProcess
    // kills a process that is still running when it is destroyed.
    QVERIFY2(game.waitForFinished(10000), "the game was still running after 10 s");
    // Comes before the status check, because an exit code means nothing after a crash.
    QCOMPARE(game.exitStatus(), QProcess::NormalExit); // no abort, no core
    const QString stdoutText = QString::fromUtf8(game.readAllStandardOutput());
    const QString stderrText = QString::fromUtf8(game.readAllStandardError());
    QCOMPARE(stderrText, errors);
    QCOMPARE(game.exitCode(), status);
    // An empty pattern would match any text, so rows that expect no output are compared exactly.
    if (output.isEmpty()) {
        QCOMPARE(stdoutText, QString());
    } else {
        QVERIFY2(QRegularExpression(output).match(stdoutText).hasMatch(), qPrintable(stdoutText));
    }
}

// The test needs no display itself, so it runs with a core application only.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
