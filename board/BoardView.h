#pragma once

#include <string>

class TPerCard;

// What the board asks of the screen. The board never draws; a window, a
// recorder in a test or a view that does nothing at all can stand behind it.
// Every call comes from the board, on the one thread that runs the game.
class TBoardView
{
public:
    virtual ~TBoardView() = default;

    // First step of every deal. Throws away the previous game's card images,
    // makes a fresh card back and 24 blank card images, and turns every card
    // to show the back. Afterwards no card shows a face or a match mark.
    virtual void NewCardImages() = 0;

    // Called once per deal, after NewCardImages, with the picture (1..12) of
    // each card. Draws each card's face into that card's image; nothing on
    // screen changes until ShowFace or Addpaint hands an image to a card.
    virtual void DrawCardFaces(const TPerCard& cardPair) = 0;

    // Card `card` (1..24) shows the card back again.
    virtual void ShowBack(int card) = 0;

    // Card `card` (1..24) shows its card image as it stands now: its face,
    // with the match mark if Addpaint has put one there.
    virtual void ShowFace(int card) = 0;

    // Cards `a` and `b` have been found as a pair: puts the match mark over
    // both images and shows both again, so the mark appears on screen.
    virtual void Addpaint(int a, int b) = 0;

    // The main window's title becomes `text` (UTF-8) at once.
    virtual void SetCaption(const std::string& text) = 0;
};
