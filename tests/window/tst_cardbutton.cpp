/*
 * Checks how a card button draws itself, pixel by pixel, and how it turns mouse and keyboard input
 * into clicks. init() puts two 41 x 41 buttons side by side in an active window and gives the
 * second one the focus, so the first starts unfocused. Drawing tests set a state, grab the button
 * into an image and compare single pixels with colours from its palette. Input tests count the
 * clicked signals, sending events to the window where Qt itself has to find the button.
 */
#include "CardButton.h"
#include "Fixtures.h"

#include <QSignalSpy>
#include <QTest>

using Colour::Green;
using Colour::Red;
using Colour::White;

namespace {

// A white 32 x 32 picture with a red top-left pixel and `bottomLeft` in the
// bottom-left corner.
QImage TestPicture(QRgb bottomLeft = White)
{
    // With the default argument the corner is white like the rest, so white is the colour left out
    // and only the red pixel gets drawn. Another corner colour makes the white visible.
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(White);
    picture.setPixel(0, 0, Red);
    picture.setPixel(0, 31, bottomLeft);
    return picture;
}

QRgb Inverse(QRgb colour)
{
    // Flips red, green and blue and leaves alpha alone: 0xffd4d0c8 becomes 0xff2b2f37. Doing it
    // twice gives the first colour back.
    return colour ^ 0x00ffffffu;
}

// Rows of test data carry these as int, so that QFETCH needs no metatype for them.
enum TFocus
{
    NoFocus,
    Focused,
    FocusedInactive, // the focused button of a window that is not active
};

// What one pixel of the button should show.
enum TShows
{
    // Roles rather than fixed colours: Expected() looks them up in the button's palette, so the
    // probes hold whatever the desktop's colours are.
    Light,
    Midlight,
    Dark,
    Shadow,
    Face,
    FaceInverted,
    Frame,
    PictureRed,
};

// One pixel, in the button's own coordinates, and what it should show.
struct TProbe
{
    QPoint At;
    TShows Shows;
};

} // namespace

// Lets a test data column hold lists of probes. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TProbe)

// One card button alone in a window of its own, with a second button to
// take the focus away.
class TestCardButton : public QObject
{
    Q_OBJECT

private:
    // Owns both buttons as their parent. The two plain pointers below are valid from init() until
    // cleanup() and are set anew for each row.
    std::unique_ptr<QWidget> Window;
    TCardButton* Button = nullptr;
    TCardButton* Other = nullptr;

    // Paints the whole button again on each call; tests that read many pixels grab once and keep
    // the image.
    QRgb Pixel(int x, int y) { return Button->grab().toImage().pixel(x, y); }
    QRgb Colour(QPalette::ColorRole role) { return Button->palette().color(role).rgb(); }
    QRgb FaceColour() { return Colour(QPalette::Button); }
    QRgb Expected(TShows shows)
    {
        switch (shows) {
        case Light:
            return Colour(QPalette::Light);
        case Midlight:
            return Colour(QPalette::Midlight);
        case Dark:
            return Colour(QPalette::Dark);
        case Shadow:
            return Colour(QPalette::Shadow);
        case Face:
            return FaceColour();
        case FaceInverted:
            return Inverse(FaceColour());
        case Frame:
            return Colour(QPalette::WindowText);
        case PictureRed:
            return Red;
        }
        // Not reached for any of the values listed in TShows, as each returns above.
        return 0;
    }

private slots:
    void init()
    {
        Window = std::make_unique<QWidget>();
        Window->resize(100, 50);
        Button = new TCardButton(Window.get());
        // The picture's 32 pixels start at 5, so they cover 5 to 36 in both directions and leave 4
        // pixels at the right and bottom.
        Button->setGeometry(0, 0, 41, 41);
        Button->SetPicture(TCardPicture(TestPicture()));
        Other = new TCardButton(Window.get());
        // Covers x from 50 to 90, so the point (70, 20) used further down lies on this button.
        Other->setGeometry(50, 0, 41, 41);
        // Before the window is shown, so that activation gives the focus to this button and not to
        // the one under test.
        Other->setFocus();
        Window->show();
        QVERIFY(QTest::qWaitForWindowActive(Window.get()));
    }

