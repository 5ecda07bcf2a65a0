#include "PictureSet.h"

#include "BuiltInPictures.h"

#include <QPainter>

#include <cassert>

namespace {

constexpr int FirstFaceHolder = 2;
constexpr int MarkHolder = 14;

} // namespace

TPictureSet::TPictureSet() : Holders(BuiltInPictures().Holders) {}

const QImage& TPictureSet::Image(int holder) const
{
    assert(holder >= 1 && holder <= HolderCount);
    return Holders[holder - 1];
}

void TPictureSet::LoadLists()
{
    for (std::size_t i = 0; i < ImageList1.size(); ++i) {
        ImageList1[i] = Image(FirstFaceHolder + static_cast<int>(i)).convertToFormat(DrawFormat);
    }
    ImageList2[0] = WithWhiteTransparent(Image(MarkHolder));
}

void TPictureSet::DrawImageList1(QImage& target, int index) const
{
    assert(index >= 0 && index < static_cast<int>(ImageList1.size()));
    assert(!ImageList1[index].isNull());
    // Opaque copy: the face's white replaces whatever the target held. Over
    // a whole card image that is a plain copy of the face's pixels.
    if (target.size() == ImageList1[index].size()) {
        target = ImageList1[index].copy();
        return;
    }
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, ImageList1[index]);
}

void TPictureSet::DrawImageList2(QImage& target, int index) const
{
    assert(index >= 0 && index < static_cast<int>(ImageList2.size()));
    assert(!ImageList2[index].isNull());
    // The mark's white is transparent, so only the ring lands on the target.
    QPainter painter(&target);
    painter.drawImage(0, 0, ImageList2[index]);
}
