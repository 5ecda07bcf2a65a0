#pragma once

// On a Wayland compositor that draws no title bars of its own (Weston,
// GNOME's mutter), Qt draws one, and at the window's fixed width it cuts the
// caption, the game's only score. There, when XWayland is at hand, the game
// runs through it instead, and the compositor frames it as an X11 window with
// the whole caption. Call it before the application object is made; a
// platform named in QT_QPA_PLATFORM is always kept.
void PreferCompositorTitleBars();
