#include "PictureLists.h"

#include "Masking.h"
#include "PictureSet.h"

#include <QPainter>

#include <algorithm>
#include <cassert>

namespace {

const QRgb White = qRgb(255, 255, 255);

} // namespace

TPictureLists::TPictureLists(const TPictureSet& pictures)
{
    for (int face = 1; face <= PairCount; ++face) {
        ImageList1[face - 1] = pictures.Picture(FaceSlot(face)).convertToFormat(DrawFormat);
    }
    ImageList2 = Masked(pictures.Picture(MatchMark), White);
}

void TPictureLists::DrawImageList1(QImage& target, int index) const
{
    assert(index >= 0 && index < PairCount);
    const QImage& face = ImageList1[index];
    // A card image has the face's size and format, which an empty list's null
    // face has not. Drawn opaque at (0, 0), the face's lines are then copied
    // into the target's own buffer; bits() detaches it first, so copies of
    // the target taken earlier keep their pixels.
    assert(face.size() == target.size() && face.format() == target.format());
    assert(face.bytesPerLine() == target.bytesPerLine());
    std::copy_n(face.constBits(), face.sizeInBytes(), target.bits());
}

void TPictureLists::DrawImageList2(QImage& target) const
{
    assert(!ImageList2.isNull());
    // The mark's white is transparent, so only the ring lands on the target.
    QPainter painter(&target);
    painter.drawImage(0, 0, ImageList2);
}
