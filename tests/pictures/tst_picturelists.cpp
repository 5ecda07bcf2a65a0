#include "Fixtures.h"
#include "PictureLists.h"
#include "PictureSet.h"
#include "PixelCompare.h"

#include <QTest>

using Colour::Blue;

namespace {

constexpr int Size = TPictureSet::PictureSize;

// A card image as the deal makes it, filled with `colour`.
QImage Target(Qt::GlobalColor colour)
{
    QImage target(Size, Size, QImage::Format_ARGB32_Premultiplied);
    target.fill(colour);
    return target;
}

} // namespace

// The two picture lists filled from the decoded pictures, and how each draws
// into a card image.
class TPictureListsTest : public QObject
{
    Q_OBJECT

private slots:
    void imageList1DrawsEveryPixel_data();
    void imageList1DrawsEveryPixel();
    void imageList1DrawsIntoTheTargetItself();
    void imageList2DrawsOnlyTheRing();

private:
    const TPictureSet Pictures;
    const TPictureLists Lists{Pictures};
};

void TPictureListsTest::imageList1DrawsEveryPixel_data()
{
    // Whatever the target held, white and transparent included, is replaced.
    QTest::addColumn<int>("under");
    QTest::newRow("green") << int(Qt::green);
    QTest::newRow("white") << int(Qt::white);
    QTest::newRow("transparent") << int(Qt::transparent);
}

void TPictureListsTest::imageList1DrawsEveryPixel()
{
    QFETCH(int, under);
    for (int index = 0; index < PairCount; ++index) {
        QImage target = Target(Qt::GlobalColor(under));
        Lists.DrawImageList1(target, index);
        const QString difference = FirstDifference(target, Pictures.Picture(FaceSlot(index + 1)));
        QVERIFY2(difference.isEmpty(), qPrintable(QString::number(index) + u' ' + difference));
    }
}

void TPictureListsTest::imageList1DrawsIntoTheTargetItself()
{
    QImage target = Target(Qt::green);
    const QImage earlierCopy = target;
    Lists.DrawImageList1(target, 0);
    // The copy taken before keeps its pixels; the target keeps its own.
    QVERIFY(FirstDifference(earlierCopy, Target(Qt::green)).isEmpty());
    const uchar* const buffer = target.constBits();
    Lists.DrawImageList1(target, 1);
    QCOMPARE(target.constBits(), buffer);
    QVERIFY(FirstDifference(target, Pictures.Picture(FaceSlot(2))).isEmpty());
}

void TPictureListsTest::imageList2DrawsOnlyTheRing()
{
    const QImage under =
        Pictures.Picture(FaceSlot(1)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage target = under.copy();
    Lists.DrawImageList2(target);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const bool ring = Pictures.Picture(MatchMark).pixel(x, y) == Blue;
            QCOMPARE(target.pixel(x, y), ring ? Blue : under.pixel(x, y));
        }
    }
}

QTEST_MAIN(TPictureListsTest)
#include "tst_picturelists.moc"
