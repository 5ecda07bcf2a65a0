// What a player waits for between a click and the repaint: a whole new game
// and the three kinds of card click, run through the real main window on the
// offscreen platform. Only the handler is timed; the repaint that follows is
// done outside the timing.
#include "Board.h"
#include "CardButton.h"
#include "Cards.h"
#include "Fixtures.h"
#include "Unit1.h"

#include <QAction>
#include <QApplication>

#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

// Each round sets the board up and repaints outside the timing, so rounds are
// counted rather than run for a fixed time.
constexpr benchmark::IterationCount Rounds = 1000;

// Every deal reads the same time of day, so every game has the same layout.
constexpr std::uint32_t FixedTime = MillisecondOfDay(12, 34, 56, 789);

struct TChosenCards
{
    int First = 0;  // a card
    int Second = 0; // the other card of its picture
    int Other = 0;  // a card with a different picture
};

TChosenCards FindCards(const TBoard& board)
{
    TChosenCards cards;
    cards.First = 1;
    for (int card = 2; card <= CardCount; ++card) {
        if (board.CardPair()[card] == board.CardPair()[1]) {
            cards.Second = card;
        } else if (cards.Other == 0) {
            cards.Other = card;
        }
    }
    return cards;
}

// The main window as the player sees it, shown and painted once.
class TShownForm
{
public:
    TShownForm() : Form([] { return FixedTime; })
    {
        Form.show();
        Repaint();
        Cards = FindCards(Form.Board());
    }

    void Click(int card) { Form.Bt(card)->click(); }
    void NewGame() { Form.findChild<QAction*>(QStringLiteral("New1"))->trigger(); }
    void Repaint() { QCoreApplication::processEvents(); }

    TForm1 Form;
    TChosenCards Cards;
};

// Times `timed` alone; `untimed` sets the board up for it and repaints.
template <typename Setup, typename Timed>
void TimeEach(benchmark::State& state, Setup untimed, Timed timed)
{
    for (auto _ : state) {
        untimed();
        const auto start = std::chrono::steady_clock::now();
        timed();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
}

void BM_NewGame(benchmark::State& state)
{
    TShownForm shown;
    TimeEach(
        state, [&] { shown.Repaint(); }, [&] { shown.NewGame(); });
}
BENCHMARK(BM_NewGame)->UseManualTime()->Iterations(Rounds);

using TCardChoice = int TChosenCards::*;

// Times one click on `clicked`, after New game and the clicks `before` that
// bring the turn to where the click finds it.
void BM_Click(benchmark::State& state, std::vector<TCardChoice> before, TCardChoice clicked)
{
    TShownForm shown;
    const TChosenCards cards = shown.Cards;
    TimeEach(
        state,
        [&] {
            shown.NewGame();
            for (TCardChoice card : before) {
                shown.Click(cards.*card);
            }
            shown.Repaint();
        },
        [&] { shown.Click(cards.*clicked); });
}

// A closed card opened as the first of a turn.
BENCHMARK_CAPTURE(BM_Click, OpensFirst, {}, &TChosenCards::First)
    ->UseManualTime()
    ->Iterations(Rounds);
// The second card of a turn, no match: counts the turn, retitles, shows it.
BENCHMARK_CAPTURE(BM_Click, OpensSecond, {&TChosenCards::First}, &TChosenCards::Other)
    ->UseManualTime()
    ->Iterations(Rounds);
// One of an unmatched pair turned back.
BENCHMARK_CAPTURE(BM_Click, TurnsBack, {&TChosenCards::First, &TChosenCards::Other},
                  &TChosenCards::Other)
    ->UseManualTime()
    ->Iterations(Rounds);
// The second card of a pair: counts, retitles, shows it and rings both.
BENCHMARK_CAPTURE(BM_Click, Matches, {&TChosenCards::First}, &TChosenCards::Second)
    ->UseManualTime()
    ->Iterations(Rounds);

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
