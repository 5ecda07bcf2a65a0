#include "X11Client.h"

#include "XSettings.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdint>
#include <xcb/xcb_icccm.h>

namespace {

// A desktop's settings and resources take a few KiB.
constexpr std::uint32_t LongestProperty = 1024 * 1024;

std::unique_ptr<TX11> InternQtAtoms()
{
    const auto* native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform answers too, with no connection.
    if (!native || !native->connection()) {
        return nullptr;
    }
    auto x11 = std::make_unique<TX11>();
    x11->Connection = native->connection();
    // The standard's atoms and the game's own go out together and cost one
    // round trip between them.
    xcb_intern_atom_cookie_t* standard = xcb_ewmh_init_atoms(x11->Connection, &x11->Ewmh);
    QByteArrayList names{"_MOTIF_WM_HINTS", "_XSETTINGS_SETTINGS"};
    for (int screen = 0; screen < x11->Ewmh.nb_screens; ++screen) {
        names += "_XSETTINGS_S" + QByteArray::number(screen);
    }
    const std::vector<xcb_atom_t> atoms = InternAtoms(x11->Connection, names);
    xcb_ewmh_init_atoms_replies(&x11->Ewmh, standard, nullptr);
    x11->MotifHints = atoms[0];
    x11->XSettings = atoms[1];
    x11->XSettingsOwners.assign(atoms.begin() + 2, atoms.end());
    return x11;
}

int ScreenNumber(const TX11& x11, xcb_window_t window)
{
    if (x11.Ewmh.nb_screens == 1) {
        return 0;
    }
    const TX11Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(x11.Connection, xcb_get_geometry(x11.Connection, window), nullptr));
    for (int screen = 0; geometry && screen < x11.Ewmh.nb_screens; ++screen) {
        if (x11.Ewmh.screens[screen]->root == geometry->root) {
            return screen;
        }
    }
    return 0;
}

} // namespace

std::vector<xcb_atom_t> InternAtoms(xcb_connection_t* connection, const QByteArrayList& names)
{
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const QByteArray& name : names) {
        cookies.push_back(xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()),
                                          name.constData()));
    }
    std::vector<xcb_atom_t> atoms;
    for (const xcb_intern_atom_cookie_t cookie : cookies) {
        const TX11Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr));
        atoms.push_back(reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE});
    }
    return atoms;
}

xcb_get_property_cookie_t AskByteProperty(xcb_connection_t* connection, xcb_window_t window,
                                          xcb_atom_t property, xcb_atom_t type)
{
    return xcb_get_property(connection, 0, window, property, type, 0, LongestProperty / 4);
}

QByteArray ByteProperty(xcb_connection_t* connection, xcb_get_property_cookie_t cookie,
                        xcb_atom_t type)
{
    const TX11Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, cookie, nullptr));
    if (!reply || reply->type != type || reply->format != 8 || reply->bytes_after != 0) {
        return {};
    }
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

TX11* QtX11()
{
    static const std::unique_ptr<TX11> x11 = InternQtAtoms();
    return x11.get();
}

