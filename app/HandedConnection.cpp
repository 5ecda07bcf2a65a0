#include "HandedConnection.h"

#include "QuotedArgument.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

namespace {

// The file WAYLAND_SOCKET names, read as the Wayland library reads it; where
// the library refuses the text, or no such file is open, Qt is told that it
// cannot connect and says so itself.
std::optional<int> HandedFile(const QByteArray& text)
{
    if (text.isEmpty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const long fd = std::strtol(text.constData(), &end, 10);
    if (errno != 0 || *end != '\0' || fd < 0 || fd > INT_MAX) {
        return std::nullopt;
    }
    if (fcntl(static_cast<int>(fd), F_GETFD) == -1) {
        return std::nullopt;
    }
    return static_cast<int>(fd);
}

bool IsLiveSocket(int fd)
{
    struct stat status
    {
    };
    if (fstat(fd, &status) != 0 || !S_ISSOCK(status.st_mode)) {
        return false;
    }
    pollfd connection{fd, POLLIN, 0};
    return poll(&connection, 1, 0) >= 0 && (connection.revents & (POLLHUP | POLLERR)) == 0;
}

// Whether Wayland is the first platform Qt tries.
bool QtTriesWaylandFirst(const TPlatformEnvironment& environment)
{
    if (environment.platform.isEmpty()) {
        return QtTriesWayland(environment);
    }
    return environment.platform.startsWith("wayland");
}

} // namespace

std::optional<QByteArray> DeadHandedConnectionLine(const TPlatformEnvironment& environment)
{
    const std::optional<int> fd = HandedFile(environment.waylandSocket);
    if (!fd || !QtTriesWaylandFirst(environment) || IsLiveSocket(*fd)) {
        return std::nullopt;
    }
    return "nukutama: cannot open display: WAYLAND_SOCKET " +
           QByteArray::fromStdString(QuotedArgument(environment.waylandSocket.toStdString())) +
           " is no open connection";
}
