#include "Board.h"

#include "BoardView.h"
#include "CaptionText.h"

#include <array>
#include <utility>

namespace {

// One entry of the deal's work area: a random key and the card value it
// carries while the keys are put in order.
struct TDealSlot
{
    float Key;
    std::int32_t Value;
};

} // namespace

TBoard::TBoard(TBoardView& view, TMillisecondClock clock) : View(view), Clock(std::move(clock)) {}

void TBoard::Initial()
{
    View.NewCardImages();
    Deal();
    View.DrawCardFaces(Pairs);
    Turns = 0;
    Phase = NoneOpen;
    View.SetCaption(CaptionText(Turns));
}

void TBoard::Deal()
{
    // Seeded afresh at every deal, so two deals in one millisecond match.
    Generator.Randomize(Clock());

    std::array<TDealSlot, CardCount> slots;
    for (int i = 0; i < CardCount; ++i) {
        // The key is rounded to single precision, so two different draws can
        // tie; the pass below settles ties in favour of the earlier slot.
        slots[i] = {static_cast<float>(Generator.Random()), i + 1};
    }
    Open.Fill(0);
    Done.Fill(0);

    // Largest key first, by a selection pass: each pass takes the largest key
    // in the rest of the slots and swaps it to the front. Only a strictly
    // greater key replaces the best so far, so among equal keys the earlier
    // slot wins, and a key of 0.0 is only taken as the pass's default. A
    // library sort would break ties differently and change the layouts.
    for (int i = 0; i < CardCount; ++i) {
        float best = 0.0f;
        int pick = i;
        for (int j = i; j < CardCount; ++j) {
            if (slots[j].Key > best) {
                best = slots[j].Key;
                pick = j;
            }
        }
        std::swap(slots[i], slots[pick]);
    }

    // Values 1..12 and 13..24 name the same twelve pictures, two cards each.
    for (int card = 1; card <= CardCount; ++card) {
        const std::int32_t value = slots[card - 1].Value;
        Pairs[card] = value <= PairCount ? value : value - PairCount;
    }
}

void TBoard::BtClick(int card)
{
    if (!IsCard(card) || Done[card] == 1) {
        return;
    }
    switch (Phase) {
    case NoneOpen:
        if (Open[card] != 1) {
            OpenCard(card);
            First = card;
            Phase = OneOpen;
        }
        break;
    case OneOpen:
        if (Open[card] != 1) {
            // The count and the title change before the second face shows.
            ++Turns;
            View.SetCaption(CaptionText(Turns));
            OpenCard(card);
            Second = card;
            Phase = TwoOpen;
            if (Pairs[First] == Pairs[card]) {
                Done[First] = 1;
                Done[card] = 1;
                Phase = NoneOpen;
                View.Addpaint(First, card);
            }
        }
        break;
    case TwoOpen:
        if (Open[card] != 0) {
            CloseCard(card);
            Phase = OneLeft;
        }
        break;
    case OneLeft:
        if (Open[card] != 0) {
            CloseCard(card);
            Phase = NoneOpen;
        }
        break;
    }
}

void TBoard::OpenCard(int card)
{
    View.ShowFace(card);
    Open[card] = 1;
}

void TBoard::CloseCard(int card)
{
    View.ShowBack(card);
    Open[card] = 0;
}
