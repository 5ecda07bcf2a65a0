#include "X11Client.h"

#include <QGuiApplication>

#include <cstdint>

namespace {

// A desktop's settings and resources take a few KiB.
constexpr std::uint32_t LongestProperty = 1024 * 1024;

} // namespace

TX11::TX11(xcb_connection_t* connection, int screen) : Connection(connection)
{
    // The standard's atoms and the game's own go out before a reply is awaited.
    xcb_intern_atom_cookie_t* standard = xcb_ewmh_init_atoms(connection, &Ewmh);
    Screen = Ewmh.screens[screen];
    const auto ask = [connection](const QByteArray& name) {
        return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()),
                               name.constData());
    };
    const xcb_intern_atom_cookie_t motif = ask("_MOTIF_WM_HINTS");
    const xcb_intern_atom_cookie_t settings = ask("_XSETTINGS_SETTINGS");
    const xcb_intern_atom_cookie_t owner = ask("_XSETTINGS_S" + QByteArray::number(screen));
    const auto atom = [connection](xcb_intern_atom_cookie_t cookie) {
        const TX11Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    };
    MotifHints = atom(motif);
    XSettings = atom(settings);
    XSettingsOwner = atom(owner);
    xcb_ewmh_init_atoms_replies(&Ewmh, standard, nullptr);
}

TX11* QtX11()
{
    static const std::unique_ptr<TX11> x11 = []() -> std::unique_ptr<TX11> {
        const auto* native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        // The offscreen platform answers too, with no connection.
        if (!native || !native->connection()) {
            return nullptr;
        }
        // Qt opens its windows on the screen that DISPLAY names, as it is given no other.
        char* host = nullptr;
        int display = 0;
        int screen = 0;
        xcb_parse_display(nullptr, &host, &display, &screen);
        std::free(host);
        return std::make_unique<TX11>(native->connection(), screen);
    }();
    return x11.get();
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

TX11Desktop X11Desktop(TX11& x11)
{
    xcb_ewmh_connection_t* ewmh = &x11.Ewmh;
    // Two round trips: the window manager's check window and the settings'
    // owner, then the name and the settings each holds.
    const xcb_get_property_cookie_t check =
        xcb_ewmh_get_supporting_wm_check(ewmh, x11.Screen->root);
    const xcb_get_selection_owner_cookie_t owner =
        xcb_get_selection_owner(x11.Connection, x11.XSettingsOwner);
    // Left as none where no window manager tells one.
    xcb_window_t manager = XCB_WINDOW_NONE;
    xcb_ewmh_get_supporting_wm_check_reply(ewmh, check, &manager, nullptr);
    const TX11Reply<xcb_get_selection_owner_reply_t> settingsOwner(
        xcb_get_selection_owner_reply(x11.Connection, owner, nullptr));
    const xcb_get_property_cookie_t name = xcb_ewmh_get_wm_name(ewmh, manager);
    const xcb_get_property_cookie_t settings = AskByteProperty(
        x11.Connection, settingsOwner ? settingsOwner->owner : xcb_window_t{XCB_WINDOW_NONE},
        x11.XSettings, x11.XSettings);
    TX11Desktop desktop{{}, ByteProperty(x11.Connection, settings, x11.XSettings)};
    xcb_ewmh_get_utf8_strings_reply_t managerName{};
    if (xcb_ewmh_get_wm_name_reply(ewmh, name, &managerName, nullptr)) {
        desktop.WindowManagerName = QByteArray(managerName.strings, managerName.strings_len);
        xcb_ewmh_get_utf8_strings_reply_wipe(&managerName);
    }
    return desktop;
}
