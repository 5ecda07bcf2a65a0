/*
 * Finds one setting in an XSETTINGS block by walking its entries from the start. Entries vary in
 * length and carry no total size, so each one has to be consumed exactly, wanted or not, for the
 * next to be read in step. The walk therefore ends with no value at the first entry it cannot
 * measure.
 */
#include "XSettings.h"

#include <QDataStream>
#include <QIODevice>

namespace {

enum TXSettingType : quint8
{
    SettingInteger = 0,
    SettingString = 1,
    SettingColour = 2,
};

// Names and strings are padded to whole 32-bit units.
std::optional<QByteArray> PaddedText(QDataStream& in, quint32 length)
{
    // A length of 5 takes 8 bytes. The sum is done in 64 bits because 0xFFFFFFFF would wrap round
    // to 0 in 32.
    const qint64 padded = (qint64{length} + 3) & ~qint64{3};
    // Checked before the buffer is allocated, so a damaged length cannot ask for gigabytes; the
    // status covers a length that itself could not be read.
    if (in.status() != QDataStream::Ok || padded > in.device()->bytesAvailable()) {
        return std::nullopt;
    }
    QByteArray text(length, Qt::Uninitialized);
    in.readRawData(text.data(), static_cast<int>(length));
    in.skipRawData(static_cast<int>(padded - length));
    return text;
}

} // namespace

std::optional<std::variant<std::int32_t, QByteArray>> XSettingsValue(QByteArrayView settings,
                                                                     QByteArrayView name)
{
    // Borrows the caller's bytes without copying; the texts returned are copies of their own.
    const QByteArray bytes = QByteArray::fromRawData(settings.data(), settings.size());
    QDataStream in(bytes);
    // The first byte names the byte order; the serial follows it and padding.
    in.setByteOrder(!settings.isEmpty() && settings[0] == 1 ? QDataStream::BigEndian
                                                            : QDataStream::LittleEndian);
    quint32 count = 0;
    in.skipRawData(8);
    in >> count;
    // The count comes from the data, so the stream's status also has to end the loop once the
    // bytes run out.
    for (quint32 index = 0; index < count && in.status() == QDataStream::Ok; ++index) {
        quint8 type = 0;
        quint16 nameLength = 0;
        in >> type;
        in.skipRawData(1);
        in >> nameLength;
        const std::optional<QByteArray> settingName = PaddedText(in, nameLength);
        // The setting's own serial.
        in.skipRawData(4);
        if (!settingName) {
            return std::nullopt;
        }
        if (type == SettingInteger) {
            qint32 value = 0;
            in >> value;
            // A read past the end leaves 0 in the value, which must not pass for a real setting.
            if (*settingName == name && in.status() == QDataStream::Ok) {
                return value;
            }
        } else if (type == SettingString) {
            quint32 length = 0;
            in >> length;
            const std::optional<QByteArray> value = PaddedText(in, length);
            if (!value) {
                return std::nullopt;
            }
            if (*settingName == name) {
                return *value;
            }
        } else if (type == SettingColour) {
            in.skipRawData(8);
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

QByteArray XSettingsString(QByteArrayView settings, QByteArrayView name)
{
    const auto value = XSettingsValue(settings, name);
    // An integer setting of this name gives an empty string too, just like an absent one.
    const QByteArray* text = value ? std::get_if<QByteArray>(&*value) : nullptr;
    return text ? *text : QByteArray();
}
