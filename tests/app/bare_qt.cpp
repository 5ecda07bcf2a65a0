#include "WholeScale.h"

#include <QApplication>
#include <QByteArray>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

// A Qt program that shows nothing, for the tests to see what the installed
// Qt decides: it starts Qt as the game does, with the application object of
// Qt's widgets, and prints the platform Qt took and, where it found a
// screen, the screen's logical DPI and scale factor. `--qt-rounds` lets Qt
// scale by the DPI itself, its factor rounded to the nearest whole number;
// `--as-game` makes the game's own scaling first. What Qt says goes to
// stderr as from any program, except that its last word before giving up
// ends the run with status 1, not an abort and a core dump.
namespace {

QtMessageHandler QtHandler = nullptr;

void EndWithoutAbort(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        QtHandler(type, context, text);
        return;
    }
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, text).toLocal8Bit().constData());
    std::_Exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char* argv[])
{
    const QByteArray mode = argc > 1 ? argv[1] : "";
    if (mode == "--qt-rounds") {
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
            Qt::HighDpiScaleFactorRoundingPolicy::Round);
    } else if (mode == "--as-game") {
        KeepScalingWhole(std::nullopt);
    }
    QtHandler = qInstallMessageHandler(EndWithoutAbort);
    int qtArgc = 1;
    const QApplication application(qtArgc, argv);
    std::printf("platform %s\n", QGuiApplication::platformName().toUtf8().constData());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        std::printf("dpi %g\nratio %g\n", screen->logicalDotsPerInch(), screen->devicePixelRatio());
    }
    return EXIT_SUCCESS;
}