    void cleanup() { Window.reset(); }

    void pictureStandsAtFiveAndAtSixHeldDown_data()
    {
        QTest::addColumn<bool>("down");
        QTest::addColumn<QPoint>("corner");
        QTest::newRow("up") << false << QPoint(5, 5);
        QTest::newRow("held down") << true << QPoint(6, 6);
    }
    void pictureStandsAtFiveAndAtSixHeldDown()
    {
        QFETCH(bool, down);
        QFETCH(QPoint, corner);
        Button->setDown(down);
        QCOMPARE(Pixel(corner.x(), corner.y()), Red);
        // The pixel beside the red one is white in the picture: face shows.
        QCOMPARE(Pixel(corner.x() + 1, corner.y()), FaceColour());
        // The pixel on the other side is face too. Held down, that is (5, 6), which shows that the
        // picture has moved and was not drawn a second time at its old place.
        QCOMPARE(Pixel(corner.x() - 1, corner.y()), FaceColour());
    }

    void bottomLeftColourIsLeftOut()
    {
        Button->SetPicture(TCardPicture(TestPicture(Green)));
        // The picture's corner (0, 31) lands at (5, 36), and its white pixel (1, 0) at (6, 5).
        const QImage look = Button->grab().toImage();
        // Green is the left-out colour now; white is drawn like any other.
        QCOMPARE(look.pixel(5, 36), FaceColour());
        QCOMPARE(look.pixel(6, 5), White);
        QCOMPARE(look.pixel(5, 5), Red);
    }

    void keepsItsOwnCopyOfThePicture()
    {
        QImage picture = TestPicture();
        Button->SetPicture(TCardPicture(picture));
        // Painting over the source after it was handed on must not reach the button: the red pixel
        // stays, and white is still the colour left out.
        picture.fill(Green);
        QCOMPARE(Pixel(5, 5), Red);
        QCOMPARE(Pixel(10, 10), FaceColour());
    }

    // The frame, the focus outline and the dotted rectangle, read pixel by
    // pixel in each state the button can be in.
    void looksOfEachState_data()
    {
        QTest::addColumn<int>("focus");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QList<TProbe>>("probes");
        // Light runs along the top and left, shadow along the bottom and right, and the shadow
        // takes the shared corners (40, 0) and (0, 40). A second ring inside has the softer pair
        // of colours.
        QTest::newRow("up: raised frame")
            << int(NoFocus) << false
            << QList<TProbe>{{{0, 0}, Light},   {{39, 0}, Light},   {{40, 0}, Shadow},
                             {{0, 40}, Shadow}, {{40, 40}, Shadow}, {{1, 1}, Midlight},
                             {{39, 39}, Dark},  {{2, 2}, Face}};
        QTest::newRow("held down: flat line") << int(NoFocus) << true
                                              << QList<TProbe>{{{0, 0}, Dark},
                                                               {{40, 40}, Dark},
                                                               {{20, 0}, Dark},
                                                               {{1, 1}, Face},
                                                               {{39, 39}, Face}};
        // The raised frame moves in by the outline's pixel; dots from (4, 4)
        // to (36, 36), every other pixel.
        QTest::newRow("focused: outline and dots")
            << int(Focused) << false
            << QList<TProbe>{
                   {{0, 0}, Frame},         {{40, 40}, Frame},      {{0, 20}, Frame},
                   {{1, 1}, Light},         {{39, 39}, Shadow},     {{4, 4}, FaceInverted},
                   {{5, 4}, Face},          {{6, 4}, FaceInverted}, {{36, 36}, FaceInverted},
                   {{4, 36}, FaceInverted}, {{3, 3}, Face},         {{37, 37}, Face}};
        // The picture moves to (6, 6), but the dots stay: (4, 4) is still inverted.
        QTest::newRow("held down with focus") << int(Focused) << true
                                              << QList<TProbe>{{{0, 0}, Frame},
                                                               {{1, 1}, Dark},
                                                               {{39, 39}, Dark},
                                                               {{6, 6}, PictureRed},
                                                               {{4, 4}, FaceInverted}};
        QTest::newRow("focused in an inactive window: outline only")
            << int(FocusedInactive) << false
            << QList<TProbe>{{{0, 0}, Frame}, {{4, 4}, Face}, {{6, 4}, Face}};
    }
    void looksOfEachState()
    {
        QFETCH(int, focus);
        QFETCH(bool, down);
        QFETCH(QList<TProbe>, probes);
        // Declared out here so that it stays open, and keeps the other window inactive, until the
        // button has been grabbed.
        QWidget elsewhere;
        if (focus != NoFocus) {
            Button->setFocus();
        }
        if (focus == FocusedInactive) {
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        }
        // Set after the focus has settled, because a QAbstractButton that loses the focus lets
        // itself up.
        Button->setDown(down);
        // One grab for all probes, so they describe the same painting.
        const QImage look = Button->grab().toImage();
        for (const TProbe& probe : probes) {
            const QRgb expected = Expected(probe.Shows);
            QVERIFY2(look.pixel(probe.At) == expected,
                     qPrintable(QStringLiteral("(%1, %2) is #%3, expected #%4")
                                    .arg(probe.At.x())
                                    .arg(probe.At.y())
                                    .arg(look.pixel(probe.At), 8, 16, QLatin1Char('0'))
                                    .arg(expected, 8, 16, QLatin1Char('0'))));
        }
    }

