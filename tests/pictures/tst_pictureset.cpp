#include "Fixtures.h"
#include "PictureSet.h"
#include "PixelCompare.h"

#include <QTest>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

using namespace Colour;

namespace {

// CentreWithin is written for a 32 x 32 square, so the circle tests hold only while this is 32.
constexpr int Size = TPictureSet::PictureSize;

// What sets each face apart in colour: its ground strip (teal under faces 2
// and 5, dark green under the others), the colours it may add to the chick's,
// and which of those it must show.
struct TFaceColours
{
    QRgb Ground;
    // Black is never listed here, because every face may use it already.
    QList<QRgb> Extra;
    // These must appear in the pixels; an entry in the colour table is not enough.
    QList<QRgb> Required;
};
// Face n is entry n - 1.
const TFaceColours FaceColours[PairCount] = {
    {DarkGreen, {}, {}},                     // standing on one foot
    {Teal, {Cyan}, {Cyan}},                  // crying
    {DarkGreen, {}, {}},                     // angry
    {DarkGreen, {Red, Green}, {Red, Green}}, // in love, with a flower
    {Teal, {}, {Black}},                     // sunglasses
    {DarkGreen, {}, {Black}},                // wings folded as angle lines
    {DarkGreen, {}, {Black}},                // asleep, Z letters
    {DarkGreen, {Red}, {Red}},               // surprised, exclamation mark
    {DarkGreen, {}, {}},                     // calm
    {DarkGreen, {Red}, {Red}},               // blushing
    {DarkGreen, {}, {Black}},                // holding a stick
    {DarkGreen, {}, {}},                     // happy
};

// All eight digits are written, alpha first, so a clear pixel (#00000000) reads differently from
// opaque black (#ff000000).
QString Hex(QRgb colour)
{
    return QStringLiteral("#%1").arg(colour, 8, 16, QLatin1Char('0'));
}

// The runs of consecutive pixels of `colour` in one row, as [first, last].
std::vector<std::pair<int, int>> Runs(const QImage& picture, int row, QRgb colour)
{
    // Runs come out left to right, and a row without the colour gives an empty list. Pixels 3, 4,
    // 5 and 9 give [3, 5] and [9, 9].
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixel(x, row) != colour) {
            continue;
        }
        // A pixel right after the last run extends it. The empty test comes first because back()
        // needs an element.
        if (!runs.empty() && runs.back().second == x - 1) {
            runs.back().second = x;
        } else {
            runs.emplace_back(x, x);
        }
    }
    return runs;
}

// Both ends belong to the run, so [13, 18] is 6 wide.
int Width(std::pair<int, int> run)
{
    return run.second - run.first + 1;
}

bool InRing(int x, int y)
{
    return CentreWithin(x, y, 16) && !CentreWithin(x, y, 13);
}

} // namespace

class TPictureSetTest : public QObject
{
    Q_OBJECT

private slots:
    void cardBackIsABlackDisc();
    void cardBackQuestionMarkHook();
    void cardBackQuestionMarkStem();
    void cardBackQuestionMarkDot();
    void matchMarkIsABlueRing();
    void pictureFormatAndColours_data();
    void pictureFormatAndColours();
    void faceIsAChickOnTheGround_data();
    void faceIsAChickOnTheGround();
    void facesDifferFromEachOther();
    void programIconLarge();
    void programIconSmall();
    void programIconHoldsBothSizes();

private:
    // Built once for the whole run and const, so no test can change what the next one sees.
    const TPictureSet Pictures;
    const QImage& Back() const { return Pictures.Picture(CardBack); }
};

