#pragma once

#include <QImage>

// A picture as a card button draws it: the image with every pixel of its
// bottom-left colour made see-through so that the button face shows there.
// Masking is done here, once per picture, so one masked card back can serve
// all 24 buttons of a deal.
struct TCardPicture
{
    TCardPicture() = default;
    explicit TCardPicture(const QImage& picture);

    QImage Glyph;
};
