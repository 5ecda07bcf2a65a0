#include "DisplayFailure.h"

#include "QuotedArgument.h"

#include <QByteArrayList>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct THeldMessage
{
    QtMsgType type;
    // Qt's logging macros fill these with string literals, which outlive us.
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

QtMessageHandler PreviousHandler = nullptr;
std::vector<THeldMessage> HeldMessages;

void PrintFailureLine()
{
    std::fprintf(stderr, "%s\n", DisplayFailureLine(CurrentPlatformEnvironment()).constData());
}

// A fatal message while Qt holds a platform plugin is that plugin giving up,
// and says why. With none, no plugin could start, and Qt's last word is
// advice about reinstalling, which the game's line replaces.
bool IsPluginReason()
{
    return !QGuiApplication::platformName().isEmpty();
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        PrintFailureLine();
        if (IsPluginReason()) {
            std::fprintf(stderr, "%s\n",
                         qFormatLogMessage(type, context, text).toLocal8Bit().constData());
        }
        std::_Exit(EXIT_FAILURE);
    }
    HeldMessages.push_back(
        {type, context.file, context.line, context.function, context.category, text});
}

// Any program may be started with control characters in its environment;
// printed raw, they would reach the terminal.
QByteArray Quoted(const QByteArray& name)
{
    return QByteArray::fromStdString(QuotedArgument(name.toStdString()));
}

} // namespace

QByteArray DisplayFailureLine(const TPlatformEnvironment& environment)
{
    QByteArray platforms = environment.platform;
    if (platforms.isEmpty()) {
        platforms = QtTriesWayland(environment) ? "wayland;xcb" : "xcb";
    }
    QByteArrayList displays;
    for (const QByteArray& platform : platforms.split(';')) {
        if (platform.startsWith("wayland")) {
            displays.append(Quoted(environment.waylandDisplay.isEmpty()
                                       ? QByteArray("wayland-0")
                                       : environment.waylandDisplay));
        } else if (platform != "xcb") {
            return "nukutama: cannot start on the platform " + Quoted(platforms);
        } else if (!environment.x11Display.isEmpty()) {
            displays.append(Quoted(environment.x11Display));
        }
    }
    if (displays.isEmpty()) {
        return environment.waylandDisplay.isEmpty()
                   ? "nukutama: cannot open display: neither DISPLAY nor WAYLAND_DISPLAY is set"
                   : "nukutama: cannot open display: DISPLAY is not set";
    }
    return "nukutama: cannot open display " + displays.join(" or ");
}

void HoldStartupMessages()
{
    PreviousHandler = qInstallMessageHandler(HoldMessage);
}

bool ReleaseStartupMessages()
{
    qInstallMessageHandler(PreviousHandler);
    const bool started = !QGuiApplication::screens().isEmpty();
    if (!started) {
        PrintFailureLine();
    }
    for (const THeldMessage& message : HeldMessages) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        PreviousHandler(message.type, context, message.text);
    }
    HeldMessages.clear();
    return started;
}
