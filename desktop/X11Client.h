#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QPoint>
#include <QSize>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

class QWindow;

// A reply of the X server, which xcb hands over to be freed.
struct TFreeReply
{
    void operator()(void* reply) const { std::free(reply); }
};
template <typename TReply> using TX11Reply = std::unique_ptr<TReply, TFreeReply>;

// Interns every name in one round trip: all requests go out before a reply is awaited.
std::vector<xcb_atom_t> InternAtoms(xcb_connection_t* connection, const QByteArrayList& names);

// Asks for the whole of a property of bytes, so that one another client keeps
// growing is read as it stands.
xcb_get_property_cookie_t AskByteProperty(xcb_connection_t* connection, xcb_window_t window,
                                          xcb_atom_t property, xcb_atom_t type);
// Empty where the property is of another type or format, or past the most asked for.
QByteArray ByteProperty(xcb_connection_t* connection, xcb_get_property_cookie_t cookie,
                        xcb_atom_t type);

// Qt's connection, with every atom the game uses on it interned once; null off X11.
struct TX11
{
    ~TX11() { xcb_ewmh_connection_wipe(&Ewmh); }

    xcb_connection_t* Connection = nullptr;
    // The desktop standard's atoms, and the X screens.
    xcb_ewmh_connection_t Ewmh{};
    xcb_atom_t MotifHints = XCB_ATOM_NONE;
    xcb_atom_t XSettings = XCB_ATOM_NONE;
    // _XSETTINGS_S0, _S1...: each screen's settings manager owns its own.
    std::vector<xcb_atom_t> XSettingsOwners;
};
TX11* QtX11();

// The window manager's name for itself ("KWin", "Openbox", "GNOME Shell"...)
// and GTK's title bar boxes (`Gtk/DecorationLayout`, as "appmenu:close") on
// the X screen of `window`, each empty where none is published.
struct TX11Desktop
{
    QByteArray WindowManagerName;
    QByteArray TitleBarLayout;
};
TX11Desktop X11Desktop(const QWindow& window);

// A shown top-level window as the X server has it, in its own pixels.
struct TX11Frame
{
    QSize RootSize;
    QPoint ClientCorner;
    // Zero while the window manager has told none.
    xcb_ewmh_get_extents_reply_t Extents;
    // A static gravity: the window manager takes a position for the client's
    // corner rather than the frame's.
    bool MovesClient;
};
// None off X11, or once the window is gone.
std::optional<TX11Frame> X11Frame(const QWindow& window);

void MoveX11Window(const QWindow& window, QPoint position);
