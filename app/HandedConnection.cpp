/*
 * Finds out whether WAYLAND_SOCKET names a descriptor that is open yet useless as a connection,
 * and words the line for that case alone. The text is parsed first, then the descriptor is probed
 * without reading from it, so a live connection is left as it was.
 */
#include "HandedConnection.h"

#include "QuotedArgument.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

namespace {

// The open file WAYLAND_SOCKET names, read as the Wayland library reads it;
// for anything else Qt says itself that it cannot connect.
std::optional<int> HandedFile(const QByteArray& text)
{
    char* end = nullptr;
    errno = 0;
    const long fd = std::strtol(text.constData(), &end, 10);
    // Empty text would parse as descriptor 0, so it is refused by itself; "7x" fails because
    // parsing stops at the x.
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
    // The order matters: status is filled in only once fstat succeeds.
    return fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode) && poll(&connection, 1, 0) >= 0 &&
           (connection.revents & (POLLHUP | POLLERR)) == 0;
}

} // namespace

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
