#include "BuiltInPictures.h"

#include <QImageReader>
#include <QString>

#include <array>
#include <cassert>

namespace {

// Resource names in slot order.
constexpr std::array<const char*, PictureSlotCount> SlotFiles = {
    "back.xpm",   "face01.xpm", "face02.xpm", "face03.xpm", "face04.xpm",
    "face05.xpm", "face06.xpm", "face07.xpm", "face08.xpm", "face09.xpm",
    "face10.xpm", "face11.xpm", "face12.xpm", "mark.xpm",   "icon16.xpm"};

} // namespace

QImage DecodeBuiltInPicture(TPictureSlot slot)
{
    QImageReader reader(QStringLiteral(":/pictures/") + QLatin1String(SlotFiles[slot]), "XPM");
    // Given a format but left to autodetect, Qt loads every image format
    // plugin to ask whether it reads XPM before it takes its own reader.
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    assert(!picture.isNull());
    return picture;
}
