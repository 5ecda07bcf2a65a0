#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <variant>

// The integer or string setting `name` in the bytes of an XSETTINGS
// manager's `_XSETTINGS_SETTINGS`; none where there is none, it is a colour,
// or the bytes are not whole up to it.
std::optional<std::variant<std::int32_t, QByteArray>> XSettingsValue(QByteArrayView settings,
                                                                     QByteArrayView name);

// The string setting `name`; empty where there is none.
QByteArray XSettingsString(QByteArrayView settings, QByteArrayView name);
