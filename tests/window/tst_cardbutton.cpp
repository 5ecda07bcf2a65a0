#include "CardButton.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QRgb Red = qRgb(255, 0, 0);
const QRgb Green = qRgb(0, 255, 0);
const QRgb White = qRgb(255, 255, 255);

// A white 32 x 32 picture with a red top-left pixel and `bottomLeft` in the
// bottom-left corner.
QImage TestPicture(QRgb bottomLeft = White)
{
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(White);
    picture.setPixel(0, 0, Red);
    picture.setPixel(0, 31, bottomLeft);
    return picture;
}

QRgb Inverse(QRgb colour)
{
    return colour ^ 0x00ffffffu;
}

} // namespace

// One card button alone in a window of its own, with a second button to
// take the focus away.
class TestCardButton : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> Window;
    TCardButton* Button = nullptr;
    TCardButton* Other = nullptr;

    QRgb Pixel(int x, int y) { return Button->grab().toImage().pixel(x, y); }
    QRgb Colour(QPalette::ColorRole role) { return Button->palette().color(role).rgb(); }
    QRgb Face() { return Colour(QPalette::Button); }

private slots:
    void init()
    {
        Window = std::make_unique<QWidget>();
        Window->resize(100, 50);
        Button = new TCardButton(Window.get());
        Button->setGeometry(0, 0, 41, 41);
        Button->SetPicture(TestPicture());
        Other = new TCardButton(Window.get());
        Other->setGeometry(50, 0, 41, 41);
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
        QCOMPARE(Pixel(corner.x() + 1, corner.y()), Face());
        QCOMPARE(Pixel(corner.x() - 1, corner.y()), Face());
    }

    void bottomLeftColourIsLeftOut()
    {
        Button->SetPicture(TestPicture(Green));
        const QImage look = Button->grab().toImage();
        // Green is the left-out colour now; white is drawn like any other.
        QCOMPARE(look.pixel(5, 36), Face());
        QCOMPARE(look.pixel(6, 5), White);
        QCOMPARE(look.pixel(5, 5), Red);
    }

    void keepsItsOwnCopyOfThePicture()
    {
        QImage picture = TestPicture();
        Button->SetPicture(picture);
        picture.fill(Green);
        QCOMPARE(Button->Picture(), TestPicture());
        QCOMPARE(Pixel(5, 5), Red);
        QCOMPARE(Pixel(10, 10), Face());
    }

    void raisedFrameWhenUp()
    {
        const QImage look = Button->grab().toImage();
        QCOMPARE(look.pixel(0, 0), Colour(QPalette::Light));
        QCOMPARE(look.pixel(39, 0), Colour(QPalette::Light));
        QCOMPARE(look.pixel(40, 0), Colour(QPalette::Shadow));
        QCOMPARE(look.pixel(0, 40), Colour(QPalette::Shadow));
        QCOMPARE(look.pixel(40, 40), Colour(QPalette::Shadow));
        QCOMPARE(look.pixel(1, 1), Colour(QPalette::Midlight));
        QCOMPARE(look.pixel(39, 39), Colour(QPalette::Dark));
        QCOMPARE(look.pixel(2, 2), Face());
    }

    void flatLineWhenHeldDown()
    {
        Button->setDown(true);
        const QImage look = Button->grab().toImage();
        QCOMPARE(look.pixel(0, 0), Colour(QPalette::Dark));
        QCOMPARE(look.pixel(40, 40), Colour(QPalette::Dark));
        QCOMPARE(look.pixel(20, 0), Colour(QPalette::Dark));
        QCOMPARE(look.pixel(1, 1), Face());
        QCOMPARE(look.pixel(39, 39), Face());
    }

    void focusOutlineAndDottedRectangle()
    {
        Button->setFocus();
        const QImage look = Button->grab().toImage();
        const QRgb frame = Colour(QPalette::WindowText);
        QCOMPARE(look.pixel(0, 0), frame);
        QCOMPARE(look.pixel(40, 40), frame);
        QCOMPARE(look.pixel(0, 20), frame);
        // The raised frame moves in by the outline's pixel.
        QCOMPARE(look.pixel(1, 1), Colour(QPalette::Light));
        QCOMPARE(look.pixel(39, 39), Colour(QPalette::Shadow));
        // Dots from (4, 4) to (36, 36), every other pixel.
        QCOMPARE(look.pixel(4, 4), Inverse(Face()));
        QCOMPARE(look.pixel(5, 4), Face());
        QCOMPARE(look.pixel(6, 4), Inverse(Face()));
        QCOMPARE(look.pixel(36, 36), Inverse(Face()));
        QCOMPARE(look.pixel(4, 36), Inverse(Face()));
        QCOMPARE(look.pixel(3, 3), Face());
        QCOMPARE(look.pixel(37, 37), Face());
    }

    void heldDownWithFocus()
    {
        Button->setFocus();
        Button->setDown(true);
        const QImage look = Button->grab().toImage();
        QCOMPARE(look.pixel(0, 0), Colour(QPalette::WindowText));
        QCOMPARE(look.pixel(1, 1), Colour(QPalette::Dark));
        QCOMPARE(look.pixel(39, 39), Colour(QPalette::Dark));
        QCOMPARE(look.pixel(6, 6), Red);
        QCOMPARE(look.pixel(4, 4), Inverse(Face()));
    }

    void onlyTheOutlineWhileTheWindowIsInactive()
    {
        Button->setFocus();
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        const QImage look = Button->grab().toImage();
        QCOMPARE(look.pixel(0, 0), Colour(QPalette::WindowText));
        QCOMPARE(look.pixel(4, 4), Face());
        QCOMPARE(look.pixel(6, 4), Face());
    }

    void pointingHandCursor() { QCOMPARE(Button->cursor().shape(), Qt::PointingHandCursor); }

    void mousePressTakesTheFocus()
    {
        QTest::mousePress(Button, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(Button->hasFocus());
        QTest::mouseRelease(Button, Qt::LeftButton, {}, QPoint(20, 20));
    }

    void oneClickForEachWay_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("enter") << int(Qt::Key_Enter);
        QTest::newRow("return") << int(Qt::Key_Return);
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
        QCOMPARE(clicks.count(), 1);
    }

    void pressReleasedOutsideDoesNothing()
    {
        QSignalSpy clicks(Button, &QAbstractButton::clicked);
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
            int& Count;
            explicit TCounter(int& count) : Count(count) {}
            bool eventFilter(QObject*, QEvent* event) override
            {
                Count += event->type() == QEvent::MouseButtonDblClick;
                return false;
            }
        } counter(doubleClicks);
        Button->installEventFilter(&counter);
        QTest::mouseDClick(Window->windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(doubleClicks, 1);
        QCOMPARE(clicks.count(), 2);
    }
};

QTEST_MAIN(TestCardButton)
#include "tst_cardbutton.moc"
