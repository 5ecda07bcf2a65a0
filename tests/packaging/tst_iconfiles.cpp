#include "PictureSet.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The icon theme's pictures are written at build time. Each must be the
// program's own pixel art, transparency included: every pixel of a size is
// the art's pixel under it, repeated a whole number of times, inside a clear
// border where the size is no whole multiple of the art.
class TestIconFiles : public QObject
{
    Q_OBJECT

private slots:
    void holdsProgramIcon_data();
    void holdsProgramIcon();
    void scalableIconIsTheArtAtAnySize_data();
    void scalableIconIsTheArtAtAnySize();
};

namespace {

// Compares `icon` with `art` enlarged `factor` times and framed by `border`
// clear pixels.
void CompareWithArt(const QImage& icon, const QImage& art, int factor, int border)
{
    const QImage pixels = icon.convertToFormat(QImage::Format_ARGB32);
    const QImage source = art.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(pixels.width(), source.width() * factor + 2 * border);
    QCOMPARE(pixels.height(), pixels.width());
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const int artX = (x - border) / factor;
            const int artY = (y - border) / factor;
            const bool inArt =
                x >= border && y >= border && artX < source.width() && artY < source.height();
            const QRgb expected = inArt ? source.pixel(artX, artY) : qRgba(0, 0, 0, 0);
            const QRgb actual = pixels.pixel(x, y);
            // A clear pixel's colour means nothing.
            if (qAlpha(expected) == 0 && qAlpha(actual) == 0) {
                continue;
            }
            if (actual != expected) {
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is #%3, the art's is #%4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(actual, 8, 16, QLatin1Char('0'))
                                     .arg(expected, 8, 16, QLatin1Char('0'))));
            }
        }
    }
}

} // namespace

// One row per size of the icon theme, as packaging/icon-sizes.txt says the
// build draws it.
void TestIconFiles::holdsProgramIcon_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("drawing");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("border");
    QFile table(QStringLiteral(ICON_SIZES));
    QVERIFY2(table.open(QIODevice::ReadOnly | QIODevice::Text), ICON_SIZES);
    while (!table.atEnd()) {
        const QString line = QString::fromUtf8(table.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(fields.size(), 4);
        QTest::newRow(qPrintable(fields[0]))
            << fields[0].toInt() << fields[1].toInt() << fields[2].toInt() << fields[3].toInt();
    }
}

void TestIconFiles::holdsProgramIcon()
{
    QFETCH(int, size);
    QFETCH(int, drawing);
    QFETCH(int, factor);
    QFETCH(int, border);
    const QString path = QStringLiteral(ICON_DIR "/icon-%1.png").arg(size);
    const QImage written(path, "PNG");
    QVERIFY2(!written.isNull(), qPrintable(path));
    QVERIFY(written.hasAlphaChannel());
    CompareWithArt(written, TPictureSet().ProgramIconImage(drawing), factor, border);
}

void TestIconFiles::scalableIconIsTheArtAtAnySize_data()
{
    QTest::addColumn<int>("factor");
    QTest::newRow("32") << 1;
    QTest::newRow("96") << 3;
    QTest::newRow("256") << 8;
}

// Rendered as a desktop renders SVG icons, with librsvg.
void TestIconFiles::scalableIconIsTheArtAtAnySize()
{
    QFETCH(int, factor);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString png = scratch.filePath(QStringLiteral("icon.png"));
    const QString side = QString::number(32 * factor);
    QProcess render;
    render.start(QStringLiteral("rsvg-convert"),
                 {QStringLiteral("-w"), side, QStringLiteral("-h"), side, QStringLiteral("-o"), png,
                  QStringLiteral(ICON_DIR "/icon.svg")});
    QVERIFY(render.waitForFinished());
    QVERIFY2(render.exitCode() == 0, render.readAllStandardError().constData());
    CompareWithArt(QImage(png, "PNG"), TPictureSet().ProgramIconImage(32), factor, 0);
}

// No display: the same conditions as the build step that writes the files.
QTEST_GUILESS_MAIN(TestIconFiles)
#include "tst_iconfiles.moc"
