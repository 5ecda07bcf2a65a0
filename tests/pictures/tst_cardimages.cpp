#include "Board.h"
#include "CardImages.h"
#include "Fixtures.h"
#include "PictureLists.h"
#include "PictureSet.h"
#include "PixelCompare.h"
#include "RecordingView.h"

#include <QTest>

#include <array>

using Colour::Blue;
using Colour::White;

namespace {

// A pair of the midnight deal: cards 1 and 17 carry face 5.
constexpr int PairA = 1;
constexpr int PairB = 17;
// Cards count from 1 and the layout array from 0, so this compares entries 0 and 16. The build
// stops if the two cards are no longer a pair.
static_assert(MidnightLayout[PairA - 1] == MidnightLayout[PairB - 1]);

// The layout dealt at `millisecond`, as the board deals it.
TPerCard DealtAt(quint32 millisecond)
{
    TRecordingView view;
    TBoard board(view, [=] { return millisecond; });
    board.Initial();
    return board.CardPair();
}

QImage Face(const TPictureSet& pictures, int face)
{
    return pictures.Picture(FaceSlot(face));
}

// The two areas the ring leaves free; a pixel of the ring itself belongs to neither.
enum TZone
{
    Inside,
    Outside
};

// How many pixels of `face` that are not white, inside the ring's hole or
// outside the ring, `image` shows unchanged.
int ColouredPixels(const QImage& image, const QImage& face, TZone zone)
{
    int count = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Pixel (23, 26) is blue in the mark though it lies in the hole: 7.5² + 10.5² = 166.5,
            // within 13² = 169. It is left out because the face cannot show there.
            const bool inZone = zone == Inside ? CentreWithin(x, y, 13) && !(x == 23 && y == 26)
                                               : !CentreWithin(x, y, 16);
            // The comparison adds 0 or 1. White pixels are skipped, or the empty background would
            // count as part of the face.
            count += inZone && face.pixel(x, y) != White && image.pixel(x, y) == face.pixel(x, y);
        }
    }
    return count;
}

} // namespace

// The card images on their own, dealt and marked the way the board view's
// operations do it; how the window hands them to its buttons is the window
// tests' part.
class TCardImagesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void dealDrawsEachCardsFace_data();
    void dealDrawsEachCardsFace();
    void backIsTheCardBackAndNoCardsImage();
    void markLiesOverTheFace();
    void markTouchesOnlyThePair();
    void copiesTakenEarlierDoNotChange();
    void newSetMakesBlankCards();
    void newSetReleasesThePrevious();

private:
    // The midnight deal, drawn and not yet marked.
    void Deal();
    void MarkThePair();

    const TPictureSet Pictures;
    const TPictureLists Lists{Pictures};
    TCardImages Images;
    const TPerCard Midnight = DealtAt(0);
};

void TCardImagesTest::init()
{
    Deal();
}

void TCardImagesTest::Deal()
{
    Images.NewSet(Pictures);
    Images.DrawFaces(Lists, Midnight);
}

void TCardImagesTest::MarkThePair()
{
    Images.AddMark(Lists, PairA);
    Images.AddMark(Lists, PairB);
}

// The first and last millisecond of a day and one between, so the test does not rest on a single
// layout.
void TCardImagesTest::dealDrawsEachCardsFace_data()
{
    QTest::addColumn<quint32>("millisecond");
    QTest::newRow("00:00:00.000") << MillisecondOfDay(0, 0, 0, 0);
    QTest::newRow("12:34:56.789") << MillisecondOfDay(12, 34, 56, 789);
    QTest::newRow("23:59:59.999") << MillisecondOfDay(23, 59, 59, 999);
}

void TCardImagesTest::dealDrawsEachCardsFace()
{
    QFETCH(quint32, millisecond);
    const TPerCard cardPair = DealtAt(millisecond);
    Images.NewSet(Pictures);
    Images.DrawFaces(Lists, cardPair);
    for (int card = 1; card <= CardCount; ++card) {
        const QImage& image = Images.CardBitmap(card);
        QCOMPARE(image.size(), QSize(32, 32));
        const QString difference = FirstDifference(image, Face(Pictures, cardPair[card]));
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("card %1: ").arg(card) + difference));
        QCOMPARE(Images.Face(card), cardPair[card]);
    }
}