    void pointingHandCursor() { QCOMPARE(Button->cursor().shape(), Qt::PointingHandCursor); }

    void mousePressTakesTheFocus()
    {
        QTest::mousePress(Button, Qt::LeftButton, {}, QPoint(20, 20));
        // Checked before the release: init() gave the focus to the other button, so the press
        // alone must have moved it.
        QVERIFY(Button->hasFocus());
        QTest::mouseRelease(Button, Qt::LeftButton, {}, QPoint(20, 20));
    }

    void oneClickForEachWay_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("enter") << int(Qt::Key_Enter);
        QTest::newRow("return") << int(Qt::Key_Return);
        // A key of 0 stands for the mouse.
        QTest::newRow("mouse") << 0;
    }
    void oneClickForEachWay()
    {
        QFETCH(int, key);
        Button->setFocus();
        QSignalSpy clicks(Button, &QAbstractButton::clicked);
        if (key == 0) {
            QTest::mouseClick(Button, Qt::LeftButton, {}, QPoint(20, 20));
        } else {
            QTest::keyClick(Button, Qt::Key(key));
        }
        // Exactly one: a second click from the same key or mouse press would turn a card twice.
        QCOMPARE(clicks.count(), 1);
    }

    void pressReleasedOutsideDoesNothing()
    {
        QSignalSpy clicks(Button, &QAbstractButton::clicked);
        // Sent to the window and not the button, so Qt delivers the events as for a real mouse:
        // the button that took the press also gets the move and the release over its neighbour.
        QTest::mousePress(Window->windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseMove(Window->windowHandle(), QPoint(70, 20));
        QTest::mouseRelease(Window->windowHandle(), Qt::LeftButton, {}, QPoint(70, 20));
        QCOMPARE(clicks.count(), 0);
        QVERIFY(!Button->isDown());
    }

    void doubleClickIsTwoClicks()
    {
        QSignalSpy clicks(Button, &QAbstractButton::clicked);
        int doubleClicks = 0;
        struct TCounter : QObject
        {
            // A reference to the test's local counter, which is declared first and so outlives the
            // filter.
            int& Count;
            explicit TCounter(int& count) : Count(count) {}
            bool eventFilter(QObject*, QEvent* event) override
            {
                Count += event->type() == QEvent::MouseButtonDblClick;
                // False passes the event on; the filter only counts and must not keep the button
                // from reacting.
                return false;
            }
        } counter(doubleClicks);
        Button->installEventFilter(&counter);
        QTest::mouseDClick(Window->windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
        // Shows that a real double click event arrived, so the two clicks counted next include the
        // one Qt reports as a double click.
        QCOMPARE(doubleClicks, 1);
        QCOMPARE(clicks.count(), 2);
    }
};

// Runs init() and cleanup() around each test and each data row, with a QApplication made for the
// whole run.
QTEST_MAIN(TestCardButton)
#include "tst_cardbutton.moc"
