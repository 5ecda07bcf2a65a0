#include "BuiltInPictures.h"

#include "SlotFiles.h"

#include <QImageReader>
#include <QString>

#include <cassert>

// A slot without a file would decode a null name.
static_assert(SlotFiles.size() == PictureSlotCount, "one file for every picture slot");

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
