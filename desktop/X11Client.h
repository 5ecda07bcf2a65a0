#pragma once

#include <QByteArray>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

// A reply of the X server, which xcb hands over to be freed.
struct TFreeReply
{
    void operator()(void* reply) const { std::free(reply); }
};
template <typename TReply> using TX11Reply = std::unique_ptr<TReply, TFreeReply>;

// A connection with every atom the game uses interned once, and the X screen
// the game's windows open on.
struct TX11
{
    TX11(xcb_connection_t* connection, int screen);
    TX11(const TX11&) = delete;
    TX11& operator=(const TX11&) = delete;
    ~TX11() { xcb_ewmh_connection_wipe(&Ewmh); }

    xcb_connection_t* Connection;
    xcb_ewmh_connection_t Ewmh{};
    xcb_screen_t* Screen;
    xcb_atom_t MotifHints = XCB_ATOM_NONE;
    xcb_atom_t XSettings = XCB_ATOM_NONE;
    // The screen's settings manager owns _XSETTINGS_S0, _S1..., by its number.
    xcb_atom_t XSettingsOwner = XCB_ATOM_NONE;
};
// Qt's connection; null off X11.
TX11* QtX11();

// A whole property of bytes, read as it stands while another client grows
// it; empty where it is of another type or format, or too long.
xcb_get_property_cookie_t AskByteProperty(xcb_connection_t* connection, xcb_window_t window,
                                          xcb_atom_t property, xcb_atom_t type);
QByteArray ByteProperty(xcb_connection_t* connection, xcb_get_property_cookie_t cookie,
                        xcb_atom_t type);

// The window manager's name for itself ("KWin", "Openbox"...) and the
// XSETTINGS manager's settings, each empty where none is published.
struct TX11Desktop
{
    QByteArray WindowManagerName;
    QByteArray XSettings;
};
TX11Desktop X11Desktop(TX11& x11);
