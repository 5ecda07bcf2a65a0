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

struct TConversation
{
    bool OffersDecorations = false;
    bool Done = false;
};

void NoteGlobal(void* conversation, wl_registry* /*registry*/, std::uint32_t /*name*/,
                const char* interface, std::uint32_t /*version*/)
{
    // The protocol through which a compositor draws its clients' title bars.
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) {
        static_cast<TConversation*>(conversation)->OffersDecorations = true;
    }
}

void IgnoreGlobalRemoved(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

// The compositor answers a sync once it has sent every global before it.
void NoteDone(void* conversation, wl_callback* /*callback*/, std::uint32_t /*data*/)
{
    static_cast<TConversation*>(conversation)->Done = true;
}

// wl_display_roundtrip would wait for ever on a compositor that never answers.
bool DispatchUntilDone(wl_display* display, const TConversation& conversation,
                       TClock::time_point deadline)
{
    while (!conversation.Done) {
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

// The socket as the Wayland library names it: WAYLAND_DISPLAY, or wayland-0,
// in the runtime folder unless it is a path of its own.
std::optional<sockaddr_un> CompositorAddress()
{
    QByteArray path = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? QByteArray("wayland-0")
                                                                     : qgetenv("WAYLAND_DISPLAY");
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (!path.startsWith('/')) {
        path = runtimeDir.isEmpty() ? QByteArray() : runtimeDir + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= qsizetype(sizeof(address.sun_path))) {
        return std::nullopt;
    }
    std::copy(path.begin(), path.end(), address.sun_path);
    return address;
}

// A socket connected within the patience, or -1 and the answer. A compositor
// whose backlog is full takes no connection until it accepts one, and
// connect() would wait for that for ever but for SO_SNDTIMEO.
int ConnectToCompositor(std::chrono::milliseconds patience, TCompositorAnswer& failure)
{
    errno = 0;
    const std::optional<sockaddr_un> address = CompositorAddress();
    const int fd = address ? socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0) : -1;
    const auto microseconds = std::chrono::microseconds(patience).count();
    const timeval timeout{microseconds / 1000000, microseconds % 1000000};
    if (fd >= 0 && setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout)) == 0 &&
        connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0) {
        return fd;
    }
    failure = errno == EAGAIN ? TCompositorAnswer::NoAnswer : TCompositorAnswer::Unreachable;
    if (fd >= 0) {
        close(fd);
    }
    return -1;
}

} // namespace

TCompositorAnswer AskCompositorAboutTitleBars(std::chrono::milliseconds patience)
{
    const TClock::time_point deadline = TClock::now() + patience;
    TCompositorAnswer failure{};
    const int fd = ConnectToCompositor(patience, failure);
    // The Wayland library takes the socket over, as from WAYLAND_SOCKET.
    wl_display* display = fd < 0 ? nullptr : wl_display_connect_to_fd(fd);
    if (!display) {
        return fd < 0 ? failure : TCompositorAnswer::Unreachable;
    }
    TConversation conversation;
    static const wl_registry_listener registryListener{NoteGlobal, IgnoreGlobalRemoved};
    static const wl_callback_listener doneListener{NoteDone};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &conversation);
    wl_callback* sync = wl_display_sync(display);
    wl_callback_add_listener(sync, &doneListener, &conversation);
    const bool answered = DispatchUntilDone(display, conversation, deadline);
    wl_callback_destroy(sync);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered) {
        return TCompositorAnswer::NoAnswer;
    }
    return conversation.OffersDecorations ? TCompositorAnswer::DrawsTitleBars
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
