/*
 * Checks what clicks do to a freshly dealt board, through the calls the board makes on its view
 * and the state it reports afterwards. TDealtBoard deals a known layout and drops the deal's own
 * calls, so that a test sees just what its clicks caused. The table-driven tests play short
 * scripts with exact expected calls; the others play a perfect game, click on after its end, or
 * click at random. Since taking the record also empties it, a test that takes it between steps can
 * tie calls to the step that made them.
 */
#include "Board.h"
#include "BoardFault.h"
#include "Fixtures.h"
#include "RecordingView.h"

#include <QTest>

#include <climits>
#include <random>

// Every test deals at 00:00:00.000 UTC, which lays out MidnightLayout.
namespace {

const QString Caption1 = QStringLiteral("caption ヌクタマ ( 1 回 )");
const QString Caption2 = QStringLiteral("caption ヌクタマ ( 2 回 )");

// Clicks that find every pair in one turn each: picture 1's two cards, then
// picture 2's, and so on.
QList<int> PerfectGame()
{
    // Within a picture the lower card comes first. Picture 5 gives 1 then 17, so these two stand
    // next to each other in the list and make one turn.
    QList<int> clicks;
    for (int picture = 1; picture <= PairCount; ++picture) {
        for (int card = 1; card <= CardCount; ++card) {
            if (MidnightLayout[card - 1] == picture) {
                clicks << card;
            }
        }
    }
    return clicks;
}

// A board dealt at midnight together with the view that records its calls. The constructor takes
// the deal's calls off the record, so it starts empty for the first click.
class TDealtBoard
{
public:
    TDealtBoard() : Board(View, [] { return 0u; })
    {
        Board.Initial();
        View.Take();
    }
    void Click(const QList<int>& cards)
    {
        for (int card : cards) {
            Board.BtClick(card);
        }
    }
    // View has to stay above Board: members are built in this order, and Board's constructor is
    // given View. It also means that View is destroyed last.
    TRecordingView View;
    TBoard Board;
};

} // namespace

class TClickRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void script_data();
    void script();
    void outOfRangeCardsDoNothing_data();
    void outOfRangeCardsDoNothing();
    void perfectGameEndsAtTwelve();
    void finishedGameIgnoresEveryClick();
    void randomClicksKeepTheRules();
};

void TClickRulesTest::script_data()
{
    // The calls column holds the whole record of a script in order, so an extra, missing or
    // swapped call fails the row. The phase and turns columns describe the board after the last
    // click.
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("turns");

    QTest::newRow("first card opens")
        << QList<int>{1} << QStringList{"face 1"} << int(OneOpen) << 0;
    QTest::newRow("first card again does nothing")
        << QList<int>{1, 1} << QStringList{"face 1"} << int(OneOpen) << 0;
    QTest::newRow("double click on a closed card")
        << QList<int>{4, 4} << QStringList{"face 4"} << int(OneOpen) << 0;
    // Cards 1 and 17 both carry picture 5. The turn is counted when its second card opens, whether
    // or not the pictures match, so the caption already says 1 when face 17 is shown.
    QTest::newRow("match: count and caption before the face, then the mark")
        << QList<int>{1, 17} << QStringList{"face 1", Caption1, "face 17", "addpaint 1 17"}
        << int(NoneOpen) << 1;
    QTest::newRow("found cards ignore clicks")
        << QList<int>{1, 17, 1, 17, 17}
        << QStringList{"face 1", Caption1, "face 17", "addpaint 1 17"} << int(NoneOpen) << 1;
    QTest::newRow("found card ignored as a second card")
        << QList<int>{1, 17, 2, 1}
        << QStringList{"face 1", Caption1, "face 17", "addpaint 1 17", "face 2"} << int(OneOpen)
        << 1;
    QTest::newRow("mismatch stays open")
        << QList<int>{1, 3} << QStringList{"face 1", Caption1, "face 3"} << int(TwoOpen) << 1;
    QTest::newRow("two open: closed cards ignored")
        << QList<int>{1, 3, 5, 24} << QStringList{"face 1", Caption1, "face 3"} << int(TwoOpen)
        << 1;
    // Click by click: 1 and 3 open and differ, 5 is ignored, 3 goes back, the next 3 is ignored
    // because one card still waits, and 1 goes back. Turning back costs no turn, so the count
    // stays at 1.
    QTest::newRow("turn back second, then first")
        << QList<int>{1, 3, 5, 3, 3, 1}
        << QStringList{"face 1", Caption1, "face 3", "back 3", "back 1"} << int(NoneOpen) << 1;
    QTest::newRow("turn back first, then second")
        << QList<int>{1, 3, 1, 3} << QStringList{"face 1", Caption1, "face 3", "back 1", "back 3"}
        << int(NoneOpen) << 1;
    QTest::newRow("one left: closed and turned-back cards ignored")
        << QList<int>{1, 3, 3, 3, 5, 17} << QStringList{"face 1", Caption1, "face 3", "back 3"}
        << int(OneLeft) << 1;
    // Cards 2 and 3 are the second turn and differ. After 2 goes back, the click on found card 1
    // must neither turn it back nor end the wait for 3.
    QTest::newRow("one left: found cards ignored")
        << QList<int>{1, 17, 2, 3, 2, 1, 3}
        << QStringList{"face 1", Caption1, "face 17", "addpaint 1 17", "face 2",
                       Caption2, "face 3", "back 2",  "back 3"}
        << int(NoneOpen) << 2;
    QTest::newRow("a new turn after turning back")
        << QList<int>{1, 3, 3, 1, 3, 10}
        << QStringList{"face 1", Caption1, "face 3",  "back 3",       "back 1",
                       "face 3", Caption2, "face 10", "addpaint 3 10"}
        << int(NoneOpen) << 2;
}

