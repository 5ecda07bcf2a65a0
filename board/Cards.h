#pragma once

#include <array>
#include <cassert>
#include <cstdint>

// The table: 24 cards in 6 columns and 4 rows, twelve pairs of pictures.
// Cards are numbered 1..24 row by row from the top left; pictures 1..12.
constexpr int CardCount = 24;
constexpr int PairCount = 12;
constexpr int ColumnCount = 6;
constexpr int RowCount = 4;

constexpr bool IsCard(int card)
{
    return card >= 1 && card <= CardCount;
}
constexpr int CardRow(int card)
{
    return (card - 1) / ColumnCount;
}
constexpr int CardColumn(int card)
{
    return (card - 1) % ColumnCount;
}
constexpr int CardAt(int row, int column)
{
    return row * ColumnCount + column + 1;
}

// One 32-bit value per card, indexed by card number 1..24 as the game counts.
class TPerCard
{
public:
    std::int32_t& operator[](int card)
    {
        assert(IsCard(card));
        return Values[card - 1];
    }
    std::int32_t operator[](int card) const
    {
        assert(IsCard(card));
        return Values[card - 1];
    }
    void Fill(std::int32_t value) { Values.fill(value); }
    friend bool operator==(const TPerCard&, const TPerCard&) = default;

private:
    std::array<std::int32_t, CardCount> Values{};
};
