#include "PictureSet.h"

#include "BuiltInPictures.h"
#include "Masking.h"

#include <QPainter>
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
    for (int face = 1; face <= PairCount; ++face) {
        ImageList1[face - 1] = Picture(FaceSlot(face)).convertToFormat(DrawFormat);
    }
    ImageList2 = Masked(Picture(MatchMark), White);
}

const QImage& TPictureSet::Picture(TPictureSlot slot) const
{
    assert(slot >= 0 && slot < PictureSlotCount);
    return Pictures[slot];
}

void TPictureSet::DrawImageList1(QImage& target, int index) const
{
    assert(index >= 0 && index < static_cast<int>(ImageList1.size()));
    // Opaque: the face's white replaces whatever the target held there.
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, ImageList1[index]);
}

void TPictureSet::DrawImageList2(QImage& target) const
{
    // The mark's white is transparent, so only the ring lands on the target.
    QPainter painter(&target);
    painter.drawImage(0, 0, ImageList2);
}

QImage TPictureSet::ProgramIconImage(int size) const
{
    assert(size == 16 || size == 32);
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
