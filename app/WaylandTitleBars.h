#pragma once

#include "PlatformChoice.h"

#include <chrono>

// Asks the compositor named by the environment, as Qt would reach it,
// whether it draws its clients' title bars, waiting no longer than the
// patience given for the whole question, the connection included.
TCompositorAnswer AskCompositorAboutTitleBars(std::chrono::milliseconds patience);

// On a Wayland compositor that draws no title bars of its own (Weston,
// GNOME's mutter), Qt draws one, and at the window's fixed width it cuts the
// caption, the game's only score. There, when XWayland is at hand, the game
// runs through it instead, and the compositor frames it as an X11 window with
// the whole caption; so it does where the compositor does not answer. Call
// it before the application object is made; a platform named in
// QT_QPA_PLATFORM is always kept. Returns the compositor's answer, nothing
// where it was not asked.
std::optional<TCompositorAnswer> PreferCompositorTitleBars();
