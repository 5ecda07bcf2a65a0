/*
 * Reduces a failed start of Qt to one line on stderr that names the displays. HoldStartupMessages
 * installs a handler that queues ordinary messages and ends the process on a fatal one;
 * ReleaseStartupMessages restores the earlier handler and replays the queue through it, so it has
 * to come second. DeadHandedConnectionLine shares none of this state and judges a descriptor by
 * its number.
 */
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
#include <functional>
#include <poll.h>
#include <sys/stat.h>
#include <vector>

namespace {

QtMessageHandler PreviousHandler = nullptr;
std::vector<std::function<void()>> HeldMessages;

// The line naming the displays Qt was to try.
QByteArray DisplayFailureLine(const TPlatformEnvironment& environment)
{
    QByteArray platforms = environment.Platform;
    if (platforms.isEmpty()) {
        // With DISPLAY=:0, a session type of wayland and no WAYLAND_DISPLAY, both platforms are
        // listed and the line ends in 'wayland-0' or ':0'.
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
    // Only xcb entries without DISPLAY leave the list empty, as a wayland entry adds a name even
    // when its variable is unset. WAYLAND_DISPLAY can be set here only where the platform was
    // named outright, as with QT_QPA_PLATFORM=xcb.
    if (displays.isEmpty()) {
        return environment.WaylandDisplay.isEmpty()
                   ? "nukutama: cannot open display: neither DISPLAY nor WAYLAND_DISPLAY is set"
                   : "nukutama: cannot open display: DISPLAY is not set";
    }
    return "nukutama: cannot open display " + displays.join(" or ");
}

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
        // Returning would let Qt abort. Static destructors do not run, and the messages still held
        // are dropped.
        std::_Exit(EXIT_FAILURE);
    }
    // Qt's logging macros fill the context with string literals, which outlive us.
    HeldMessages.emplace_back([type, text, file = context.file, line = context.line,
                               function = context.function, category = context.category] {
        // A message context cannot be copied, so it is built anew at replay from the captured
        // fields.
        PreviousHandler(type, QMessageLogContext(file, line, function, category), text);
    });
}

} // namespace

void HoldStartupMessages()
{
    PreviousHandler = qInstallMessageHandler(HoldMessage);
}

bool ReleaseStartupMessages()
{
    // Restored before the replay, so that a message logged meanwhile is not appended to the vector
    // being walked.
    qInstallMessageHandler(PreviousHandler);
    // A platform may start with no screen at all (linuxfb without a frame buffer).
    const bool started = !QGuiApplication::screens().isEmpty();
    if (!started) {
        PrintFailureLine();
    }
    for (const std::function<void()>& replay : HeldMessages) {
        replay();
    }
    HeldMessages.clear();
    return started;
}

std::optional<QByteArray> DeadHandedConnectionLine(const TPlatformEnvironment& environment)
{
    const QByteArray& handed = environment.WaylandSocket;
    const bool waylandFirst = environment.Platform.isEmpty()
                                  ? QtTriesWayland(environment)
                                  : environment.Platform.startsWith("wayland");
    // The number read as the Wayland library reads it; for anything but an
    // open file Qt says itself that it cannot connect.
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success.
    errno = 0;
    const long fd = std::strtol(handed.constData(), &end, 10);
    struct stat status = {};
    if (!waylandFirst || handed.isEmpty() || errno != 0 || *end != '\0' || fd < 0 || fd > INT_MAX ||
        fstat(static_cast<int>(fd), &status) != 0) {
        return std::nullopt;
    }
    // The zero timeout returns at once for a quiet connection, and poll reports POLLHUP and
    // POLLERR without being asked for them.
    pollfd connection{static_cast<int>(fd), POLLIN, 0};
    if (S_ISSOCK(status.st_mode) && poll(&connection, 1, 0) >= 0 &&
        (connection.revents & (POLLHUP | POLLERR)) == 0) {
        return std::nullopt;
    }
    return "nukutama: cannot open display: WAYLAND_SOCKET " + QuotedArgument(handed) +
           " is no open connection";
}
