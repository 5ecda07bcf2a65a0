#include "WaylandTitleBars.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-client.h>

namespace {

// A compositor answers within milliseconds even on a busy machine; past
// this, the player would be left looking at nothing.
constexpr std::chrono::milliseconds CompositorPatience{2000};

using TClock = std::chrono::steady_clock;

const wl_registry_listener RegistryListener{
    [](void* offered, wl_registry* /*registry*/, std::uint32_t /*name*/, const char* interface,
       std::uint32_t /*version*/) {
        // The protocol through which a compositor draws its clients' title bars.
        if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) {
            *static_cast<bool*>(offered) = true;
        }
    },
    [](void* /*offered*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}};

// The compositor answers a sync once it has sent every global before it.
const wl_callback_listener DoneListener{
    [](void* done, wl_callback* /*callback*/, std::uint32_t /*data*/) {
        *static_cast<bool*>(done) = true;
    }};

// wl_display_roundtrip would wait for ever on a compositor that never answers.
bool DispatchUntilDone(wl_display* display, const bool& done, TClock::time_point deadline)
{
    while (!done) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now()).count();
        pollfd readable{wl_display_get_fd(display), POLLIN, 0};
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            return false;
        }
        const int ready = left > 0 ? poll(&readable, 1, static_cast<int>(left)) : 0;
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0 || wl_display_dispatch(display) < 0) {
            return false;
        }
    }
    return true;
}

// A socket connected within the patience, or -1 with errno set. A compositor
// whose backlog is full takes no connection until it accepts one, and
// connect() would wait for that for ever but for SO_SNDTIMEO.
int ConnectToCompositor(std::chrono::milliseconds patience)
{
    // The socket as the Wayland library names it: relative names, and
    // wayland-0 for none, are in the runtime folder.
    QByteArray path = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? QByteArray("wayland-0")
                                                                     : qgetenv("WAYLAND_DISPLAY");
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (!path.startsWith('/')) {
        path = runtimeDir.isEmpty() ? QByteArray() : runtimeDir + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    errno = 0;
    if (path.isEmpty() || path.size() >= qsizetype(sizeof(address.sun_path))) {
        return -1;
    }
    std::copy(path.begin(), path.end(), address.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const auto microseconds = std::chrono::microseconds(patience).count();
    const timeval timeout{microseconds / 1000000, microseconds % 1000000};
    if (fd >= 0 &&
        (setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout)) != 0 ||
         connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)) {
        close(fd); // leaves errno as connect() set it
        return -1;
    }
    return fd;
}

} // namespace

TCompositorAnswer AskCompositorAboutTitleBars(std::chrono::milliseconds patience)
{
    const TClock::time_point deadline = TClock::now() + patience;
    const int fd = ConnectToCompositor(patience);
    if (fd < 0) {
        return errno == EAGAIN ? TCompositorAnswer::NoAnswer : TCompositorAnswer::Unreachable;
    }
    // The Wayland library takes the socket over, as from WAYLAND_SOCKET.
    wl_display* display = wl_display_connect_to_fd(fd);
    if (!display) {
        return TCompositorAnswer::Unreachable;
    }
    bool offersDecorations = false;
    bool done = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, &offersDecorations);
    wl_callback* sync = wl_display_sync(display);
    wl_callback_add_listener(sync, &DoneListener, &done);
    const bool answered = DispatchUntilDone(display, done, deadline);
    wl_callback_destroy(sync);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered) {
        return TCompositorAnswer::NoAnswer;
    }
    return offersDecorations ? TCompositorAnswer::DrawsTitleBars
                             : TCompositorAnswer::DrawsNoTitleBars;
}

std::optional<TCompositorAnswer> PreferCompositorTitleBars()
{
    if (!AsksCompositor(CurrentPlatformEnvironment())) {
        return std::nullopt;
    }
    const TCompositorAnswer answer = AskCompositorAboutTitleBars(CompositorPatience);
    if (const std::optional<QByteArray> platform = PlatformAfterAnswer(answer)) {
        qputenv("QT_QPA_PLATFORM", *platform);
    }
    return answer;
}