void TPictureSetTest::cardBackIsABlackDisc()
{
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const QRgb colour = Back().pixel(x, y);
            // The circle of radius 16 fills the square from edge to edge. Red is allowed anywhere
            // inside it here; the question mark tests narrow down where it may be.
            if (CentreWithin(x, y, 16)) {
                QVERIFY2(colour == Black || colour == Red,
                         qPrintable(QStringLiteral("(%1, %2) inside the disc is %3")
                                        .arg(x)
                                        .arg(y)
                                        .arg(Hex(colour))));
            } else {
                QVERIFY2(
                    colour == White,
                    qPrintable(
                        QStringLiteral("(%1, %2) outside is %3").arg(x).arg(y).arg(Hex(colour))));
            }
        }
    }
    // The disc touches all four edges and leaves the corners white.
    for (auto [x, y] : {std::pair{15, 0}, {16, 31}, {0, 16}, {31, 15}}) {
        // Each of these is half a pixel off an axis: 0.5² + 15.5² = 240.5, within 256. A corner
        // gives 480.5.
        QCOMPARE(Back().pixel(x, y), Black);
    }
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) {
        QCOMPARE(Back().pixel(x, y), White);
    }
    // Red belongs to the question mark alone: none above it, in the gap row
    // between stem and dot, or below it.
    for (int row : {0, 1, 2, 21, 30, 31}) {
        // Together with the hook in rows 3 to 11, the stem in 12 to 20 and the dot in 22 to 29,
        // these rows account for the whole height.
        QVERIFY2(Runs(Back(), row, Red).empty(), qPrintable(QStringLiteral("row %1").arg(row)));
    }
}

void TPictureSetTest::cardBackQuestionMarkHook()
{
    // Starting values that the first run found is sure to replace.
    int left = Size;
    int right = -1;
    bool open = false;
    for (int row = 3; row <= 11; ++row) {
        const auto runs = Runs(Back(), row, Red);
        // A failed QVERIFY2 leaves the test, so front() and back() below are not reached with an
        // empty list.
        QVERIFY2(!runs.empty(), qPrintable(QStringLiteral("row %1").arg(row)));
        left = std::min(left, runs.front().first);
        right = std::max(right, runs.back().second);
        // Two runs in one row are the two sides of the arc with a gap between them.
        open = open || runs.size() == 2;
    }
    // A large arc with black inside it, not a blob.
    QVERIFY(open);
    QVERIFY2(right - left + 1 >= 14, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
}

void TPictureSetTest::cardBackQuestionMarkStem()
{
    std::vector<std::pair<int, int>> stem;
    for (int row = 12; row <= 20; ++row) {
        const auto runs = Runs(Back(), row, Red);
        // One run per row means the stem is unbroken. The count is written as size_t because
        // QCOMPARE wants the same type on both sides.
        QCOMPARE(runs.size(), std::size_t{1});
        QCOMPARE(Width(runs.front()), 6);
        stem.push_back(runs.front());
    }
    // Slants down to the left: never steps right, and ends left of its start.
    for (std::size_t i = 1; i < stem.size(); ++i) {
        // The stem may stand straight for some rows; the check after the loop makes sure it moved
        // left at all.
        QVERIFY(stem[i].first <= stem[i - 1].first);
    }
    QVERIFY(stem.back().first < stem.front().first);
    // The stem grows out of the end of the hook.
    const auto hookEnd = Runs(Back(), 11, Red).back();
    // Two runs overlap when each starts no later than the other ends. The last run of row 11 is
    // the right-hand end of the hook.
    QVERIFY(hookEnd.first <= stem.front().second && stem.front().first <= hookEnd.second);
}

void TPictureSetTest::cardBackQuestionMarkDot()
{
    std::vector<std::pair<int, int>> dot;
    for (int row = 22; row <= 29; ++row) {
        const auto runs = Runs(Back(), row, Red);
        QCOMPARE(runs.size(), std::size_t{1});
        dot.push_back(runs.front());
    }
    // Round: symmetric top to bottom and left to right, wider in the middle.
    const int centreTwice = dot.front().first + dot.front().second;
    for (std::size_t i = 0; i < dot.size(); ++i) {
        // Row i is paired with row 7 - i, so the top row is held against the bottom one.
        QCOMPARE(Width(dot[i]), Width(dot[dot.size() - 1 - i]));
        QCOMPARE(dot[i].first + dot[i].second, centreTwice);
    }
    // Eight rows have two middle ones, 3 and 4. The symmetry check has already made them equally
    // wide, so one is enough.
    QCOMPARE(Width(dot[3]), 8);
    QVERIFY(Width(dot.front()) <= Width(dot[3]) - 2);
    // It sits under the foot of the stem.
    const auto foot = Runs(Back(), 20, Red).front();
    // The stem is 6 wide and the dot 8, so their centres are compared and not their edges.
    QCOMPARE(foot.first + foot.second, centreTwice);
}

void TPictureSetTest::matchMarkIsABlueRing()
{
    const QImage& mark = Pictures.Picture(MatchMark);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // The lone pixel has to be named because the ring's rule leaves it out.
            const bool blue = InRing(x, y) || (x == 23 && y == 26);
            QCOMPARE(mark.pixel(x, y), blue ? Blue : White);
        }
    }
    // The extra pixel lies just inside the ring, on its inner edge.
    QVERIFY(!InRing(23, 26) && InRing(23, 27));
}

