#pragma once

#include "Cards.h"

#include <QImage>

#include <array>

class TPictureSet;

// The two picture lists the card images are drawn from: ImageList1 with the
// twelve faces, every pixel drawn, and ImageList2 with the match mark, white
// transparent. Made from the decoded pictures, both are filled in one step.
class TPictureLists
{
public:
    // Both lists empty, with nothing to draw: any draw stops at an assert.
    TPictureLists() = default;

    // Adds Image2..Image13 to ImageList1 in that order with no transparent
    // colour, then Image14 to ImageList2 with white as the transparent colour.
    explicit TPictureLists(const TPictureSet& pictures);

    // Draws ImageList1 entry `index` (0..11) into `target` at (0, 0), every
    // pixel, white included. The target must be a card image: the size and
    // format of the faces.
    void DrawImageList1(QImage& target, int index) const;

    // Draws the match mark, ImageList2's one entry, into `target` at (0, 0);
    // its white pixels leave the target as it was.
    void DrawImageList2(QImage& target) const;

private:
    std::array<QImage, PairCount> ImageList1;
    QImage ImageList2; // a list of one: the match mark
};
