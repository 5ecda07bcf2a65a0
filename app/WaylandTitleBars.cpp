#include "WaylandTitleBars.h"

#include <QByteArray>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <wayland-client.h>

namespace {

// A compositor answers within milliseconds even on a busy machine; past
// this, the player would be left looking at nothing.
constexpr std::chrono::milliseconds CompositorPatience{2000};

using TClock = std::chrono::steady_clock;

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

} // namespace

TCompositorAnswer AskCompositorAboutTitleBars(std::chrono::milliseconds patience)
{
    const TClock::time_point deadline = TClock::now() + patience;
    wl_display* display = wl_display_connect(nullptr);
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