void TPictureSetTest::pictureFormatAndColours_data()
{
    // A value in a row must have exactly its column's type, hence the casts to int below; the test
    // casts back to TPictureSlot.
    QTest::addColumn<int>("slot");
    QTest::addColumn<QList<QRgb>>("allowed");
    QTest::addColumn<QList<QRgb>>("required");

    QTest::newRow("Image1 card back")
        << int(CardBack) << QList<QRgb>{White, Black, Red} << QList<QRgb>{White, Black, Red};
    const QList<QRgb> chick{White, Yellow, Magenta, DarkRed, Black};
    // Black is missing here although it is allowed, so only faces that list it in Required must
    // show it.
    const QList<QRgb> chickColours{White, Yellow, Magenta, DarkRed};
    for (int face = 1; face <= PairCount; ++face) {
        const TFaceColours& f = FaceColours[face - 1];
        QTest::addRow("Image%d face %d", FaceSlot(face) + 1, face)
            << int(FaceSlot(face)) << chick + QList<QRgb>{f.Ground} + f.Extra
            << chickColours + QList<QRgb>{f.Ground} + f.Required;
    }
    // Black may stand in this picture's colour table, but matchMarkIsABlueRing accepts only blue
    // and white pixels.
    QTest::newRow("Image14 match mark")
        << int(MatchMark) << QList<QRgb>{White, Blue, Black} << QList<QRgb>{White, Blue};
}

void TPictureSetTest::pictureFormatAndColours()
{
    QFETCH(int, slot);
    QFETCH(QList<QRgb>, allowed);
    QFETCH(QList<QRgb>, required);
    const QImage& picture = Pictures.Picture(TPictureSlot(slot));

    QCOMPARE(picture.size(), QSize(Size, Size));
    QCOMPARE(picture.pixel(0, Size - 1), White);
    // A small colour table of its own, white first, only the allowed colours.
    QCOMPARE(picture.format(), QImage::Format_Indexed8);
    QVERIFY2(picture.colorCount() >= 3 && picture.colorCount() <= 8,
             qPrintable(QString::number(picture.colorCount())));
    QCOMPARE(picture.color(0), White);
    // Goes through the table, not the pixels, so a colour that is not allowed fails even when no
    // pixel uses it.
    for (QRgb colour : picture.colorTable()) {
        QVERIFY2(allowed.contains(colour), qPrintable(Hex(colour)));
    }
    // Gathers the colours that pixels really have, since a table may hold entries that are never
    // drawn.
    std::set<QRgb> used;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            used.insert(picture.pixel(x, y));
        }
    }
    for (QRgb colour : required) {
        QVERIFY2(used.count(colour) == 1, qPrintable(Hex(colour) + QStringLiteral(" unused")));
    }
}

void TPictureSetTest::faceIsAChickOnTheGround_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<QRgb>("ground");
    for (int face = 1; face <= PairCount; ++face) {
        QTest::addRow("face %d", face) << face << FaceColours[face - 1].Ground;
    }
}

