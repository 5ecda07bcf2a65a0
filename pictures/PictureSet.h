#pragma once

#include "PictureSlot.h"

#include <QIcon>
#include <QImage>

#include <array>

// The one owner of the game's built-in pictures, the holders Image1..Image14
// and the small icon, each decoded once, and the program icon made of them.
class TPictureSet
{
public:
    static constexpr int PictureSize = 32;

    // Decodes every built-in picture.
    TPictureSet();

    // A picture as decoded, palette and all.
    const QImage& Picture(TPictureSlot slot) const;

    // One size (16 or 32) of the program icon, with transparency: face 9 with
    // its white see-through, or the 16 x 16 redrawing of the same chick.
    QImage ProgramIconImage(int size) const;

    // Both sizes of the program icon.
    QIcon ProgramIcon() const;

private:
    std::array<QImage, PictureSlotCount> Pictures;
};
