#pragma once

#include "Cards.h"

// The built-in pictures: the holders Image1..Image14 in their order, then the
// small program icon. Holder ImageN is slot N - 1. pictures/CMakeLists.txt
// lists their files in this order.
enum TPictureSlot : int
{
    CardBack,                             // Image1
    FirstFace,                            // Image2, face 1
    LastFace = FirstFace + PairCount - 1, // Image13, face 12
    MatchMark,                            // Image14
    SmallIcon,                            // the 16 x 16 program icon
    PictureSlotCount
};

// The slot of face `face` (1..12).
constexpr TPictureSlot FaceSlot(int face)
{
    return TPictureSlot(FirstFace + face - 1);
}
