#include "PictureSet.h"

#include <QImage>
#include <QTest>

// The icon theme's PNGs are written at build time; they must hold exactly the
// program's own icon, transparency included, at the size their name says.
class TestIconFiles : public QObject
{
    Q_OBJECT

private slots:
    void holdsProgramIcon_data();
    void holdsProgramIcon();
};

void TestIconFiles::holdsProgramIcon_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("16 x 16") << 16;
    QTest::newRow("32 x 32") << 32;
}

void TestIconFiles::holdsProgramIcon()
{
    QFETCH(int, size);
    const QString path = QStringLiteral(ICON_DIR "/icon-%1.png").arg(size);
    const QImage written(path, "PNG");
    QVERIFY2(!written.isNull(), qPrintable(path));
    QCOMPARE(written.size(), QSize(size, size));
    QCOMPARE(written.convertToFormat(QImage::Format_ARGB32),
             TPictureSet().ProgramIconImage(size).convertToFormat(QImage::Format_ARGB32));
}

// No display: the same conditions as the build step that writes the files.
QTEST_GUILESS_MAIN(TestIconFiles)
#include "tst_iconfiles.moc"
