/*
 * Checks the images TCardImages keeps for the cards by playing real deals and clicks through a
 * TBoard. The board calls TButtonView, which draws through TCardImages and copies the result into
 * Shown, so a test can compare what the set holds with what a button was given. Equal pixels are
 * checked with FirstDifference. Equal cache keys say more: both sides share one block of pixels.
 * The midnight layout is fixed, which is why the tests can name a pair by its card numbers.
 */
#include "Board.h"
#include "BoardView.h"
#include "CardImages.h"
#include "Fixtures.h"
#include "PictureSet.h"
#include "PixelCompare.h"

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

// Stands in for the main window: draws through TCardImages and, like a card
// button, keeps its own copy of each image it is shown.
class TButtonView : public TBoardView
{
public:
    TPictureSet Pictures;
    TCardImages Images;
    // Assigning a QImage shares its pixels until one side is written to, so an entry here keeps an
    // image alive as a button would.
    std::array<QImage, CardCount + 1> Shown; // by card number, [0] unused

    // Giving every button the new back also drops the last copies of the previous set, which
    // newSetReleasesThePrevious depends on.
    void NewCardImages() override
    {
        Images.NewSet(Pictures);
        for (int card = 1; card <= CardCount; ++card) {
            ShowBack(card);
        }
    }
    // Shown is left alone here: drawing the faces must not turn any card over.
    void DrawCardFaces(const TPerCard& cardPair) override { Images.DrawFaces(Pictures, cardPair); }
    void ShowBack(int card) override { Shown[card] = Images.BackBitmap(); }
    void ShowFace(int card) override { Shown[card] = Images.CardBitmap(card); }
    void Addpaint(int a, int b) override
    {
        // The mark goes into the card's image first and the button gets its copy after that. The
        // copy taken earlier still has the unmarked pixels.
        for (int card : {a, b}) {
            Images.AddMark(Pictures, card);
            Shown[card] = Images.CardBitmap(card);
        }
    }
    void SetCaption(const std::string&) override {}
};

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
    void buttonCopiesDoNotChange();
    void newSetMakesBlankCards();
    void newSetReleasesThePrevious();

private:
    TButtonView View;
    // Board is built from View, so View has to be declared first. The clock always says 0, which
    // gives the midnight layout.
    TBoard Board{View, [] { return 0u; }};
};

// Qt Test calls this before each test function and each data row, on the same object, so every
// test starts from a new deal.
void TCardImagesTest::init()
{
    Board.Initial();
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
    TButtonView view;
    TBoard board(view, [=] { return millisecond; });
    board.Initial();
    for (int card = 1; card <= CardCount; ++card) {
        const QImage& image = view.Images.CardBitmap(card);
        QCOMPARE(image.size(), QSize(32, 32));
        const QString difference =
            FirstDifference(image, Face(view.Pictures, board.CardPair()[card]));
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("card %1: ").arg(card) + difference));
        QCOMPARE(view.Images.Face(card), board.CardPair()[card]);
        // Dealing shows no face: every card still shows the back.
        QCOMPARE(view.Shown[card].cacheKey(), view.Images.BackBitmap().cacheKey());
    }
}

void TCardImagesTest::backIsTheCardBackAndNoCardsImage()
{
    const QImage& back = View.Images.BackBitmap();
    QVERIFY(FirstDifference(back, View.Pictures.Picture(CardBack)).isEmpty());
    QCOMPARE(back.size(), QSize(32, 32));
    // Opening the pair draws the mark on two card images. The back, held by reference, is compared
    // again to show that none of it landed there.
    Board.BtClick(PairA);
    Board.BtClick(PairB);
    QVERIFY(FirstDifference(back, View.Pictures.Picture(CardBack)).isEmpty());
    for (int card = 1; card <= CardCount; ++card) {
        QVERIFY(back.constBits() != View.Images.CardBitmap(card).constBits());
    }
}

