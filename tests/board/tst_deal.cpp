/*
 * Checks that a deal follows from the millisecond a board's clock returns, that a new deal clears
 * what earlier clicks left, and that the caption and the real clock give the values expected. Qt
 * Test calls a slot ending in _data first, then runs the slot of the same name once per row. The
 * boards take their clock as a lambda with a fixed or set time and report to a TRecordingView,
 * whose record Take() hands over. Layouts are compared as one string of 24 pictures.
 */
#include "Board.h"
#include "BoardFault.h"
#include "CaptionText.h"
#include "Fixtures.h"
#include "RecordingView.h"

#include <QTest>

#include <array>
#include <cstdlib>
#include <ctime>

namespace {

// The pictures of cards 1..24, as the recording view lists them.
QString Joined(const std::array<int, CardCount>& pictures)
{
    QStringList numbers;
    for (int picture : pictures) {
        numbers << QString::number(picture);
    }
    return numbers.join(QLatin1Char(','));
}

QString Layout(const TBoard& board)
{
    // CardPair() is indexed by card number from 1, this array from 0: card 24 goes to
    // pictures[23].
    std::array<int, CardCount> pictures{};
    for (int card = 1; card <= CardCount; ++card) {
        pictures[card - 1] = board.CardPair()[card];
    }
    return Joined(pictures);
}

} // namespace

class TDealTest : public QObject
{
    Q_OBJECT

private slots:
    void layoutFromTime_data();
    void layoutFromTime();
    void everySeedHoldsEachPictureTwice();
    void sameMillisecondSameLayout();
    void initialCallsTheViewInOrder();
    void initialFromEveryPhase_data();
    void initialFromEveryPhase();
    void captionText_data();
    void captionText();
    // Qt Test runs the slots in the order declared here. This one changes TZ for the whole
    // process, so a test of local time placed after it would see the new zone.
    void clockIsUtcWhateverTheZone();
};

void TDealTest::layoutFromTime_data()
{
    QTest::addColumn<quint32>("millisecond");
    QTest::addColumn<QString>("layout");
    QTest::newRow("00:00:00.000") << Midnight << Joined(MidnightLayout);
    QTest::newRow("12:34:56.789") << Afternoon << Joined(AfternoonLayout);
    // The first and fourteenth keys round to the same float: the earlier slot
    // must win the tie, or 1 and 2 change places at cards 11 and 12.
    QTest::newRow("00:00:27.453 tie") << MillisecondOfDay(0, 0, 27, 453)
                                      << "3,2,10,5,6,1,5,12,4,10,2,1,9,8,7,9,3,12,4,11,11,6,8,7";
}

void TDealTest::layoutFromTime()
{
    QFETCH(quint32, millisecond);
    QFETCH(QString, layout);
    TRecordingView view;
    TBoard board(view, [=] { return millisecond; });
    board.Initial();
    QCOMPARE(Layout(board), layout);
}

void TDealTest::everySeedHoldsEachPictureTwice()
{
    // Every millisecond of one minute past midnight and past noon, and a
    // stride through the rest of the day up to its last millisecond.
    std::vector<std::uint32_t> seeds;
    for (std::uint32_t ms = 0; ms < 60'000; ++ms) {
        seeds.push_back(ms);
        seeds.push_back(MillisecondOfDay(12, 0, 0, 0) + ms);
    }
    for (std::uint32_t ms = 0; ms < MillisecondsPerDay; ms += 7919) {
        seeds.push_back(ms);
    }
    // With 86,400,000 ms to a day, the stride ends at 10,910 x 7919 = 86,396,290, so the last
    // millisecond is added on its own.
    seeds.push_back(MillisecondsPerDay - 1);

    TRecordingView view;
    std::uint32_t seed = 0;
    // The lambda holds seed by reference, so the assignment in the loop reaches the clock; a copy
    // would deal seed 0 every time.
    TBoard board(view, [&] { return seed; });
    for (std::uint32_t s : seeds) {
        seed = s;
        board.Initial();
        const std::string fault = BoardFault(board);
        if (!fault.empty()) {
            QFAIL(qPrintable(QStringLiteral("seed %1: %2").arg(s).arg(fault.c_str())));
        }
    }
}

