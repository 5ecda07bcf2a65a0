#include "WaylandTitleBars.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <variant>
#include <wayland-client.h>

namespace {

// A compositor answers within milliseconds even on a busy machine; past
// this, the player would be left looking at nothing.
constexpr std::chrono::milliseconds CompositorPatience{2000};

using TClock = std::chrono::steady_clock;

// A compositor whose backlog is full takes no connection until it accepts
// one; the kernel cannot say when, so the connection is tried again this
// often until the deadline.
constexpr std::chrono::milliseconds BacklogRetry{20};

struct TConversation
{
    bool offersDecorations = false;
    bool done = false;
};

void NoteGlobal(void* conversation, wl_registry* /*registry*/, std::uint32_t /*name*/,
                const char* interface, std::uint32_t /*version*/)
{
    // The protocol through which a compositor draws its clients' title bars.
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) {
        static_cast<TConversation*>(conversation)->offersDecorations = true;
    }
}

void IgnoreGlobalRemoved(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

// The compositor answers a sync once it has sent every global before it.
void NoteDone(void* conversation, wl_callback* /*callback*/, std::uint32_t /*data*/)
{
    static_cast<TConversation*>(conversation)->done = true;
}

// Reads and dispatches the compositor's events until the conversation is
// done; false when the deadline passes first or the connection breaks.
// wl_display_roundtrip would wait for ever on a compositor that never
// answers.
bool DispatchUntilDone(wl_display* display, const TConversation& conversation,
                       TClock::time_point deadline)
{
    const int fd = wl_display_get_fd(display);
    while (!conversation.done) {
        if (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0) {
                return false;
            }
            continue;
        }
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display);
            return false;
        }
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now()).count();
        pollfd readable{fd, POLLIN, 0};
        const int ready = left > 0 ? poll(&readable, 1, static_cast<int>(left)) : 0;
        if (ready <= 0) {
            wl_display_cancel_read(display);
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            return false;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
            return false;
        }
    }
    return true;
}

// The compositor's socket, named as the Wayland library names it:
// WAYLAND_DISPLAY, or wayland-0, in the runtime folder unless it is a path of
// its own.
std::optional<sockaddr_un> CompositorAddress()
{
    QByteArray path = qgetenv("WAYLAND_DISPLAY");
    if (path.isEmpty()) {
        path = "wayland-0";
    }
    if (!path.startsWith('/')) {
        const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
        if (runtimeDir.isEmpty()) {
            return std::nullopt;
        }
        path = runtimeDir + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof(address.sun_path))) {
        return std::nullopt;
    }
    std::copy(path.begin(), path.end(), address.sun_path);
    return address;
}

// Whether a connection that is under way was taken by the deadline.
bool ConnectedBy(int fd, TClock::time_point deadline)
{
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now()).count();
        pollfd writable{fd, POLLOUT, 0};
        const int ready = left > 0 ? poll(&writable, 1, static_cast<int>(left)) : 0;
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        int error = 0;
        socklen_t size = sizeof(error);
        return ready > 0 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
}

// A socket connected to the compositor, or the answer where none could be
// by the deadline. connect() itself would wait for ever on a compositor that
// has stopped taking connections.
std::variant<int, TCompositorAnswer> ConnectToCompositor(TClock::time_point deadline)
{
    const std::optional<sockaddr_un> address = CompositorAddress();
    if (!address) {
        return TCompositorAnswer::Unreachable;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return TCompositorAnswer::Unreachable;
    }
    for (;;) {
        if (connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0) {
            return fd;
        }
        const int error = errno;
        if (error == EAGAIN && TClock::now() + BacklogRetry < deadline) {
            std::this_thread::sleep_for(BacklogRetry);
            continue;
        }
        if (error == EINPROGRESS && ConnectedBy(fd, deadline)) {
            return fd;
        }
        close(fd);
        return error == EAGAIN || error == EINPROGRESS ? TCompositorAnswer::NoAnswer
                                                       : TCompositorAnswer::Unreachable;
    }
}

} // namespace

TCompositorAnswer AskCompositorAboutTitleBars(std::chrono::milliseconds patience)
{
    const TClock::time_point deadline = TClock::now() + patience;
    const std::variant<int, TCompositorAnswer> connection = ConnectToCompositor(deadline);
    if (const auto* answer = std::get_if<TCompositorAnswer>(&connection)) {
        return *answer;
    }
    // The Wayland library takes the socket over, as from WAYLAND_SOCKET.
    wl_display* display = wl_display_connect_to_fd(std::get<int>(connection));
    if (!display) {
        return TCompositorAnswer::Unreachable;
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
    return conversation.offersDecorations ? TCompositorAnswer::DrawsTitleBars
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
