#include "PictureLists.h"

#include "Masking.h"
#include "PictureSet.h"

#include <QPainter>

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
    assert(!ImageList1[index].isNull());
    // Opaque: the face's white replaces whatever the target held there.
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, ImageList1[index]);
}

void TPictureLists::DrawImageList2(QImage& target) const
{
    assert(!ImageList2.isNull());
    // The mark's white is transparent, so only the ring lands on the target.
    QPainter painter(&target);
    painter.drawImage(0, 0, ImageList2);
}
