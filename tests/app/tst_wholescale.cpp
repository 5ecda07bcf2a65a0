#include "WholeScale.h"

#include <QTest>

// Scale factor settings come out whole: the nearest whole number, halves up,
// never below 1, whatever else the setting holds.
class TestWholeScale : public QObject
{
    Q_OBJECT

private slots:
    void roundsEveryFactor_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QByteArray>("whole");
        QTest::newRow("1") << QByteArray("1") << QByteArray("1");
        QTest::newRow("1.25 down") << QByteArray("1.25") << QByteArray("1");
        QTest::newRow("1.5 up") << QByteArray("1.5") << QByteArray("2");
        QTest::newRow("1.75 up") << QByteArray("1.75") << QByteArray("2");
        QTest::newRow("2") << QByteArray("2") << QByteArray("2");
        QTest::newRow("2.0") << QByteArray("2.0") << QByteArray("2");
        QTest::newRow("2.5 up") << QByteArray("2.5") << QByteArray("3");
        QTest::newRow("3") << QByteArray("3") << QByteArray("3");
        QTest::newRow("0.5 not below 1") << QByteArray("0.5") << QByteArray("1");
        QTest::newRow("0.4 not below 1") << QByteArray("0.4") << QByteArray("1");
        QTest::newRow("list") << QByteArray("1.25;1.5;3") << QByteArray("1;2;3");
        QTest::newRow("named screens")
            << QByteArray("eDP-1=1.5;HDMI-1=1.25") << QByteArray("eDP-1=2;HDMI-1=1");
        QTest::newRow("name holding '='") << QByteArray("a=b=2.5") << QByteArray("a=b=3");
        QTest::newRow("no number left alone")
            << QByteArray("DP-1=big;1.5") << QByteArray("DP-1=big;2");
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
    }
    void roundsEveryFactor()
    {
        QFETCH(QByteArray, setting);
        QFETCH(QByteArray, whole);
        QCOMPARE(WholeScaleFactors(setting), whole);
    }
};

QTEST_APPLESS_MAIN(TestWholeScale)
#include "tst_wholescale.moc"
