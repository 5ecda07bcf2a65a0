#include "X11Screen.h"

#include "X11Client.h"
#include "XSettings.h"

#include <QList>
#include <QtGlobal>

#include <cmath>
#include <limits>
#include <memory>
#include <xcb/xcb.h>

namespace {

using TConnection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// Some desktops write Xft.dpi with a fraction. A number past int, whose
// rounding Qt leaves undefined, counts as none.
std::optional<int> DpiNumber(const QByteArray& text)
{
    bool ok = false;
    const int whole = text.toInt(&ok);
    if (ok) {
        return whole;
    }
    const double value = text.toDouble(&ok);
    if (!ok || !(std::abs(value) < double(std::numeric_limits<int>::max()))) {
        return std::nullopt;
    }
    return qRound(value);
}

} // namespace

std::optional<int> XSettingsDpi(const QByteArray& settings)
{
    const auto value = XSettingsValue(settings, "Xft/DPI");
    const std::int32_t* dpi = value ? std::get_if<std::int32_t>(&*value) : nullptr;
    return dpi ? std::optional<int>(*dpi / 1024) : std::nullopt;
}

std::optional<int> XftDpi(const QByteArray& resources)
{
    static constexpr QByteArrayView Key = "Xft.dpi:\t";
    std::optional<int> dpi;
    for (const QByteArray& line : resources.split('\n')) {
        if (line.startsWith(Key)) {
            if (const std::optional<int> value = DpiNumber(line.mid(Key.size()))) {
                dpi = value;
            }
        }
    }
    return dpi;
}

std::optional<TX11Screen> ProbeX11Screen()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return std::nullopt;
    }
    int screenNumber = 0;
    const TConnection connection(xcb_connect(nullptr, &screenNumber), &xcb_disconnect);
    xcb_connection_t* x11 = connection.get();
    if (xcb_connection_has_error(x11)) {
        return std::nullopt;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x11));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return std::nullopt;
    }
    const xcb_screen_t& screen = *screens.data;
    // Three round trips: the resources go out with the atoms, then the
    // settings manager is found, then its settings are read.
    const xcb_get_property_cookie_t resources =
        AskByteProperty(x11, screen.root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING);
    const std::vector<xcb_atom_t> atoms = InternAtoms(
        x11, {"_XSETTINGS_S" + QByteArray::number(screenNumber), "_XSETTINGS_SETTINGS"});
    const TX11Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(x11, xcb_get_selection_owner(x11, atoms[0]), nullptr));
    std::optional<int> dpi;
    if (owner && owner->owner != XCB_WINDOW_NONE && atoms[1] != XCB_ATOM_NONE) {
        dpi = XSettingsDpi(
            ByteProperty(x11, AskByteProperty(x11, owner->owner, atoms[1], atoms[1]), atoms[1]));
    }
    // Qt takes the XSETTINGS manager's word over the resources'.
    const QByteArray resourceText = ByteProperty(x11, resources, XCB_ATOM_STRING);
    if (!dpi) {
        dpi = XftDpi(resourceText);
    }
    // Qt keeps its own DPI where the desktop's is not above 0.
    if (dpi && *dpi <= 0) {
        dpi.reset();
    }
    return TX11Screen{QSize(screen.width_in_pixels, screen.height_in_pixels), dpi};
}