void TCardImagesTest::backIsTheCardBackAndNoCardsImage()
{
    const QImage& back = Images.BackBitmap();
    QVERIFY(FirstDifference(back, Pictures.Picture(CardBack)).isEmpty());
    QCOMPARE(back.size(), QSize(32, 32));
    MarkThePair();
    QVERIFY(FirstDifference(back, Pictures.Picture(CardBack)).isEmpty());
    for (int card = 1; card <= CardCount; ++card) {
        QVERIFY(back.constBits() != Images.CardBitmap(card).constBits());
    }
}

void TCardImagesTest::markLiesOverTheFace()
{
    MarkThePair();
    const QImage face = Face(Pictures, Midnight[PairA]);
    for (int card : {PairA, PairB}) {
        const QImage& image = Images.CardBitmap(card);
        const QString difference =
            FirstDifference(image, WithRing(face, Pictures.Picture(MatchMark)));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // The chick shows inside the ring and the ground strip outside it.
        QVERIFY(ColouredPixels(image, face, Inside) > 100);
        QVERIFY(ColouredPixels(image, face, Outside) > 0);
        QCOMPARE(image.pixel(16, 0), Blue);
        QCOMPARE(image.pixel(23, 26), Blue);
        QCOMPARE(image.pixel(0, 31), White);
    }
}

void TCardImagesTest::markTouchesOnlyThePair()
{
    std::array<QImage, CardCount + 1> before; // by card number, [0] unused
    for (int card = 1; card <= CardCount; ++card) {
        before[card] = Images.CardBitmap(card);
    }
    MarkThePair();
    for (int card = 1; card <= CardCount; ++card) {
        if (card == PairA || card == PairB) {
            continue;
        }
        QCOMPARE(Images.CardBitmap(card).cacheKey(), before[card].cacheKey());
        QVERIFY(FirstDifference(Images.CardBitmap(card), Face(Pictures, Midnight[card])).isEmpty());
    }
}

void TCardImagesTest::copiesTakenEarlierDoNotChange()
{
    // A copy of a face taken before the mark keeps the unmarked face.
    const QImage unmarked = Images.CardBitmap(PairA);
    MarkThePair();
    QVERIFY(FirstDifference(unmarked, Face(Pictures, Midnight[PairA])).isEmpty());
    QVERIFY(!FirstDifference(Images.CardBitmap(PairA), unmarked).isEmpty());

    // Copies of blank images taken before the faces are drawn stay white.
    Images.NewSet(Pictures);
    const QImage blank = Images.CardBitmap(1);
    Images.DrawFaces(Lists, Midnight);
    QImage white(32, 32, QImage::Format_RGB32);
    white.fill(Qt::white);
    QVERIFY(FirstDifference(blank, white).isEmpty());
    QVERIFY(!FirstDifference(Images.CardBitmap(1), white).isEmpty());
}

void TCardImagesTest::newSetMakesBlankCards()
{
    MarkThePair();
    Images.NewSet(Pictures);
    QImage white(32, 32, QImage::Format_RGB32);
    white.fill(Qt::white);
    for (int card = 1; card <= CardCount; ++card) {
        const QString difference = FirstDifference(Images.CardBitmap(card), white);
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("card %1: ").arg(card) + difference));
        QCOMPARE(Images.Face(card), 0);
    }
    QVERIFY(FirstDifference(Images.BackBitmap(), Pictures.Picture(CardBack)).isEmpty());
}

void TCardImagesTest::newSetReleasesThePrevious()
{
    for (int deal = 0; deal < 50; ++deal) {
        QImage oldBack = Images.BackBitmap();
        QImage oldCard = Images.CardBitmap(1 + deal % CardCount);
        Deal();
        // Nothing but these copies still refers to the previous set.
        QVERIFY(oldCard.isDetached());
        QVERIFY(oldBack.isDetached());
    }
}

QTEST_MAIN(TCardImagesTest)
#include "tst_cardimages.moc"
