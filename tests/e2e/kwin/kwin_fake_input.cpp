// Sends input to a KWin Wayland session as a device of its own would, for the
// end-to-end tests: KWin takes each step before it answers the round trip,
// where input through the X display it draws on would reach it whenever the
// X server passes it on. The device lasts as long as this program, and
// KWin's seat offers a pointer and keyboard only while some device is there,
// so it is started before the game and ended after it. Steps, one a line on
// standard input:
//   move X Y   the pointer to a point of the workspace
//   click      the left button, pressed and released
//   key CODE   a key by its evdev code, pressed and released
// Each step is answered with "done" once KWin has taken it; a step that
// cannot be read ends the program with status 1.

#include "fake-input-client-protocol.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <wayland-client.h>

namespace {

constexpr std::uint32_t LeftButton = 0x110; // BTN_LEFT
constexpr std::uint32_t Released = 0;
constexpr std::uint32_t Pressed = 1;
// pointer_motion_absolute came in version 3, keyboard_key in 4.
constexpr std::uint32_t NeededVersion = 4;

struct TGlobals
{
    org_kde_kwin_fake_input* fakeInput = nullptr;
};

void NoteGlobal(void* globals, wl_registry* registry, std::uint32_t name, const char* interface,
                std::uint32_t version)
{
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 &&
        version >= NeededVersion) {
        static_cast<TGlobals*>(globals)->fakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, NeededVersion));
    }
}

void IgnoreGlobalRemoved(void* /*globals*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

// Sends one step; false when it cannot be read.
bool SendStep(org_kde_kwin_fake_input* input, const std::string& line)
{
    std::istringstream words(line);
    std::string step;
    words >> step;
    int x = 0;
    int y = 0;
    std::uint32_t code = 0;
    if (step == "move" && words >> x >> y) {
        org_kde_kwin_fake_input_pointer_motion_absolute(input, wl_fixed_from_int(x),
                                                        wl_fixed_from_int(y));
    } else if (step == "click") {
        org_kde_kwin_fake_input_button(input, LeftButton, Pressed);
        org_kde_kwin_fake_input_button(input, LeftButton, Released);
    } else if (step == "key" && words >> code) {
        org_kde_kwin_fake_input_keyboard_key(input, code, Pressed);
        org_kde_kwin_fake_input_keyboard_key(input, code, Released);
    } else {
        return false;
    }
    return true;
}

} // namespace

int main()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "kwin_fake_input: no Wayland display to connect to\n");
        return EXIT_FAILURE;
    }
    TGlobals globals;
    static const wl_registry_listener registryListener{NoteGlobal, IgnoreGlobalRemoved};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    if (wl_display_roundtrip(display) < 0 || !globals.fakeInput) {
        std::fprintf(stderr, "kwin_fake_input: the compositor offers no input injection\n");
        wl_display_disconnect(display);
        return EXIT_FAILURE;
    }
    org_kde_kwin_fake_input_authenticate(globals.fakeInput, "nukutama end-to-end tests",
                                         "plays the game");
    bool fine = wl_display_roundtrip(display) >= 0;
    if (fine) {
        std::cout << "ready" << std::endl;
    }
    for (std::string line; fine && std::getline(std::cin, line);) {
        if (!SendStep(globals.fakeInput, line)) {
            std::fprintf(stderr, "kwin_fake_input: cannot read the step '%s'\n", line.c_str());
            fine = false;
            break;
        }
        // The round trip returns once the compositor has handled the step.
        fine = wl_display_roundtrip(display) >= 0;
        if (fine) {
            std::cout << "done" << std::endl;
        }
    }
    org_kde_kwin_fake_input_destroy(globals.fakeInput);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return fine ? EXIT_SUCCESS : EXIT_FAILURE;
}
