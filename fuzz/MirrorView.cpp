/*
 * Keeps a model of the card window and compares it with the board. Drawing changes Images, while a
 * button changes only when it is handed a copy, so a forgotten hand-over stays visible to
 * Disagreement. Requests out of range end the process through Require, whereas a mismatch is
 * returned as text for the caller to act on.
 */
#include "MirrorView.h"

#include "Board.h"
#include "CaptionText.h"

#include <cstdio>
#include <cstdlib>

namespace {

void Require(bool holds, const char* what, int number)
{
    if (!holds) {
        std::fprintf(stderr, "board view: %s (%d)\n", what, number);
        std::abort();
    }
}

} // namespace

TMirrorView::TImage& TMirrorView::Image(int card)
{
    Require(IsCard(card), "the board named a card outside the table", card);
    return Images[card - 1];
}

TMirrorView::TButton& TMirrorView::Button(int card)
{
    Require(IsCard(card), "the board named a card outside the table", card);
    return Buttons[card - 1];
}

void TMirrorView::DrawCardFaces(const TPerCard& cardPair)
{
    for (int card = 1; card <= CardCount; ++card) {
        const int picture = cardPair[card];
        Require(picture >= 1 && picture <= PairCount, "a face outside the picture list", picture);
        // Only the picture changes here; a ring set earlier stays until NewCardImages resets the
        // images.
        Image(card).Picture = picture;
    }
}

void TMirrorView::Addpaint(int a, int b)
{
    Require(a != b, "one card marked as both halves of a pair", a);
    for (int card : {a, b}) {
        // The ring must come before ShowFace, which copies the image: set afterwards, it would be
        // missing from the button.
        Image(card).Ring = true;
        ShowFace(card);
    }
}

std::string TMirrorView::Disagreement(const TBoard& board) const
{
    for (int card = 1; card <= CardCount; ++card) {
        const bool done = board.CardDone()[card] == 1;
        const bool open = board.CardOpen()[card] == 1;
        const TImage expectedImage{board.CardPair()[card], done};
        const TButton& shown = Buttons[card - 1];
        const char* fault = nullptr;
        // Compared for closed cards too, so a wrong face is reported before the card is ever
        // turned.
        if (!(Images[card - 1] == expectedImage)) {
            fault = "its image does not hold its face, ringed only when found";
        } else if (open && (shown.Back || !(shown.Copy == expectedImage))) {
            fault = done ? "found but not showing its face with the ring"
                         : "open but not showing its plain face";
        } else if (!open && !shown.Back) {
            fault = "closed but not showing the back";
        }
        if (fault) {
            return "card " + std::to_string(card) + ": " + fault;
        }
    }
    if (Caption != CaptionText(board.TurnCount())) {
        return "the title does not show the turn count";
    }
    return {};
}
