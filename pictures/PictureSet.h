#pragma once

#include "PictureSlot.h"

#include <QIcon>
#include <QImage>

#include <array>

// The one owner of the game's built-in pictures: each decoded once, the two
// picture lists that the card images are drawn from, and the program icon.
class TPictureSet
{
public:
    static constexpr int PictureSize = 32;

    // Decodes every built-in picture and fills the picture lists in the same
    // step: ImageList1 with the faces Image2..Image13, every pixel drawn, and
    // ImageList2 with the match mark Image14, white transparent.
    TPictureSet();

    // A picture as decoded, palette and all.
    const QImage& Picture(TPictureSlot slot) const;

    // Draws ImageList1 entry `index` (0..11) into `target` at (0, 0), every
    // pixel, white included.
    void DrawImageList1(QImage& target, int index) const;

    // Draws the match mark, ImageList2's one entry, into `target` at (0, 0);
    // its white pixels leave the target as it was.
    void DrawImageList2(QImage& target) const;

    // One size (16 or 32) of the program icon, with transparency: face 9 with
    // its white see-through, or the 16 x 16 redrawing of the same chick.
    QImage ProgramIconImage(int size) const;

    // Both sizes of the program icon.
    QIcon ProgramIcon() const;

private:
    std::array<QImage, PictureSlotCount> Pictures;
    std::array<QImage, PairCount> ImageList1;
    QImage ImageList2; // a list of one: the match mark
};
