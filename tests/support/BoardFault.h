#pragma once

#include <string>

class TBoard;

// Checks every rule that must hold between clicks: the layout holds each
// picture on exactly two cards, a done card is open, found pairs match, and
// the cards that are open but not done are the ones the phase says. Returns
// an empty string when all holds, otherwise what is wrong.
std::string BoardFault(const TBoard& board);
