#include "CardImages.h"

#include "BuiltInPictures.h"
#include "PictureSet.h"

#include <QPainter>

#include <cassert>

namespace {

constexpr int BackHolder = 1;

QImage WhiteCardImage()
{
    QImage image(TPictureSet::PictureSize, TPictureSet::PictureSize, DrawFormat);
    image.fill(Qt::white);
    return image;
}

} // namespace

void TCardImages::NewSet(const TPictureSet& pictures)
{
    // Assigning fresh images lets the last deal's go; a button that still
    // shows one keeps its own reference until it is given a new image.
    Back = WhiteCardImage();
    {
        QPainter painter(&Back);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, pictures.Image(BackHolder));
    }
    for (QImage& card : Cards) {
        card = WhiteCardImage();
    }
}

void TCardImages::DrawFaces(const TPictureSet& pictures, const TPerCard& cardPair)
{
    for (int card = 1; card <= CardCount; ++card) {
        assert(cardPair[card] >= 1 && cardPair[card] <= PairCount);
        pictures.DrawImageList1(Cards[card - 1], cardPair[card] - 1);
    }
}

void TCardImages::AddMark(const TPictureSet& pictures, int card)
{
    assert(IsCard(card));
    pictures.DrawImageList2(Cards[card - 1], 0);
}