void TCardImagesTest::markLiesOverTheFace()
{
    Board.BtClick(PairA);
    Board.BtClick(PairB);
    // Makes sure the clicks did find a pair before the pixels are judged.
    QCOMPARE(Board.CardDone()[PairA], 1);
    const QImage face = Face(View.Pictures, Board.CardPair()[PairA]);
    const QImage& mark = View.Pictures.Picture(MatchMark);
    for (int card : {PairA, PairB}) {
        const QImage& image = View.Images.CardBitmap(card);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Only the mark's blue is laid over the face; its white lets the face through.
                const QRgb expected = mark.pixel(x, y) == Blue ? Blue : face.pixel(x, y);
                QCOMPARE(image.pixel(x, y), expected);
            }
        }
        // The chick shows inside the ring and the ground strip outside it.
        QVERIFY(ColouredPixels(image, face, Inside) > 100);
        QVERIFY(ColouredPixels(image, face, Outside) > 0);
        // (16, 0) is in the ring, since 0.5² + 15.5² = 240.5 lies between 169 and 256. The corner
        // (0, 31) gives 480.5 and is outside.
        QCOMPARE(image.pixel(16, 0), Blue);
        QCOMPARE(image.pixel(23, 26), Blue);
        QCOMPARE(image.pixel(0, 31), White);
        QCOMPARE(View.Shown[card].cacheKey(), image.cacheKey());
    }
}

void TCardImagesTest::markTouchesOnlyThePair()
{
    for (int card = 1; card <= CardCount; ++card) {
        // Shown serves as a notebook here. While it holds a copy, drawing on a card's image must
        // give that image new pixels and a new key.
        View.Shown[card] = View.Images.CardBitmap(card);
    }
    Board.BtClick(PairA);
    Board.BtClick(PairB);
    for (int card = 1; card <= CardCount; ++card) {
        if (card == PairA || card == PairB) {
            continue;
        }
        QCOMPARE(View.Images.CardBitmap(card).cacheKey(), View.Shown[card].cacheKey());
        QVERIFY(FirstDifference(View.Images.CardBitmap(card),
                                Face(View.Pictures, Board.CardPair()[card]))
                    .isEmpty());
    }
}

void TCardImagesTest::buttonCopiesDoNotChange()
{
    // A card shown open before its pair is found keeps the unmarked face
    // until it is given the marked image.
    Board.BtClick(PairA);
    // Taken between the two clicks, when the first card is open and the second still shows its
    // back.
    const QImage openedFirst = View.Shown[PairA];
    const QImage back = View.Shown[PairB];
    Board.BtClick(PairB);
    const QImage face = Face(View.Pictures, Board.CardPair()[PairA]);
    QVERIFY(FirstDifference(openedFirst, face).isEmpty());
    QVERIFY(FirstDifference(back, View.Pictures.Picture(CardBack)).isEmpty());
    QVERIFY(!FirstDifference(View.Shown[PairA], face).isEmpty());

    // Copies of blank images taken before the faces are drawn stay white.
    TButtonView view;
    // Calls the set directly, without a board, because after Initial the faces are already drawn.
    view.Images.NewSet(view.Pictures);
    const QImage blank = view.Images.CardBitmap(1);
    view.Images.DrawFaces(view.Pictures, Board.CardPair());
    QImage white(32, 32, QImage::Format_RGB32);
    white.fill(Qt::white);
    QVERIFY(FirstDifference(blank, white).isEmpty());
    // Without this check a DrawFaces that drew nothing would pass.
    QVERIFY(!FirstDifference(view.Images.CardBitmap(1), white).isEmpty());
}

void TCardImagesTest::newSetMakesBlankCards()
{
    // Finding a pair first gives NewSet marks as well as faces to clear.
    Board.BtClick(PairA);
    Board.BtClick(PairB);
    View.Images.NewSet(View.Pictures);
    QImage white(32, 32, QImage::Format_RGB32);
    white.fill(Qt::white);
    for (int card = 1; card <= CardCount; ++card) {
        const QString difference = FirstDifference(View.Images.CardBitmap(card), white);
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("card %1: ").arg(card) + difference));
        // Faces count from 1, so 0 stands for a card with none.
        QCOMPARE(View.Images.Face(card), 0);
    }
    QVERIFY(FirstDifference(View.Images.BackBitmap(), View.Pictures.Picture(CardBack)).isEmpty());
}

void TCardImagesTest::newSetReleasesThePrevious()
{
    for (int deal = 0; deal < 50; ++deal) {
        QImage oldBack = View.Images.BackBitmap();
        // Walks through the cards in turn: deal 0 takes card 1, deal 23 card 24, and deal 24 card
        // 1 again.
        QImage oldCard = View.Images.CardBitmap(1 + deal % CardCount);
        Board.Initial();
        // The buttons now show the new back, so nothing but these copies
        // still refers to the previous set.
        QVERIFY(oldCard.isDetached());
        // isDetached is true only for the sole holder of the pixels, so it fails if the set or a
        // button kept the old image.
        QVERIFY(oldBack.isDetached());
    }
}

QTEST_MAIN(TCardImagesTest)
#include "tst_cardimages.moc"
