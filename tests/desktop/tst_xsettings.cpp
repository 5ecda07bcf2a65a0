#include "XSettings.h"

#include <QTest>
#include <QtEndian>

#include <cstdint>

namespace {

// The bytes of an `_XSETTINGS_SETTINGS` property, written in either byte
// order as a settings manager may write them.
class TSettingsBytes
{
public:
    explicit TSettingsBytes(bool bigEndian) : BigEndian(bigEndian) {}

    TSettingsBytes& Integer(const QByteArray& name, std::uint32_t value)
    {
        Header(0, name);
        Number(value);
        return *this;
    }
    TSettingsBytes& String(const QByteArray& name, const QByteArray& value)
    {
        Header(1, name);
        Number(static_cast<std::uint32_t>(value.size()));
        Padded(value);
        return *this;
    }
    TSettingsBytes& Colour(const QByteArray& name)
    {
        Header(2, name);
        Settings.append(8, '\x7f');
        return *this;
    }

    QByteArray Bytes() const
    {
        QByteArray bytes(1, BigEndian ? '\1' : '\0');
        bytes.append(3, '\0');
        return bytes + Encoded(7) + Encoded(Count) + Settings; // 7: the serial
    }

private:
    void Header(char type, const QByteArray& name)
    {
        ++Count;
        Settings.append(type).append('\0');
        char length[2];
        const auto size = static_cast<std::uint16_t>(name.size());
        BigEndian ? qToBigEndian(size, length) : qToLittleEndian(size, length);
        Settings.append(length, 2);
        Padded(name);
        Number(3); // the serial of its last change
    }
    QByteArray Encoded(std::uint32_t value) const
    {
        char out[4];
        BigEndian ? qToBigEndian(value, out) : qToLittleEndian(value, out);
        return QByteArray(out, 4);
    }
    void Number(std::uint32_t value) { Settings.append(Encoded(value)); }
    void Padded(const QByteArray& text)
    {
        Settings.append(text).append((4 - text.size() % 4) % 4, '\0');
    }

    bool BigEndian;
    std::uint32_t Count = 0;
    QByteArray Settings;
};

// A session's settings round the one looked for, as a settings daemon
// publishes them.
QByteArray SessionSettings(bool bigEndian, const QByteArray& layout)
{
    return TSettingsBytes(bigEndian)
        .Integer("Xft/DPI", 98304)
        .String("Gtk/FontName", "Cantarell 11")
        .Colour("Gtk/ColorPalette")
        .String("Gtk/DecorationLayout", layout)
        .String("Net/ThemeName", "Adwaita")
        .Bytes();
}

} // namespace

// The desktop's settings as a settings manager publishes them on X11.
class TestXSettings : public QObject
{
    Q_OBJECT

private slots:
    void decorationLayout_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QByteArray>("layout");
        QTest::newRow("little-endian")
            << SessionSettings(false, "appmenu:close") << QByteArray("appmenu:close");
        QTest::newRow("big-endian") << SessionSettings(true, ":minimize,maximize,close")
                                    << QByteArray(":minimize,maximize,close");
        QTest::newRow("a length of whole units")
            << SessionSettings(false, "menu:minimize,maximize,close")
            << QByteArray("menu:minimize,maximize,close");
        QTest::newRow("not published")
            << TSettingsBytes(false).String("Gtk/FontName", "Cantarell 11").Bytes() << QByteArray();
        QTest::newRow("a name that only starts the same")
            << TSettingsBytes(false).String("Gtk/DecorationLayoutX", "close").Bytes()
            << QByteArray();
        QTest::newRow("no settings") << QByteArray() << QByteArray();
        QTest::newRow("cut short in the value")
            << TSettingsBytes(false)
                   .String("Gtk/DecorationLayout", "appmenu:close")
                   .Bytes()
                   .chopped(4)
            << QByteArray();
        QTest::newRow("cut short before it")
            << SessionSettings(false, "appmenu:close").first(40) << QByteArray();
        // The first setting's type byte follows the 12-byte header.
        QByteArray unknownType = SessionSettings(false, "close");
        unknownType[12] = 9;
        QTest::newRow("a setting of no known type") << unknownType << QByteArray();
    }
    void decorationLayout()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, layout);
        QCOMPARE(XSettingsString(settings, "Gtk/DecorationLayout"), layout);
    }
};

QTEST_APPLESS_MAIN(TestXSettings)
#include "tst_xsettings.moc"
