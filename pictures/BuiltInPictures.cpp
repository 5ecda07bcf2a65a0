#include "BuiltInPictures.h"

#include "SlotFiles.h"

#include <QString>

#include <cassert>

// A slot without a file would decode a null name.
static_assert(SlotFiles.size() == PictureSlotCount, "one file for every picture slot");

QImage DecodeBuiltInPicture(TPictureSlot slot)
{
    const QImage picture(QStringLiteral(":/pictures/") + QLatin1String(SlotFiles[slot]), "XPM");
    assert(!picture.isNull());
    return picture;
}
