/*
 * Checks ApplicationTitle row by row: each row pairs a start path with the title expected of it,
 * and the test slot compares the two.
 */
#include "ApplicationTitle.h"

#include <QTest>

// The name the program goes by, from the file it was started as.
class TestApplicationTitle : public QObject
{
    Q_OBJECT

private slots:
    void applicationTitle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("installed") << "/usr/games/nukutama"
                                   << "nukutama";
        // The first letter keeps its case and the rest become small: NUKUTAMA gives Nukutama here,
        // and nUkUtAmA below gives nukutama.
        QTest::newRow("capitals and extension") << "C:/GAMES/NUKUTAMA.EXE"
                                                << "Nukutama";
        // The name ends at the first full stop, not the last, so this gives Nuku rather than
        // Nuku.tama.
        QTest::newRow("first full stop") << "/opt/Nuku.tama.bin"
                                         << "Nuku";
        QTest::newRow("mixed case") << "./nUkUtAmA"
                                    << "nukutama";
        QTest::newRow("nothing before the stop") << "/tmp/.hidden"
                                                 << "";
    }
    void applicationTitle()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(path), title);
    }
};

QTEST_APPLESS_MAIN(TestApplicationTitle)
#include "tst_applicationtitle.moc"