void TDealTest::sameMillisecondSameLayout()
{
    TRecordingView view;
    TBoard board(view, [] { return MillisecondOfDay(21, 9, 4, 321); });
    board.Initial();
    const QString first = Layout(board);
    // Leaves a card open before the second deal, which must come out the same regardless.
    board.BtClick(1);
    board.Initial();
    QCOMPARE(Layout(board), first);

    TBoard other(view, [] { return MillisecondOfDay(21, 9, 4, 322); });
    other.Initial();
    QVERIFY(Layout(other) != first);
}

void TDealTest::initialCallsTheViewInOrder()
{
    TRecordingView view;
    TBoard board(view, [] { return 0u; });
    board.Initial();
    QCOMPARE(view.Take(),
             QStringList({"new", "draw " + Joined(MidnightLayout), "caption ヌクタマ ( 0 回 )"}));
}

void TDealTest::initialFromEveryPhase_data()
{
    // Seed 0: cards 1 and 17 carry picture 5, card 2 carries picture 3.
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("phaseBefore");
    QTest::newRow("none open") << QList<int>{} << int(NoneOpen);
    QTest::newRow("one open") << QList<int>{1} << int(OneOpen);
    QTest::newRow("two open") << QList<int>{1, 2} << int(TwoOpen);
    // Pictures 5 and 3 differ, so two cards stay open until the third click gives OneLeft. Cards 1
    // and 17 match, which leads back to NoneOpen.
    QTest::newRow("one left") << QList<int>{1, 2, 2} << int(OneLeft);
    QTest::newRow("after a match") << QList<int>{1, 17} << int(NoneOpen);
    QTest::newRow("match then one open") << QList<int>{1, 17, 3} << int(OneOpen);
}

void TDealTest::initialFromEveryPhase()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, phaseBefore);
    TRecordingView view;
    TBoard board(view, [] { return 0u; });
    board.Initial();
    for (int card : clicks) {
        board.BtClick(card);
    }
    // Makes sure the clicks led to the phase the row names; otherwise the deal below would start
    // from a different one.
    QCOMPARE(int(board.ClickPhase()), phaseBefore);

    // Empties the record of the first deal and the clicks, so that first() below is a call of the
    // second deal.
    view.Take();
    board.Initial();
    QCOMPARE(view.Take().first(), QStringLiteral("new"));
    QCOMPARE(int(board.ClickPhase()), int(NoneOpen));
    QCOMPARE(board.TurnCount(), 0);
    for (int card = 1; card <= CardCount; ++card) {
        QCOMPARE(board.CardOpen()[card], 0);
        QCOMPARE(board.CardDone()[card], 0);
    }
    QVERIFY(BoardFault(board).empty());

    // Any card, even one that was found before, now opens as a first card.
    board.BtClick(17);
    QCOMPARE(view.Take(), QStringList{"face 17"});
    QCOMPARE(int(board.ClickPhase()), int(OneOpen));
    QCOMPARE(board.FirstCard(), 17);
}

void TDealTest::captionText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("caption");
    QTest::newRow("zero") << 0 << "ヌクタマ ( 0 回 )";
    QTest::newRow("one digit") << 7 << "ヌクタマ ( 7 回 )";
    QTest::newRow("two digits") << 37 << "ヌクタマ ( 37 回 )";
    QTest::newRow("no grouping") << 1234567 << "ヌクタマ ( 1234567 回 )";
}

void TDealTest::captionText()
{
    QFETCH(int, count);
    QFETCH(QString, caption);
    QCOMPARE(QString::fromStdString(CaptionText(count)), caption);
}

void TDealTest::clockIsUtcWhateverTheZone()
{
    // Nine hours east of UTC: a clock that read local time would be 9 h off.
    qputenv("TZ", "JST-9");
    // TZ gives the hours to add to reach UTC, so -9 lies east. tzset() makes the C library take up
    // the changed variable.
    tzset();
    const std::time_t now = std::time(nullptr);
    const std::uint32_t ms = UtcMillisecondOfDay();
    QVERIFY(ms < MillisecondsPerDay);
    const long utcSecond = static_cast<long>(now % 86400);
    const long difference = std::labs(static_cast<long>(ms / 1000) - utcSecond);
    // A difference near 86400 means midnight fell between the two readings: 86399 s against 0 s
    // passes. Local time in this zone would differ by 32400 s or, across midnight, 54000 s, and
    // fail.
    QVERIFY2(difference <= 2 || difference >= 86400 - 2, qPrintable(QString::number(difference)));
}

QTEST_APPLESS_MAIN(TDealTest)
#include "tst_deal.moc"
