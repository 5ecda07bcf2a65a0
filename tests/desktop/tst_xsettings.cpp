/*
 * Builds XSETTINGS data in memory and checks that one string setting is found in either byte
 * order, and that absent, truncated or unreadable data gives an empty result.
 */
#include "XSettings.h"
#include "XSettingsData.h"

#include <QTest>

namespace {

// A session's settings round the one looked for, as a settings daemon
// publishes them.
QByteArray SessionSettings(bool bigEndian, const QByteArray& layout)
{
    // Settings of other types and sizes stand before the layout, so the reader must step over each
    // by its right length to reach it.
    return TXSettings(bigEndian)
        .Integer("Xft/DPI", 98304)
        .String("Gtk/FontName", "Cantarell 11")
        .Colour("Gtk/ColorPalette")
        .String("Gtk/DecorationLayout", layout)
        .String("Net/ThemeName", "Adwaita")
        .Data();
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
        // Values are padded to 4 bytes. These 28 need no padding, while the 13 of "appmenu:close"
        // take 3 more.
        QTest::newRow("a length of whole units")
            << SessionSettings(false, "menu:minimize,maximize,close")
            << QByteArray("menu:minimize,maximize,close");
        QTest::newRow("not published")
            << TXSettings(false).String("Gtk/FontName", "Cantarell 11").Data() << QByteArray();
        QTest::newRow("a name that only starts the same")
            << TXSettings(false).String("Gtk/DecorationLayoutX", "close").Data() << QByteArray();
        QTest::newRow("no settings") << QByteArray() << QByteArray();
        // Chopping 4 bytes removes the 3 of padding and the value's last letter.
        QTest::newRow("cut short in the value")
            << TXSettings(false).String("Gtk/DecorationLayout", "appmenu:close").Data().chopped(4)
            << QByteArray();
        // The header takes 12 bytes and Xft/DPI 20, so the cut falls inside the second setting's
        // name.
        QTest::newRow("cut short before it")
            << SessionSettings(false, "appmenu:close").first(40) << QByteArray();
        // The first setting's type byte follows the 12-byte header.
        QByteArray unknownType = SessionSettings(false, "close");
        // Without a known type the setting's length is unknown, so the intact layout behind it
        // cannot be reached.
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
