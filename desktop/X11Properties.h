#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <xcb/xcb.h>

// Qt's own connection to the X server, and the window properties read and
// written over it.

// Null off X11.
xcb_connection_t* X11Connection();

xcb_atom_t Atom(xcb_connection_t* connection, const char* name);

// The raw bytes of a property of `type` made of `format`-bit units (8, 16 or
// 32), up to `longestBytes`; empty when the window has none, or has one of
// another type or format, whose bytes would be misread.
QByteArray ReadProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                        xcb_atom_t type, std::uint8_t format, std::uint32_t longestBytes = 256);

// The root window of the X screen that `window` is on; none once the window
// is gone.
xcb_window_t RootWindow(xcb_connection_t* connection, xcb_window_t window);

// The number of the X screen whose root is `root`, as selections such as
// _XSETTINGS_S0 name it.
std::optional<int> ScreenNumber(xcb_connection_t* connection, xcb_window_t root);
