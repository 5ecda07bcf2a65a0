/*
 * Builds a settings block byte by byte. Each chained call appends one entry to a shared buffer, a
 * common header with name and type first and then the value, and counts it. Data() puts the
 * block's own header, with that count, in front without changing the builder.
 */
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>

// XSETTINGS in the protocol's binary form, in either byte order: integer
// settings, strings and colours.
class TXSettings
{
public:
    explicit TXSettings(bool bigEndian) : BigEndian(bigEndian) {}

    TXSettings& Integer(const QByteArray& name, std::int32_t value)
    {
        // The type number that opens the entry tells a reader how to parse the value after the
        // name.
        Head(0, name);
        Add(value);
        return *this;
    }
    TXSettings& String(const QByteArray& name, const QByteArray& value)
    {
        Head(1, name);
        // The length is that of the value itself; the padding after it is not counted.
        Add(std::uint32_t(value.size()));
        Entries += Padded(value);
        return *this;
    }
    TXSettings& Colour(const QByteArray& name)
    {
        Head(2, name);
        Entries += QByteArray(8, '\x7f');
        return *this;
    }
    QByteArray Data() const
    {
        TXSettings head(BigEndian);
        head.Entries = QByteArray(1, BigEndian ? 1 : 0) + QByteArray(3, 0);
        head.Add(std::uint32_t(7)); // the serial
        head.Add(std::uint32_t(Count));
        return head.Entries + Entries;
    }

private:
    static QByteArray Padded(QByteArray bytes)
    {
        // Zeros fill up to a multiple of four: 5 bytes get 3, 8 get none thanks to the outer % 4.
        return bytes + QByteArray((4 - bytes.size() % 4) % 4, 0);
    }
    template <typename T> void Add(T value)
    {
        const T ordered = BigEndian ? qToBigEndian(value) : qToLittleEndian(value);
        Entries.append(reinterpret_cast<const char*>(&ordered), sizeof(ordered));
    }
    void Head(std::uint8_t type, const QByteArray& name)
    {
        ++Count;
        Entries += char(type);
        Entries += char(0);
        Add(std::uint16_t(name.size()));
        Entries += Padded(name);
        Add(std::uint32_t(3)); // the serial of its last change
    }

    bool BigEndian;
    int Count = 0;
    QByteArray Entries;
};
