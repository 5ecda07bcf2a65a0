/*
 * Decodes every built-in picture once, in the constructor, and answers later requests from that
 * array: Picture lends a reference into it, while the icon images are made anew on each call.
 */
#include "PictureSet.h"

#include "BuiltInPictures.h"
#include "Masking.h"

#include <QPixmap>

#include <cassert>

namespace {

constexpr TPictureSlot IconFace = FaceSlot(9); // the calm chick
const QRgb White = qRgb(255, 255, 255);

} // namespace

TPictureSet::TPictureSet()
{
    for (int slot = 0; slot < PictureSlotCount; ++slot) {
        Pictures[slot] = DecodeBuiltInPicture(TPictureSlot(slot));
    }
}

const QImage& TPictureSet::Picture(TPictureSlot slot) const
{
    assert(slot >= 0 && slot < PictureSlotCount);
    return Pictures[slot];
}

QImage TPictureSet::ProgramIconImage(int size) const
{
    assert(size == 16 || size == 32);
    // Only the 32-pixel face has its white cleared; the small picture keeps the transparency it
    // was decoded with.
    return size == 16 ? Picture(SmallIcon).convertToFormat(DrawFormat)
                      : Masked(Picture(IconFace), White);
}

QIcon TPictureSet::ProgramIcon() const
{
    QIcon icon;
    for (int size : {16, 32}) {
        icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
    }
    return icon;
}
