// A long session in one process: thousands of deals with a turn or two each,
// and the About window shown again and again, all through the menu's own
// commands. Whatever a deal or a showing makes must be gone by the next one,
// in the heap, in the resident size and, on a real X server, in what the
// server holds for the game.
#include "CardButton.h"
#include "HeapInUse.h"
#include "SessionMemory.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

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
    TSessionMemory before;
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
            before = MeasureSessionMemory();
        } else if (game > WarmUpGames) {
            QCOMPARE(liveImages, steadyImages);
        }
    }
    const TSessionMemory after = MeasureSessionMemory();

    qInfo("%d games, %d About showings", GameCount, aboutShown);
    qInfo("live card images %d (steady %d), About windows %d (steady %d)", liveImages, steadyImages,
          AboutWindows(form), steadyAbout);
    ReportSessionMemory(before, after, GameCount - WarmUpGames);
    if (ResidentSizeFollowsHeap()) {
        qInfo("bounds: VmRSS growth < %lld KiB (goal < %lld KiB), heap growth < %lld bytes",
              ResidentBoundKiB, ResidentGoalKiB, HeapBoundBytes);
    } else {
        qInfo("bounds: heap growth < %lld bytes; VmRSS not bounded: the sanitizer's quarantine "
              "holds freed memory",
              HeapBoundBytes);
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