void TClickRulesTest::script()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, calls);
    QFETCH(int, phase);
    QFETCH(int, turns);
    TDealtBoard game;
    for (int card : clicks) {
        game.Board.BtClick(card);
        // The rules are checked after each click, not just at the end, because a later click could
        // hide a fault that an earlier one caused.
        QVERIFY2(BoardFault(game.Board).empty(), BoardFault(game.Board).c_str());
    }
    QCOMPARE(game.View.Take(), calls);
    QCOMPARE(int(game.Board.ClickPhase()), phase);
    QCOMPARE(game.Board.TurnCount(), turns);
}

void TClickRulesTest::outOfRangeCardsDoNothing_data()
{
    QTest::addColumn<QList<int>>("before");
    // The rows take the board through its phases. Cards 1 and 3 differ, so both stay open, and a
    // second click on 3 turns it back and leaves card 1.
    QTest::newRow("none open") << QList<int>{};
    QTest::newRow("one open") << QList<int>{1};
    QTest::newRow("two open") << QList<int>{1, 3};
    QTest::newRow("one left") << QList<int>{1, 3, 3};
}

void TClickRulesTest::outOfRangeCardsDoNothing()
{
    QFETCH(QList<int>, before);
    TDealtBoard game;
    game.Click(before);
    // This is a copy, so the comparison below is against the state before the clicks.
    const TPerCard open = game.Board.CardOpen();
    const TClickPhase phase = game.Board.ClickPhase();
    game.View.Take();
    // 0 and 25 are the nearest numbers outside 1..24. The extreme values would reach far outside a
    // per-card array if a number were used as an index before its range was checked.
    game.Click({0, 25, -1, 26, 1000, INT_MIN, INT_MAX});
    QCOMPARE(game.View.Take(), QStringList{});
    QVERIFY(game.Board.CardOpen() == open);
    QCOMPARE(game.Board.ClickPhase(), phase);
}

void TClickRulesTest::perfectGameEndsAtTwelve()
{
    TDealtBoard game;
    game.Click(PerfectGame());
    QCOMPARE(game.Board.TurnCount(), 12);
    // PerfectGame finishes with picture 12, which lies on cards 9 and 15.
    QCOMPARE(game.View.Calls.last(), QStringLiteral("addpaint 9 15"));
    QVERIFY(game.View.Calls.contains(QStringLiteral("caption ヌクタマ ( 12 回 )")));
    for (int card = 1; card <= CardCount; ++card) {
        QCOMPARE(game.Board.CardDone()[card], 1);
    }
}

void TClickRulesTest::finishedGameIgnoresEveryClick()
{
    TDealtBoard game;
    game.Click(PerfectGame());
    game.View.Take();
    // Two clicks on each of the 24 found cards, 48 in all, must leave no call.
    for (int card = 1; card <= CardCount; ++card) {
        game.Click({card, card});
    }
    QCOMPARE(game.View.Take(), QStringList{});
    QCOMPARE(int(game.Board.ClickPhase()), int(NoneOpen));
    QCOMPARE(game.Board.TurnCount(), 12);
}

void TClickRulesTest::randomClicksKeepTheRules()
{
    // Clicks anywhere, out-of-range numbers and the odd new game included;
    // the count goes up exactly when a caption is sent.
    std::mt19937 random(20261218);
    // The range is 0..25, one number beyond the table at each end.
    std::uniform_int_distribution<int> card(0, CardCount + 1);
    // One step in 401 deals again, about 499 deals in 200,000 steps. The check for more than 100
    // at the end shows that deals really were mixed in.
    std::uniform_int_distribution<int> newGame(0, 400);
    TDealtBoard game;
    int games = 0;
    for (int step = 0; step < 200'000; ++step) {
        const std::int32_t turnsBefore = game.Board.TurnCount();
        if (newGame(random) == 0) {
            game.Board.Initial();
            ++games;
        } else {
            game.Board.BtClick(card(random));
            // The caption comes before the face, so it is the first call of a click that completes
            // a turn. This holds only because the record is emptied after every step.
            const bool captioned =
                !game.View.Calls.isEmpty() && game.View.Calls.first().startsWith("caption");
            QCOMPARE(game.Board.TurnCount(), turnsBefore + (captioned ? 1 : 0));
        }
        game.View.Take();
        const std::string fault = BoardFault(game.Board);
        if (!fault.empty()) {
            QFAIL(qPrintable(QStringLiteral("step %1: %2").arg(step).arg(fault.c_str())));
        }
    }
    QVERIFY(games > 100);
}

QTEST_APPLESS_MAIN(TClickRulesTest)
#include "tst_clickrules.moc"
