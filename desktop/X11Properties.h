#pragma once

#include <QByteArray>

#include <cstdint>
#include <xcb/xcb.h>

// Qt's own connection to the X server, and the window properties read and
// written over it.

// Null off X11.
xcb_connection_t* X11Connection();

xcb_atom_t Atom(xcb_connection_t* connection, const char* name);

// The raw bytes of a property of `type` (up to `longestBytes`); empty when
// the window has none.
QByteArray ReadProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                        xcb_atom_t type, std::uint32_t longestBytes = 256);

// The screen's root window.
xcb_window_t RootWindow(xcb_connection_t* connection);
