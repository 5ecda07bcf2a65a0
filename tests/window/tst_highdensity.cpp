/*
 * Checks that at a whole scale of 2 the windows keep their logical sizes while their pictures are
 * enlarged without blending. The main function fixes the scaling before the application exists,
 * and initTestCase confirms it before anything else runs. The drawing tests grab a widget in
 * device pixels and compare each 2 x 2 block with one pixel of the unscaled picture. Each test
 * builds its own form.
 */
#include "FormFixture.h"
#include "PictureSet.h"
#include "Unit2.h"
#include "WaylandTitleBars.h"
#include "WholeScale.h"

#include <QApplication>
#include <QTest>

// Run with the screen scaled by 1.5 (QT_SCALE_FACTOR=1.5), which the game
// takes as 2: the windows keep their sizes in logical pixels, and every
// picture pixel of a card shows as an exact 2 x 2 block of device pixels,
// never smoothed.
class TestHighDensity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keepsLogicalSizes();
    void aboutKeepsLogicalSizes();
    void drawsPicturesCrisp_data();
    void drawsPicturesCrisp();

private:
    static constexpr int Scale = 2;
};

namespace {

// Where the picture starts inside an unpressed button, in logical pixels from its top left corner.
constexpr QPoint PictureAtRest{5, 5};

// Card 8 lies in the middle of the grid and never has the focus here, so no
// focus rectangle crosses its picture.
constexpr int Card = 8;

} // namespace

void TestHighDensity::initTestCase()
{
    // A failure here keeps QTest from running the other tests, whose pixel arithmetic holds only
    // at this ratio.
    QCOMPARE(qApp->devicePixelRatio(), qreal(Scale));
}

void TestHighDensity::keepsLogicalSizes()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.centralWidget()->size(), QSize(241, 161));
    QCOMPARE(form.Bt(1)->geometry(), QRect(0, 0, 41, 41));
    QCOMPARE(form.Bt(24)->geometry(), QRect(200, 120, 41, 41));
    QCOMPARE(form.windowHandle()->devicePixelRatio(), qreal(Scale));
}

void TestHighDensity::aboutKeepsLogicalSizes()
{
    TForm1 form;
    // The form is the parent, so it must be declared first: about is then destroyed before it and
    // is not deleted a second time as its child.
    TFhelp about(&form);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.size(), QSize(304, 183));
    QCOMPARE(about.grab().size(), QSize(304, 183) * Scale);
    // The icon's pixels stay square blocks, never smoothed.
    const QImage icon = about.findChild<QWidget*>(QStringLiteral("Image1"))->grab().toImage();
    const QImage plain = TPictureSet().ProgramIconImage(32).convertToFormat(QImage::Format_ARGB32);
    const QRgb face = about.palette().color(QPalette::Button).rgb();
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The icon's transparent pixels let the window's button colour through, so that colour
            // is expected there.
            const QRgb expected = qAlpha(plain.pixel(x, y)) == 0 ? face : plain.pixel(x, y);
            for (int d = 0; d < Scale * Scale; ++d) {
                // d counts through the block row by row: for icon pixel (5, 7), d = 3 gives device
                // pixel (11, 15).
                const QPoint shown(x * Scale + d % Scale, y * Scale + d / Scale);
                QCOMPARE(icon.pixel(shown), expected);
            }
        }
    }
}

void TestHighDensity::drawsPicturesCrisp_data()
{
    QTest::addColumn<int>("clicks");
    QTest::newRow("face down") << 0;
    QTest::newRow("face up") << 1;
    QTest::newRow("found, with the ring") << 2;
}

void TestHighDensity::drawsPicturesCrisp()
{
    QFETCH(int, clicks);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // With one click only the card is up; the second click turns up its partner and completes the
    // pair, which adds the ring.
    const int cards[] = {Card, PartnerOf(form.Board().CardPair(), Card)};
    for (int k = 0; k < clicks; ++k) {
        // click() leaves the focus where it is, whereas a mouse press would move it to the card
        // and draw the focus rectangle.
        form.Bt(cards[k])->click();
    }
    TCardButton* button = form.Bt(Card);
    QCOMPARE(form.Board().CardDone()[Card], clicks == 2 ? 1 : 0);

    const QImage grabbed = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(grabbed.size(), QSize(41, 41) * Scale);
    const QImage picture = OnButtonFace(clicks == 0   ? BackPicture()
                                        : clicks == 1 ? FacePicture(form, Card)
                                                      : FoundPicture(form, Card),
                                        *button);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb expected = picture.pixel(x, y);
            // Picture pixel (3, 2) sits at logical (8, 7), so its block starts at device pixel
            // (16, 14) and ends at (17, 15).
            const QPoint block = (PictureAtRest + QPoint(x, y)) * Scale;
            for (int dy = 0; dy < Scale; ++dy) {
                for (int dx = 0; dx < Scale; ++dx) {
                    const QRgb shown = grabbed.pixel(block + QPoint(dx, dy));
                    if (shown != expected) {
                        QFAIL(qPrintable(QStringLiteral("picture pixel (%1, %2): device pixel "
                                                        "(%3, %4) is #%5, not #%6")
                                             .arg(x)
                                             .arg(y)
                                             .arg(block.x() + dx)
                                             .arg(block.y() + dy)
                                             .arg(shown & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                             .arg(expected & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
                    }
                }
            }
        }
    }
}

int main(int argc, char* argv[])
{
    // As the game's own start does.
    KeepScalingWhole(PreferCompositorTitleBars());
    QApplication application(argc, argv);
    TestHighDensity test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_highdensity.moc"
