#include "CardImages.h"

#include "Masking.h"
#include "PictureLists.h"
#include "PictureSet.h"

#include <cassert>

namespace {

QImage WhiteCardImage()
{
    QImage image(TPictureSet::PictureSize, TPictureSet::PictureSize, DrawFormat);
    image.fill(Qt::white);
    return image;
}

} // namespace

void TCardImages::NewSet(const TPictureSet& pictures)
{
    // Assigning fresh images lets the last deal's go. Every pixel of the
    // back is copied, so the back is the picture itself.
    Back = pictures.Picture(CardBack).convertToFormat(DrawFormat);
    for (QImage& card : Cards) {
        card = WhiteCardImage();
    }
    Faces.Fill(0);
}

void TCardImages::DrawFaces(const TPictureLists& lists, const TPerCard& cardPair)
{
    for (int card = 1; card <= CardCount; ++card) {
        assert(cardPair[card] >= 1 && cardPair[card] <= PairCount);
        lists.DrawImageList1(Cards[card - 1], cardPair[card] - 1);
    }
    Faces = cardPair;
}

void TCardImages::AddMark(const TPictureLists& lists, int card)
{
    assert(IsCard(card));
    lists.DrawImageList2(Cards[card - 1]);
}
