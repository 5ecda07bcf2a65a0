// Plays the rules with input bytes as the clock and the clicks, and stops at
// the first step after which the board breaks a rule or the screen no longer
// shows what the board holds.
#include "Board.h"
#include "BoardFault.h"
#include "Fixtures.h"
#include "MirrorView.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Each byte is one step, by its value modulo StepKinds: a click on card
// 0..25 (1..24 are on the table, 0 and 25 lie just outside), a click on the
// card that carries the same picture as the turn's first card, which makes
// the long games with many found pairs common, or a new game, where the byte
// after it moves the clock on by that many milliseconds (0 deals again in the
// same millisecond).
constexpr int StepKinds = 32;
constexpr int ClickRange = CardCount + 2;
constexpr int PartnerSteps = 4;

enum class TStep
{
    Click,
    ClickPartner,
    NewGame,
};

TStep StepOf(std::uint8_t byte)
{
    const int kind = byte % StepKinds;
    if (kind < ClickRange) {
        return TStep::Click;
    }
    return kind < ClickRange + PartnerSteps ? TStep::ClickPartner : TStep::NewGame;
}

// libFuzzer takes every cell of this section that turns non-zero as new
// ground, like a branch taken for the first time: one cell for each turn
// count and number of pairs found, so inputs that reach deeper into a game
// are kept and bred from.
constexpr int TurnCells = 64;
__attribute__((used, section("__libfuzzer_extra_counters")))
std::uint8_t GameDepth[TurnCells][PairCount + 1];

void MarkDepth(const TBoard& board)
{
    int found = 0;
    for (int card = 1; card <= CardCount; ++card) {
        found += board.CardDone()[card];
    }
    const int turns = board.TurnCount() < TurnCells ? board.TurnCount() : TurnCells - 1;
    GameDepth[turns][found / 2] = 1;
}

class TInput
{
public:
    TInput(const std::uint8_t* data, std::size_t size) : Data(data), Left(size) {}
    bool Empty() const { return Left == 0; }
    std::uint8_t Byte()
    {
        if (Empty()) {
            return 0;
        }
        --Left;
        return *Data++;
    }
    // The first four bytes, little end first, as a millisecond of the day.
    std::uint32_t MillisecondOfDay()
    {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            value |= std::uint32_t{Byte()} << shift;
        }
        return value % MillisecondsPerDay;
    }

private:
    const std::uint8_t* Data;
    std::size_t Left;
};

// What was done last, for the message: the card clicked, or a deal.
constexpr int DealStep = -1;

void Check(bool holds, const std::string& fault, int step)
{
    if (!holds) {
        if (step == DealStep) {
            std::fprintf(stderr, "after a deal: %s\n", fault.c_str());
        } else {
            std::fprintf(stderr, "after a click on card %d: %s\n", step, fault.c_str());
        }
        std::abort();
    }
}

void CheckBoard(const TBoard& board, const TMirrorView& view, int step)
{
    const std::string fault = BoardFault(board);
    Check(fault.empty(), fault, step);
    const std::string disagreement = view.Disagreement(board);
    Check(disagreement.empty(), disagreement, step);
    // Only now are the flags and the count known to be in range.
    MarkDepth(board);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TInput input(data, size);
    std::uint32_t now = input.MillisecondOfDay();
    TMirrorView view;
    TBoard board(view, [&now] { return now; });

    board.Initial();
    CheckBoard(board, view, DealStep);
    while (!input.Empty()) {
        const std::uint8_t action = input.Byte();
        switch (StepOf(action)) {
        case TStep::NewGame: {
            const std::uint32_t step = input.Byte();
            const TPerCard before = board.CardPair();
            now = (now + step) % MillisecondsPerDay;
            board.Initial();
            CheckBoard(board, view, DealStep);
            Check(board.TurnCount() == 0, "the count did not start again", DealStep);
            Check(step != 0 || board.CardPair() == before,
                  "a deal in the same millisecond gave another layout", DealStep);
            break;
        }
        case TStep::ClickPartner: {
            const int card = PartnerOf(board.CardPair(), board.FirstCard());
            board.BtClick(card);
            CheckBoard(board, view, card);
            break;
        }
        case TStep::Click: {
            const int card = action % StepKinds;
            board.BtClick(card);
            CheckBoard(board, view, card);
            break;
        }
        }
    }
    return 0;
}
