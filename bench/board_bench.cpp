#include "Board.h"
#include "BoardView.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// A screen that shows nothing, so only the rules are timed.
class TNullView : public TBoardView
{
public:
    void NewCardImages() override {}
    void DrawCardFaces(const TPerCard&) override {}
    void ShowBack(int) override {}
    void ShowFace(int) override {}
    void Addpaint(int, int) override {}
    void SetCaption(const std::string&) override {}
};

// Clicks that find every pair of the board's current layout in one turn each.
std::vector<int> PerfectGame(const TBoard& board)
{
    std::vector<int> clicks;
    for (int picture = 1; picture <= PairCount; ++picture) {
        // Both cards of a picture go in side by side, so clicks 1 and 2 make one turn, 3 and 4 the
        // next: 24 clicks, 12 turns.
        for (int card = 1; card <= CardCount; ++card) {
            if (board.CardPair()[card] == picture) {
                clicks.push_back(card);
            }
        }
    }
    return clicks;
}

void BM_Deal(benchmark::State& state)
{
    TNullView view;
    TBoard board(view);
    for (auto _ : state) {
        board.Initial();
        // The deal must reach memory, where the next Initial would read it.
        benchmark::DoNotOptimize(&board.CardPair());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Deal);

void BM_WholeGame(benchmark::State& state)
{
    TNullView view;
    // A constant clock seeds every deal alike, so clicks taken from the first layout still pair up
    // after each later Initial().
    TBoard board(view, [] { return 0u; });
    board.Initial();
    const std::vector<int> clicks = PerfectGame(board);
    for (auto _ : state) {
        board.Initial();
        for (int card : clicks) {
            board.BtClick(card);
        }
        benchmark::DoNotOptimize(board.TurnCount());
    }
}
BENCHMARK(BM_WholeGame);

} // namespace

BENCHMARK_MAIN();
