#pragma once

#include "Cards.h"

#include <QImage>

#include <array>

class TPictureLists;
class TPictureSet;

// The images the cards show: one card back shared by every face-down card and
// one image per card. A deal replaces the whole set.
class TCardImages
{
public:
    // Releases the previous set, makes BackBitmap from the card back (every
    // pixel copied) and 24 all-white card images.
    void NewSet(const TPictureSet& pictures);

    // Draws each card's face, ImageList1 entry cardPair[N] - 1, into its image.
    void DrawFaces(const TPictureLists& lists, const TPerCard& cardPair);

    // Puts the match mark over card `card`'s image; the face stays visible
    // inside and outside the ring.
    void AddMark(const TPictureLists& lists, int card);

    const QImage& BackBitmap() const { return Back; }
    const QImage& CardBitmap(int card) const { return Cards[card - 1]; }
    // The face (1..12) drawn into card `card`'s image, 0 while it is blank.
    int Face(int card) const { return Faces[card]; }

private:
    QImage Back;
    std::array<QImage, CardCount> Cards;
    TPerCard Faces;
};
