#pragma once

#include "BoardView.h"
#include "Cards.h"

#include <array>
#include <string>

class TBoard;

// A board view that keeps, for every card, what its image holds and what its
// button shows, following the same hand-over rules as the window: a button
// keeps its own copy of the image it was last given. Anything the board asks
// that the window could not do (a card outside 1..24, a picture outside 1..12)
// stops the program at once.
class TMirrorView : public TBoardView
{
public:
    void NewCardImages() override
    {
        Images.fill({});
        Buttons.fill({});
    }
    void DrawCardFaces(const TPerCard& cardPair) override;
    void ShowBack(int card) override { Button(card) = {}; }
    void ShowFace(int card) override { Button(card) = {false, Image(card)}; }
    void Addpaint(int a, int b) override;
    void SetCaption(const std::string& text) override { Caption = text; }

    // What the screen shows that does not fit the board: a found card shows
    // its face with the ring, an open card its plain face, a closed card the
    // back, and the title holds the turn count. Empty when all agrees.
    std::string Disagreement(const TBoard& board) const;

private:
    // Picture 0 is a blank white image, before DrawCardFaces.
    struct TImage
    {
        int Picture = 0;
        bool Ring = false;
        friend bool operator==(const TImage&, const TImage&) = default;
    };
    struct TButton
    {
        bool Back = true;
        TImage Copy; // what the image held when it was handed over
    };

    TImage& Image(int card);
    TButton& Button(int card);

    std::array<TImage, CardCount> Images;
    std::array<TButton, CardCount> Buttons;
    std::string Caption;
};
