#pragma once

#include "Cards.h"

#include <QRect>

// Where the card buttons stand in the main window's client area. A button is
// one pixel larger than the grid's pitch, so neighbours overlap by a pixel
// and the grid covers the client area exactly.
constexpr int CardPitch = 40;
constexpr int CardButtonSide = CardPitch + 1;
constexpr int GridWidth = CardPitch * ColumnCount + 1;
constexpr int GridHeight = CardPitch * RowCount + 1;

inline QRect CardButtonRect(int card)
{
    return {CardPitch * CardColumn(card), CardPitch * CardRow(card), CardButtonSide,
            CardButtonSide};
}

// The card whose button is created `index`-th (0..23): down each column, the
// columns from left to right. Later buttons lie on top of earlier ones.
constexpr int CardInCreationOrder(int index)
{
    return CardAt(index % RowCount, index / RowCount);
}
