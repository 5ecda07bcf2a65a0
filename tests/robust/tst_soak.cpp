// A long session in one process: thousands of deals with a turn or two each,
// and the About window shown again and again, all through the menu's own
// commands. Whatever a deal or a showing makes must be gone by the next one,
// in the heap, in the resident size and, on a real X server, in what the
// server holds for the game.
#include "CardButton.h"
#include "HeapInUse.h"
#include "Unit1.h"
#include "Unit2.h"
#include "XServerHoldings.h"
#include "XlibBacklog.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <optional>
#include <vector>

namespace {

constexpr int GameCount = 10000;
constexpr int AboutCount = 300;
// The first games fill Qt's caches (fonts, glyphs, the backing store); the
// counts and the memory are measured from here on.
constexpr int WarmUpGames = 100;

// Goal: the resident size grows by less than 1 MiB over the run; a quiet run
// grows by a few hundred KiB at most. A card image is 4 KiB of pixels, so
// keeping one image per deal would add 39 MiB; 2 MiB fails any leak of more
// than about 200 bytes per deal and leaves the allocator room for its slack.
constexpr qint64 ResidentGoalKiB = 1024;
constexpr qint64 ResidentBoundKiB = 2048;
// Bytes still allocated are counted exactly, so this bound is tighter: it
// fails a leak of 53 bytes per deal and covers Qt's caches, which may take a
// few more entries after the warm-up.
constexpr qint64 HeapBoundBytes = 512 * 1024;

qint64 ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

// The memory the session holds at one moment, on the program's side and on
// the X server's.
struct TMemory
{
    qint64 ResidentKiB = 0;
    // As the allocator counts it, and again once Xlib has let go of its notes
    // of requests sent: only the second is the game's.
    qint64 HeapWithXlibNotes = 0;
    qint64 Heap = 0;
    qint64 HeldFree = 0;
    std::optional<TXServerHoldings> Server;
};

TMemory Measure()
{
    TMemory memory;
    memory.ResidentKiB = ResidentKiB();
    memory.HeapWithXlibNotes = HeapInUse();
    LetXlibReadItsReplies();
    memory.Heap = HeapInUse();
    memory.HeldFree = HeapHeldFree();
    memory.Server = XServerHoldings();
    return memory;
}

// Every About window alive, whether a child of the main window or a window
// of its own.
int AboutWindows(const TForm1& form)
{
    QSet<QObject*> windows;
    for (TFhelp* about : form.findChildren<TFhelp*>()) {
        windows.insert(about);
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<TFhelp*>(widget)) {
            windows.insert(widget);
        }
    }
    return int(windows.size());
}

// The card images the window holds now, one copy per block of pixels:
// the back and the 24 card images. A button holds only its own masked copy.
std::vector<QImage> HeldCardImages(const TForm1& form)
{
    std::vector<QImage> held;
    QSet<qint64> seen;
    const auto keep = [&](const QImage& image) {
        if (!seen.contains(image.cacheKey())) {
            seen.insert(image.cacheKey());
            held.push_back(image);
        }
    };
    keep(form.CardImages().BackBitmap());
    for (int card = 1; card <= CardCount; ++card) {
        keep(form.CardImages().CardBitmap(card));
    }
    return held;
}

// How many of the copies still share their pixels with something else, that
// is with the window: a copy that is the only holder was let go.
int StillShared(const std::vector<QImage>& copies)
{
    int shared = 0;
    for (const QImage& copy : copies) {
        shared += copy.isDetached() ? 0 : 1;
    }
    return shared;
}

void DeleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TSoakTest : public QObject
{
    Q_OBJECT

private slots:
    void longSessionLeavesNothingBehind();

private:
    void PlayATurnOrTwo(TForm1& form, int game);
    bool ShowAbout(QAction* about1);
};

// Finds one pair and opens it, then opens two cards that differ and leaves
// them up, so the next deal comes in the middle of a turn.
void TSoakTest::PlayATurnOrTwo(TForm1& form, int game)
{
    const TPerCard& pairs = form.Board().CardPair();
    const int picture = game % PairCount + 1;
    QList<int> pair;
    for (int card = 1; card <= CardCount; ++card) {
        if (pairs[card] == picture) {
            pair << card;
        }
    }
    form.Bt(pair[0])->click();
    form.Bt(pair[1])->click();
    const int first = pair[0] == 1 ? 2 : 1;
    int second = first + 1;
    while (pairs[second] == pairs[first] || pairs[second] == picture) {
        ++second;
    }
    form.Bt(first)->click();
    form.Bt(second)->click();
}

