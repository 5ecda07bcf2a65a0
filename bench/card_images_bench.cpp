// The picture side of a deal and of a match, without any window: the 25 card
// images made afresh with every face drawn, and the match mark put on a card.
#include "CardImages.h"
#include "Cards.h"
#include "PictureLists.h"
#include "PictureSet.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// Faces 1..12 twice over, one card after another.
TPerCard EveryFaceTwice()
{
    TPerCard cardPair;
    for (int card = 1; card <= CardCount; ++card) {
        cardPair[card] = (card - 1) % PairCount + 1;
    }
    return cardPair;
}

void BM_CardImagesDeal(benchmark::State& state)
{
    const TPictureSet pictures;
    const TPictureLists lists(pictures);
    TCardImages images;
    const TPerCard cardPair = EveryFaceTwice();
    for (auto _ : state) {
        images.NewSet(pictures);
        images.DrawFaces(lists, cardPair);
        benchmark::DoNotOptimize(images.CardBitmap(CardCount).constBits());
    }
}
BENCHMARK(BM_CardImagesDeal);

void BM_CardImagesMark(benchmark::State& state)
{
    const TPictureSet pictures;
    const TPictureLists lists(pictures);
    TCardImages images;
    const TPerCard cardPair = EveryFaceTwice();
    for (auto _ : state) {
        state.PauseTiming();
        images.NewSet(pictures);
        images.DrawFaces(lists, cardPair);
        state.ResumeTiming();
        images.AddMark(lists, 1);
        benchmark::DoNotOptimize(images.CardBitmap(1).constBits());
    }
}
BENCHMARK(BM_CardImagesMark);

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