TX11Desktop X11Desktop(const QWindow& window)
{
    TX11* x11 = QtX11();
    if (!x11 || !window.handle()) {
        return {};
    }
    xcb_connection_t* connection = x11->Connection;
    xcb_ewmh_connection_t* ewmh = &x11->Ewmh;
    const int screen = ScreenNumber(*x11, static_cast<xcb_window_t>(window.winId()));
    // Two round trips: the window manager's check window and the settings'
    // owner, then the name and the settings each holds.
    const xcb_get_property_cookie_t check =
        xcb_ewmh_get_supporting_wm_check(ewmh, ewmh->screens[screen]->root);
    const xcb_get_selection_owner_cookie_t owner =
        xcb_get_selection_owner(connection, x11->XSettingsOwners[screen]);
    xcb_window_t manager = XCB_WINDOW_NONE;
    if (!xcb_ewmh_get_supporting_wm_check_reply(ewmh, check, &manager, nullptr)) {
        manager = XCB_WINDOW_NONE;
    }
    const TX11Reply<xcb_get_selection_owner_reply_t> settingsOwner(
        xcb_get_selection_owner_reply(connection, owner, nullptr));
    const bool settings = settingsOwner && settingsOwner->owner != XCB_WINDOW_NONE;
    const xcb_get_property_cookie_t name = xcb_ewmh_get_wm_name(ewmh, manager);
    const xcb_get_property_cookie_t layout =
        settings ? AskByteProperty(connection, settingsOwner->owner, x11->XSettings, x11->XSettings)
                 : xcb_get_property_cookie_t{};
    TX11Desktop desktop;
    xcb_ewmh_get_utf8_strings_reply_t managerName{};
    if (xcb_ewmh_get_wm_name_reply(ewmh, name, &managerName, nullptr)) {
        desktop.WindowManagerName = QByteArray(managerName.strings, managerName.strings_len);
        xcb_ewmh_get_utf8_strings_reply_wipe(&managerName);
    }
    if (settings) {
        desktop.TitleBarLayout = XSettingsString(ByteProperty(connection, layout, x11->XSettings),
                                                 "Gtk/DecorationLayout");
    }
    return desktop;
}

std::optional<TX11Frame> X11Frame(const QWindow& window)
{
    TX11* x11 = QtX11();
    if (!x11 || !window.handle()) {
        return std::nullopt;
    }
    xcb_connection_t* connection = x11->Connection;
    xcb_ewmh_connection_t* ewmh = &x11->Ewmh;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = ewmh->screens[ScreenNumber(*x11, id)]->root;
    // One round trip: every request goes out before a reply is awaited.
    const xcb_get_geometry_cookie_t rootGeometry = xcb_get_geometry(connection, root);
    const xcb_translate_coordinates_cookie_t corner =
        xcb_translate_coordinates(connection, id, root, 0, 0);
    const xcb_get_property_cookie_t extents = xcb_ewmh_get_frame_extents(ewmh, id);
    const xcb_get_property_cookie_t hints = xcb_icccm_get_wm_normal_hints(connection, id);
    const TX11Reply<xcb_get_geometry_reply_t> rootReply(
        xcb_get_geometry_reply(connection, rootGeometry, nullptr));
    const TX11Reply<xcb_translate_coordinates_reply_t> cornerReply(
        xcb_translate_coordinates_reply(connection, corner, nullptr));
    TX11Frame frame{};
    if (!xcb_ewmh_get_frame_extents_reply(ewmh, extents, &frame.Extents, nullptr)) {
        frame.Extents = {};
    }
    xcb_size_hints_t sizeHints{};
    frame.MovesClient =
        xcb_icccm_get_wm_normal_hints_reply(connection, hints, &sizeHints, nullptr) &&
        (sizeHints.flags & XCB_ICCCM_SIZE_HINT_P_WIN_GRAVITY) &&
        sizeHints.win_gravity == XCB_GRAVITY_STATIC;
    if (!rootReply || !cornerReply) {
        return std::nullopt;
    }
    frame.RootSize = QSize(rootReply->width, rootReply->height);
    frame.ClientCorner = QPoint(cornerReply->dst_x, cornerReply->dst_y);
    return frame;
}

void MoveX11Window(const QWindow& window, QPoint position)
{
    TX11* x11 = QtX11();
    if (!x11) {
        return;
    }
    // ConfigureWindow keeps 16 signed bits of each coordinate; a larger one would wrap round.
    const auto coordinate = [](int value) {
        return static_cast<std::uint32_t>(
            static_cast<std::int16_t>(std::clamp<int>(value, INT16_MIN, INT16_MAX)));
    };
    const std::array<std::uint32_t, 2> corner{coordinate(position.x()), coordinate(position.y())};
    xcb_configure_window(x11->Connection, static_cast<xcb_window_t>(window.winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, corner.data());
    xcb_flush(x11->Connection);
}
