#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QWindow;

// The desktop's settings that an XSETTINGS manager publishes for toolkits
// (a GNOME session's settings daemon does), as X11 clients read them.

// The string setting `name` in the `_XSETTINGS_SETTINGS` property's bytes;
// empty where there is none or the bytes are not whole.
QByteArray XSettingsString(QByteArrayView settings, QByteArrayView name);

// The title bar boxes that GTK-drawn frames show (`Gtk/DecorationLayout`,
// such as "appmenu:close") on the X screen `window` is on; empty off X11 or
// where no manager publishes it.
QByteArray X11TitleBarLayout(const QWindow& window);
