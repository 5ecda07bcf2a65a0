#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <variant>

class QWindow;

// The desktop's settings that an XSETTINGS manager publishes for toolkits
// (a GNOME session's settings daemon does), as X11 clients read them.

// The integer or string setting `name` in the `_XSETTINGS_SETTINGS`
// property's bytes; nothing where there is none, it is a colour, or the
// bytes are not whole up to it.
std::optional<std::variant<std::int32_t, QByteArray>> XSettingsValue(QByteArrayView settings,
                                                                     QByteArrayView name);

// The string setting `name`; empty where there is none.
QByteArray XSettingsString(QByteArrayView settings, QByteArrayView name);

// The title bar boxes that GTK-drawn frames show (`Gtk/DecorationLayout`,
// such as "appmenu:close") on the X screen `window` is on; empty off X11 or
// where no manager publishes it.
QByteArray X11TitleBarLayout(const QWindow& window);