void TPictureSetTest::faceIsAChickOnTheGround()
{
    QFETCH(int, face);
    QFETCH(QRgb, ground);
    const QImage& picture = Pictures.Picture(FaceSlot(face));
    int yellow = 0;
    int groundRows = 0;
    for (int y = 0; y < Size; ++y) {
        int groundPixels = 0;
        for (int x = 0; x < Size; ++x) {
            yellow += picture.pixel(x, y) == Yellow;
            groundPixels += picture.pixel(x, y) == ground;
        }
        // The strip runs across the picture in the bottom rows only.
        QVERIFY2(groundPixels == 0 || y >= Size - 8, qPrintable(QString::number(y)));
        // Counts the rows that are ground from edge to edge; at least one is needed, so a few
        // scattered pixels do not pass as a strip.
        groundRows += groundPixels == Size;
    }
    QVERIFY(groundRows >= 1);
    // One round chick fills a good part of the picture.
    QVERIFY2(yellow >= 200, qPrintable(QString::number(yellow)));
}

void TPictureSetTest::facesDifferFromEachOther()
{
    for (int a = 1; a <= PairCount; ++a) {
        // Starting at a + 1 compares each pair once and never a face with itself.
        for (int b = a + 1; b <= PairCount; ++b) {
            const QImage& faceA = Pictures.Picture(FaceSlot(a));
            const QImage& faceB = Pictures.Picture(FaceSlot(b));
            int different = 0;
            for (int y = 0; y < Size; ++y) {
                for (int x = 0; x < Size; ++x) {
                    different += faceA.pixel(x, y) != faceB.pixel(x, y);
                }
            }
            // The bound is 63 of the 1024 pixels, so two faces cannot pass on a handful of stray
            // dots.
            QVERIFY2(
                different >= 63,
                qPrintable(
                    QStringLiteral("faces %1 and %2: %3 pixels").arg(a).arg(b).arg(different)));
        }
    }
}

void TPictureSetTest::programIconLarge()
{
    const QImage icon = Pictures.ProgramIconImage(32);
    const QImage& face9 = Pictures.Picture(FaceSlot(9));
    QCOMPARE(icon.size(), QSize(32, 32));
    QVERIFY(icon.hasAlphaChannel());
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // Every white pixel of face 9 becomes fully clear, with all four channels 0, and the
            // rest keeps its colour.
            const QRgb expected = face9.pixel(x, y) == White ? 0 : face9.pixel(x, y);
            QCOMPARE(Hex(icon.pixel(x, y)), Hex(expected));
        }
    }
}

void TPictureSetTest::programIconSmall()
{
    const QImage icon = Pictures.ProgramIconImage(16);
    QCOMPARE(icon.size(), QSize(16, 16));
    QCOMPARE(qAlpha(icon.pixel(0, 15)), 0);
    // Opaque white is allowed here, while the large icon turns all its white clear.
    const QList<QRgb> chick{White, Yellow, Magenta, DarkRed, Black, DarkGreen};
    int transparent = 0;
    int yellow = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb colour = icon.pixel(x, y);
            // A clear pixel is counted and skipped, because its colour is never seen and need not
            // be one of the chick's.
            if (qAlpha(colour) == 0) {
                ++transparent;
                continue;
            }
            QVERIFY2(chick.contains(colour), qPrintable(Hex(colour)));
            yellow += colour == Yellow;
        }
    }
    // A chick on a see-through background.
    QVERIFY(transparent > 0);
    // At least 30 of the 256 pixels.
    QVERIFY(yellow >= 30);
}

void TPictureSetTest::programIconHoldsBothSizes()
{
    const QIcon icon = Pictures.ProgramIcon();
    // The sizes are checked first because QIcon can scale a larger picture down, which would hide
    // a missing 16 x 16 one.
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    for (int size : {16, 32}) {
        const QString difference =
            FirstDifference(icon.pixmap(size, size).toImage(), Pictures.ProgramIconImage(size));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

// QPixmap, which programIconHoldsBothSizes gets from the icon, needs a GUI application object;
// this main creates one before the tests run.
QTEST_MAIN(TPictureSetTest)
#include "tst_pictureset.moc"
