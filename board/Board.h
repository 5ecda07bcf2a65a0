#pragma once

#include "Cards.h"
#include "Clock.h"
#include "DealRandom.h"

#include <cstdint>

class TBoardView;

// Where the current turn stands.
enum TClickPhase : std::int32_t
{
    NoneOpen = 0, // no unmatched card is face up; the next click starts a turn
    OneOpen = 1,  // FirstCard is face up; the next closed card completes the turn
    TwoOpen = 2,  // FirstCard and SecondCard are up and differ; both must go back
    OneLeft = 3,  // one of the two has gone back, the other is still up
};

// The state of one game and the rules of a click. It shows everything through
// its view and never draws; the window that owns it is also its view.
class TBoard
{
public:
    // Deals read the real UTC clock unless a test gives another one.
    explicit TBoard(TBoardView& view, TMillisecondClock clock = UtcMillisecondOfDay);

    // Starts a new game: new card images, a fresh random layout, every card
    // face down, no turns counted.
    void Initial();

    // A click on card `card`. Numbers outside 1..24 are ignored.
    void BtClick(int card);

    const TPerCard& CardPair() const { return Pairs; }
    const TPerCard& CardOpen() const { return Open; }
    const TPerCard& CardDone() const { return Done; }
    TClickPhase ClickPhase() const { return Phase; }
    std::int32_t FirstCard() const { return First; }
    std::int32_t SecondCard() const { return Second; }
    std::int32_t TurnCount() const { return Turns; }

private:
    void Deal();
    void OpenCard(int card);
    void CloseCard(int card);

    TBoardView& View;
    TMillisecondClock Clock;
    TDealRandom Generator;

    TPerCard Pairs;
    TPerCard Open;
    TPerCard Done;
    TClickPhase Phase = NoneOpen;
    std::int32_t First = 1;
    std::int32_t Second = 1;
    std::int32_t Turns = 0;
};
