#include "XSettings.h"

#include "X11Properties.h"

#include <QWindow>
#include <QtEndian>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

// A whole desktop's settings take a few kilobytes.
constexpr std::uint32_t LongestSettings = 64 * 1024;

enum XSettingType : std::uint8_t
{
    SettingInteger = 0,
    SettingString = 1,
    SettingColour = 2,
};

// Reads the property's numbers in the byte order its first byte names,
// and says when a read would run past its end.
class TSettingsReader
{
public:
    explicit TSettingsReader(QByteArrayView bytes)
        : Bytes(bytes), BigEndian(!bytes.isEmpty() && bytes[0] == 1)
    {
    }

    bool Skip(qsizetype count)
    {
        if (count < 0 || count > Bytes.size() - Offset) {
            return false;
        }
        Offset += count;
        return true;
    }

    // Names and strings are padded to whole 32-bit units.
    bool Text(qsizetype length, QByteArrayView& text)
    {
        const qsizetype start = Offset;
        if (!Skip((length + 3) & ~qsizetype{3})) {
            return false;
        }
        text = Bytes.sliced(start, length);
        return true;
    }

    template <typename Number> bool Read(Number& number)
    {
        const qsizetype start = Offset;
        if (!Skip(sizeof(Number))) {
            return false;
        }
        const char* at = Bytes.data() + start;
        number = BigEndian ? qFromBigEndian<Number>(at) : qFromLittleEndian<Number>(at);
        return true;
    }

private:
    QByteArrayView Bytes;
    qsizetype Offset = 0;
    bool BigEndian;
};

} // namespace

std::optional<std::variant<std::int32_t, QByteArray>> XSettingsValue(QByteArrayView settings,
                                                                     QByteArrayView name)
{
    TSettingsReader reader(settings);
    std::uint32_t count = 0;
    // Byte order and padding, then the serial.
    if (!reader.Skip(8) || !reader.Read(count)) {
        return std::nullopt;
    }
    for (std::uint32_t index = 0; index < count; ++index) {
        std::uint8_t type = 0;
        std::uint16_t nameLength = 0;
        QByteArrayView settingName;
        if (!reader.Read(type) || !reader.Skip(1) || !reader.Read(nameLength) ||
            !reader.Text(nameLength, settingName) || !reader.Skip(4)) {
            return std::nullopt;
        }
        switch (type) {
        case SettingInteger: {
            std::int32_t value = 0;
            if (!reader.Read(value)) {
                return std::nullopt;
            }
            if (settingName == name) {
                return value;
            }
            break;
        }
        case SettingString: {
            std::uint32_t length = 0;
            QByteArrayView value;
            if (!reader.Read(length) || !reader.Text(length, value)) {
                return std::nullopt;
            }
            if (settingName == name) {
                return value.toByteArray();
            }
            break;
        }
        case SettingColour:
            if (!reader.Skip(8)) {
                return std::nullopt;
            }
            break;
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

QByteArray XSettingsString(QByteArrayView settings, QByteArrayView name)
{
    const auto value = XSettingsValue(settings, name);
    const QByteArray* text = value ? std::get_if<QByteArray>(&*value) : nullptr;
    return text ? *text : QByteArray();
}

QByteArray X11TitleBarLayout(const QWindow& window)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.handle()) {
        return {};
    }
    const std::optional<int> screen =
        ScreenNumber(connection, RootWindow(connection, static_cast<xcb_window_t>(window.winId())));
    if (!screen) {
        return {};
    }
    // Each screen's manager owns the selection named after the screen and
    // keeps the settings on the owner's window.
    const QByteArray selectionName = "_XSETTINGS_S" + QByteArray::number(*screen);
    const xcb_atom_t selection = Atom(connection, selectionName.constData());
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const xcb_window_t owner = reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
    std::free(reply);
    if (owner == XCB_WINDOW_NONE) {
        return {};
    }
    const xcb_atom_t settings = Atom(connection, "_XSETTINGS_SETTINGS");
    return XSettingsString(ReadProperty(connection, owner, settings, settings, 8, LongestSettings),
                           "Gtk/DecorationLayout");
}
