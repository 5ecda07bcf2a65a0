#include "WindowPlacement.h"

#include <QTest>

// Where the windows stand on the screen.
class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void centredPosition_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("even") << QSize(1024, 768) << QSize(244, 204) << QPoint(390, 282);
        QTest::newRow("odd rounds down") << QSize(1024, 768) << QSize(243, 205) << QPoint(390, 281);
        QTest::newRow("exact fit") << QSize(241, 179) << QSize(241, 179) << QPoint(0, 0);
        QTest::newRow("larger than the screen")
            << QSize(200, 150) << QSize(243, 205) << QPoint(0, 0);
        QTest::newRow("wider only") << QSize(200, 600) << QSize(243, 200) << QPoint(0, 200);
    }
    void centredPosition()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, frame);
        QFETCH(QPoint, position);
        QCOMPARE(CentredPosition(screen, frame), position);
    }
};

QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
