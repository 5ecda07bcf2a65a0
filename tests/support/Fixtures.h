#pragma once

#include "Cards.h"

#include <array>
#include <cstdint>

// Facts that several tests share, written once.

constexpr std::uint32_t MillisecondsPerDay = 24u * 60u * 60u * 1000u;

// A time of day as the game's clock gives it.
constexpr std::uint32_t MillisecondOfDay(int hour, int minute, int second, int millisecond)
{
    return static_cast<std::uint32_t>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond);
}

// Layouts the game deals at known UTC times: the pictures of cards 1..24.
// The end-to-end tests start the game at these times too.
//   card         1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24
//   midnight     5  3 10  2  7 11  9  6 12 10  9  6  8  7 12  4  5  4  8 11  1  3  2  1
//   afternoon    2 12  3  1  9  9  5 12  6  8 10  8  1  6  3  2  4 11  7 11  5  7 10  4
constexpr std::uint32_t Midnight = MillisecondOfDay(0, 0, 0, 0);
constexpr std::array<int, CardCount> MidnightLayout{5, 3, 10, 2, 7, 11, 9, 6,  12, 10, 9, 6,
                                                    8, 7, 12, 4, 5, 4,  8, 11, 1,  3,  2, 1};
constexpr std::uint32_t Afternoon = MillisecondOfDay(12, 34, 56, 789);
constexpr std::array<int, CardCount> AfternoonLayout{2, 12, 3, 1, 9, 9,  5, 12, 6, 8, 10, 8,
                                                     1, 6,  3, 2, 4, 11, 7, 11, 5, 7, 10, 4};

// The other card that carries card `card`'s picture in `cardPair`; 0 if none.
inline int PartnerOf(const TPerCard& cardPair, int card)
{
    for (int other = 1; other <= CardCount; ++other) {
        if (other != card && cardPair[other] == cardPair[card]) {
            return other;
        }
    }
    return 0;
}

// The colours of the built-in pictures, as QImage::pixel gives them (opaque
// 0xAARRGGBB), with no toolkit needed to name them.
namespace Colour {
constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Black = 0xFF000000;
constexpr std::uint32_t Red = 0xFFFF0000;
constexpr std::uint32_t Green = 0xFF00FF00;
constexpr std::uint32_t Blue = 0xFF0000FF;
constexpr std::uint32_t Yellow = 0xFFFFFF00;
constexpr std::uint32_t Magenta = 0xFFFF00FF;
constexpr std::uint32_t Cyan = 0xFF00FFFF;
constexpr std::uint32_t DarkRed = 0xFF7F0000;
constexpr std::uint32_t DarkGreen = 0xFF007F00;
constexpr std::uint32_t Teal = 0xFF007F7F;
} // namespace Colour