// Opens About through its menu command and closes it with its own button
// from inside the modal loop. True when the window was up and modal.
bool TSoakTest::ShowAbout(QAction* about1)
{
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        auto* about = qobject_cast<TFhelp*>(QApplication::activeModalWidget());
        if (about && about->isVisible()) {
            shown = true;
            about->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        }
    });
    about1->trigger();
    // A window that never opened leaves the timer waiting; let it report.
    QCoreApplication::processEvents();
    DeleteClosedWindows();
    return shown;
}

void TSoakTest::longSessionLeavesNothingBehind()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* new1 = form.findChild<QAction*>(QStringLiteral("New1"));
    auto* about1 = form.findChild<QAction*>(QStringLiteral("About1"));
    QVERIFY(new1 && about1);

    // One showing every GameCount / AboutCount deals.
    const int gamesPerAbout = GameCount / AboutCount;
    int aboutShown = 0;
    int liveImages = 0;
    int steadyImages = 0;
    int steadyAbout = 0;
    TMemory before;
    for (int game = 1; game <= GameCount; ++game) {
        PlayATurnOrTwo(form, game);
        const std::vector<QImage> lastDeal = HeldCardImages(form);
        new1->trigger();
        QCoreApplication::processEvents();
        // The images of the deal before must all be released by now.
        liveImages = int(HeldCardImages(form).size()) + StillShared(lastDeal);

        if (game % gamesPerAbout == 0 && aboutShown < AboutCount) {
            QVERIFY2(ShowAbout(about1), "the About window did not come up modal");
            ++aboutShown;
        }
        if (game == WarmUpGames) {
            steadyImages = liveImages;
            steadyAbout = AboutWindows(form);
            before = Measure();
        } else if (game > WarmUpGames) {
            QCOMPARE(liveImages, steadyImages);
        }
    }
    const TMemory after = Measure();

    constexpr int measuredGames = GameCount - WarmUpGames;
    const auto perGame = [](qint64 growth) { return double(growth) / measuredGames; };
    qInfo("%d games, %d About showings on %s", GameCount, aboutShown,
          qPrintable(QGuiApplication::platformName()));
    qInfo("live card images %d (steady %d), About windows %d (steady %d)", liveImages, steadyImages,
          AboutWindows(form), steadyAbout);
    const QByteArray residentNote =
        ResidentSizeFollowsHeap()
            ? QByteArray("goal < ") + QByteArray::number(ResidentGoalKiB) + " KiB, bound " +
                  QByteArray::number(ResidentBoundKiB) + " KiB"
            : QByteArray("not bounded: the sanitizer's quarantine holds freed memory");
    qInfo("VmRSS after %d games: %lld KiB, at the end: %lld KiB, growth %lld KiB (%s)", WarmUpGames,
          before.ResidentKiB, after.ResidentKiB, after.ResidentKiB - before.ResidentKiB,
          residentNote.constData());
    qInfo(
        "heap in use after %d games: %lld bytes, at the end: %lld bytes, growth %lld, %.1f a game",
        WarmUpGames, before.Heap, after.Heap, after.Heap - before.Heap,
        perGame(after.Heap - before.Heap));
    qInfo("the same with Xlib's notes of requests sent: growth %lld, %.1f a game",
          after.HeapWithXlibNotes - before.Heap, perGame(after.HeapWithXlibNotes - before.Heap));
    qInfo("held free by the allocator: %lld bytes after %d games, %lld at the end", before.HeldFree,
          WarmUpGames, after.HeldFree);
    if (before.Server && after.Server) {
        qInfo("the X server holds %d resources with %lld pixmap bytes after %d games, %d with %lld "
              "at the end",
              before.Server->Resources, before.Server->PixmapBytes, WarmUpGames,
              after.Server->Resources, after.Server->PixmapBytes);
    }

    QCOMPARE(aboutShown, AboutCount);
    // The deal's own 25 images; the buttons share the back and the faces.
    QCOMPARE(steadyImages, CardCount + 1);
    QCOMPARE(AboutWindows(form), 0);
    QCOMPARE(steadyAbout, 0);
    QVERIFY(before.ResidentKiB > 0 && after.ResidentKiB > 0);
    QVERIFY2(after.Heap - before.Heap < HeapBoundBytes, "the heap grew over the session");
    if (ResidentSizeFollowsHeap()) {
        QVERIFY2(after.ResidentKiB - before.ResidentKiB < ResidentBoundKiB,
                 "the resident size grew");
    }
    // Only a real X server keeps anything for the game; there, every deal
    // and showing must give back all it took.
    QCOMPARE(after.Server.has_value(), QGuiApplication::platformName() == QLatin1String("xcb"));
    if (after.Server) {
        QCOMPARE(after.Server->Resources, before.Server->Resources);
        QCOMPARE(after.Server->PixmapBytes, before.Server->PixmapBytes);
    }
}

QTEST_MAIN(TSoakTest)
#include "tst_soak.moc"
