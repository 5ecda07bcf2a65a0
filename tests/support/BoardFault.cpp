/*
 * Makes one pass over the cards, then judges what that pass gathered, returning the text for the
 * first broken rule it meets. The order matters: a picture number is range-checked before it
 * indexes the tally, and both flags are known to be 0 or 1 before later checks compare them. The
 * last step derives from the click phase which cards may be open without being done and compares
 * that set with the real one.
 */
#include "BoardFault.h"

#include "Board.h"

#include <array>
#include <set>

namespace {

bool IsFlag(std::int32_t value)
{
    return value == 0 || value == 1;
}

} // namespace

std::string BoardFault(const TBoard& board)
{
    // Slot 0 stays unused so that a picture number can be the index directly.
    std::array<int, PairCount + 1> carriers{};
    std::set<int> openNotDone;
    for (int card = 1; card <= CardCount; ++card) {
        const std::int32_t pair = board.CardPair()[card];
        if (pair < 1 || pair > PairCount) {
            return "card " + std::to_string(card) + " carries no picture";
        }
        ++carriers[pair];
        const std::int32_t open = board.CardOpen()[card];
        const std::int32_t done = board.CardDone()[card];
        if (!IsFlag(open) || !IsFlag(done)) {
            return "card " + std::to_string(card) + " has a flag that is neither 0 nor 1";
        }
        if (done == 1 && open == 0) {
            return "card " + std::to_string(card) + " is done but face down";
        }
        if (open == 1 && done == 0) {
            openNotDone.insert(card);
        }
    }
    for (int pair = 1; pair <= PairCount; ++pair) {
        if (carriers[pair] != 2) {
            return "picture " + std::to_string(pair) + " is not on exactly two cards";
        }
    }
    for (int card = 1; card <= CardCount; ++card) {
        for (int other = card + 1; other <= CardCount; ++other) {
            if (board.CardPair()[card] == board.CardPair()[other] &&
                board.CardDone()[card] != board.CardDone()[other]) {
                return "only one card of a pair is done";
            }
        }
    }

    const int first = board.FirstCard();
    const int second = board.SecondCard();
    std::set<int> expected;
    switch (board.ClickPhase()) {
    // The expected set stays empty, so one card left open is already a fault.
    case NoneOpen:
        break;
    case OneOpen:
        expected = {first};
        break;
    case TwoOpen:
        // Equal cards must be caught before the set is built: {7, 7} would collapse to {7} and
        // pass for a single open card.
        if (first == second || board.CardPair()[first] == board.CardPair()[second]) {
            return "two cards are left open that match or are the same";
        }
        expected = {first, second};
        break;
    case OneLeft:
        // Either card of the turn may be the one left, so the expected set is taken from the board
        // once its size and membership are proved.
        if (openNotDone.size() != 1 ||
            (openNotDone.count(first) == 0 && openNotDone.count(second) == 0)) {
            return "not exactly one of the turn's two cards is left open";
        }
        expected = openNotDone;
        break;
    default:
        return "the phase is out of range";
    }
    if (openNotDone != expected) {
        return "the open cards do not fit the phase";
    }
    if (board.TurnCount() < 0) {
        return "the turn count is negative";
    }
    return {};
}
