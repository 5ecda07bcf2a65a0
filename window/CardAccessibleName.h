#pragma once

#include <QString>

// What a card shows, as a screen reader tells it.
enum class TCardShows
{
    Back,  // face down
    Face,  // face up, not yet matched
    Found, // one of a found pair
};

// The accessible name of card `card` (1..24): where it lies, row and column
// counted from 1, then what it shows. `face` (1..12) is the chick dealt to
// the card; a face-down card does not give it away.
QString CardAccessibleName(int card, TCardShows shows, int face = 0);
