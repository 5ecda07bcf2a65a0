#include "WaylandTitleBars.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>
#include <wayland-client.h>

namespace {

void NoteGlobal(void* offersDecorations, wl_registry* /*registry*/, std::uint32_t /*name*/,
                const char* interface, std::uint32_t /*version*/)
{
    // The protocol through which a compositor draws its clients' title bars.
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) {
        *static_cast<bool*>(offersDecorations) = true;
    }
}

void IgnoreGlobalRemoved(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

// Whether the compositor Qt would talk to draws title bars for its clients;
// nothing is known where no compositor answers.
bool CompositorOffersTitleBars(wl_display* display)
{
    bool offersDecorations = false;
    static const wl_registry_listener listener{NoteGlobal, IgnoreGlobalRemoved};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &offersDecorations);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    return offersDecorations;
}

} // namespace

void PreferCompositorTitleBars()
{
    // Without a runtime folder no compositor can be reached, and the Wayland
    // library would complain of it; Qt says what is wrong itself.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY") ||
        qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        return;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        return;
    }
    const bool offersTitleBars = CompositorOffersTitleBars(display);
    wl_display_disconnect(display);
    if (!offersTitleBars) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}
