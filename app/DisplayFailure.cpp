#include "DisplayFailure.h"

#include "QuotedArgument.h"

#include <QByteArrayList>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <vector>

namespace {

struct THeldMessage
{
    QtMsgType Type;
    // Qt's logging macros fill these with string literals, which outlive us.
    const char* File;
    int Line;
    const char* Function;
    const char* Category;
    QString Text;
};

QtMessageHandler PreviousHandler = nullptr;
std::vector<THeldMessage> HeldMessages;

void PrintFailureLine()
{
    std::fprintf(stderr, "%s\n", DisplayFailureLine(CurrentPlatformEnvironment()).constData());
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        PrintFailureLine();
        // With no plugin started, Qt's last word is the advice the line replaces.
        if (!QGuiApplication::platformName().isEmpty()) {
            std::fprintf(stderr, "%s\n",
                         qFormatLogMessage(type, context, text).toLocal8Bit().constData());
        }
        std::_Exit(EXIT_FAILURE);
    }
    HeldMessages.push_back(
        {type, context.file, context.line, context.function, context.category, text});
}

// The open file WAYLAND_SOCKET names, read as the Wayland library reads it;
// for anything else Qt says itself that it cannot connect.
std::optional<int> HandedFile(const QByteArray& text)
{
    char* end = nullptr;
    errno = 0;
    const long fd = std::strtol(text.constData(), &end, 10);
    if (text.isEmpty() || errno != 0 || *end != '\0' || fd < 0 || fd > INT_MAX ||
        fcntl(static_cast<int>(fd), F_GETFD) == -1) {
        return std::nullopt;
    }
    return static_cast<int>(fd);
}

bool IsLiveSocket(int fd)
{
    struct stat status = {};
    pollfd connection{fd, POLLIN, 0};
    return fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode) && poll(&connection, 1, 0) >= 0 &&
           (connection.revents & (POLLHUP | POLLERR)) == 0;
}

} // namespace

QByteArray DisplayFailureLine(const TPlatformEnvironment& environment)
{
    QByteArray platforms = environment.Platform;
    if (platforms.isEmpty()) {
        platforms = QtTriesWayland(environment) ? "wayland;xcb" : "xcb";
    }
    QByteArrayList displays;
    for (const QByteArray& platform : platforms.split(';')) {
        if (platform.startsWith("wayland")) {
            displays.append(QuotedArgument(environment.WaylandDisplay.isEmpty()
                                               ? QByteArray("wayland-0")
                                               : environment.WaylandDisplay));
        } else if (platform != "xcb") {
            return "nukutama: cannot start on the platform " + QuotedArgument(platforms);
        } else if (!environment.X11Display.isEmpty()) {
            displays.append(QuotedArgument(environment.X11Display));
        }
    }
    if (displays.isEmpty()) {
        return environment.WaylandDisplay.isEmpty()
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
    // A platform may start with no screen at all (linuxfb without a frame buffer).
    const bool started = !QGuiApplication::screens().isEmpty();
    if (!started) {
        PrintFailureLine();
    }
    for (const THeldMessage& message : HeldMessages) {
        const QMessageLogContext context(message.File, message.Line, message.Function,
                                         message.Category);
        PreviousHandler(message.Type, context, message.Text);
    }
    HeldMessages.clear();
    return started;
}

std::optional<QByteArray> DeadHandedConnectionLine(const TPlatformEnvironment& environment)
{
    const bool waylandFirst = environment.Platform.isEmpty()
                                  ? QtTriesWayland(environment)
                                  : environment.Platform.startsWith("wayland");
    const std::optional<int> fd = HandedFile(environment.WaylandSocket);
    if (!fd || !waylandFirst || IsLiveSocket(*fd)) {
        return std::nullopt;
    }
    return "nukutama: cannot open display: WAYLAND_SOCKET " +
           QuotedArgument(environment.WaylandSocket) + " is no open connection";
}
