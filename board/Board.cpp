#include "Board.h"

#include "BoardView.h"
#include "CaptionText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace {

// One entry of the deal's work area: a random key and the card value it
// carries while the keys are put in order.
struct TDealSlot
{
    float Key;
    std::int32_t Value;
};

// The pass compares one integer per slot instead of branching on floats,
// whose outcome is too random to predict. A key in [0, 1] orders like its bit
// pattern; the low byte ranks nearer positions higher, so the largest rank is
// the largest key at its first position. Keys of 0.0 rank by position alone,
// so when no key is above 0.0 the pass keeps the slot where it is.
std::uint64_t SelectionRank(float key, int position)
{
    return (std::uint64_t{std::bit_cast<std::uint32_t>(key)} << 8) | (0xFFu - position);
}

int PositionOfRank(std::uint64_t rank)
{
    return static_cast<int>(0xFFu - (rank & 0xFFu));
}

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
    Pairs.Fill(0);
    Open.Fill(0);
    Done.Fill(0);

    // Largest key first, by a selection pass: each pass takes the largest key
    // in the rest of the slots, the nearest one among equals, and swaps it to
    // the front. A library sort would break ties differently and change the
    // layouts.
    for (int i = 0; i < CardCount; ++i) {
        std::uint64_t best = 0;
        for (int j = i; j < CardCount; ++j) {
            best = std::max(best, SelectionRank(slots[j].Key, j));
        }
        std::swap(slots[i], slots[PositionOfRank(best)]);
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
