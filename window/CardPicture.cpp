/*
 * Builds the masked glyph; a null image has no corner pixel and leaves Glyph null.
 */
#include "CardPicture.h"

#include "Masking.h"

TCardPicture::TCardPicture(const QImage& picture)
{
    if (!picture.isNull()) {
        Glyph = Masked(picture, picture.pixel(0, picture.height() - 1));
    }
}
