#include "CardButton.h"
#include "Fixtures.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
// Only through the platform's own object can a test switch accessibility on
// without a screen reader attached; Qt's own accessibility tests do the same.
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <private/qguiapplication_p.h>
#include <set>
#include <vector>

// A screen reader's view of the game: every card says where it lies and what
// it shows, the title's turn count is announced when it changes, and the
// About window's texts can be read. Cards are turned through the accessible
// press action, as a screen reader user turns them.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void namesEveryCardFaceDownAfterADeal();
    void namesTheChickOfAnOpenCard();
    void namesCardsTurnedBackAfterAMiss();
    void namesFoundPairsAndTellsAllChicksApart();
    void announcesAFoundPairLowerCardFirst();
    void announcesTheTurnCount();
    void readsTheAboutWindow();
};

namespace {

// An announcement as the screen reader gets it, with the name the object
// has at that moment.
struct TAnnouncement
{
    QObject* Object;
    QString Name;
};

std::vector<TAnnouncement> NameChanges;

void RecordNameChange(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::NameChanged) {
        NameChanges.push_back(
            {event->object(), event->accessibleInterface()->text(QAccessible::Name)});
    }
}

QString NameOf(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(not accessible)");
}

QString Place(int card)
{
    return QStringLiteral("%1行%2列 ").arg(CardRow(card) + 1).arg(CardColumn(card) + 1);
}

// What the card's name says it shows, after its place.
QString ShownOn(TForm1& form, int card)
{
    const QString name = NameOf(form.Bt(card));
    return name.startsWith(Place(card)) ? name.mid(Place(card).size()) : QStringLiteral("?") + name;
}

// The press action animates the click: the button goes down at once and the
// click comes when it is let up again a moment later.
[[nodiscard]] bool Press(TForm1& form, int card)
{
    TCardButton* button = form.Bt(card);
    QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    return button->isDown() && QTest::qWaitFor([button] { return !button->isDown(); });
}

bool Announced(QObject* object, const QString& name)
{
    for (const TAnnouncement& change : NameChanges) {
        if (change.Object == object && change.Name == name) {
            return true;
        }
    }
    return false;
}

int NotPartnerOf(const TForm1& form, int card)
{
    for (int other = 1; other <= CardCount; ++other) {
        if (other != card && form.Board().CardPair()[other] != form.Board().CardPair()[card]) {
            return other;
        }
    }
    return 0;
}

const QString FaceDown = QStringLiteral("裏");
const QString FoundMark = QStringLiteral("そろった ");

// A screen reader reads windows that are shown, and later Qt (6.11 in Debian
// testing) names a window by its title only then.
[[nodiscard]] bool Shown(QWidget& window)
{
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

} // namespace

void TestAccessibility::initTestCase()
{
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
    QAccessible::installUpdateHandler(RecordNameChange);
}

void TestAccessibility::init()
{
    NameChanges.clear();
}

void TestAccessibility::namesEveryCardFaceDownAfterADeal()
{
    TForm1 form;
    for (int card = 1; card <= CardCount; ++card) {
        QCOMPARE(QAccessible::queryAccessibleInterface(form.Bt(card))->role(), QAccessible::Button);
        QCOMPARE(NameOf(form.Bt(card)), Place(card) + FaceDown);
    }
    QCOMPARE(NameOf(form.Bt(2)), QStringLiteral("1行2列 裏"));
    QCOMPARE(NameOf(form.Bt(24)), QStringLiteral("4行6列 裏"));

    // A new game in the middle of a turn turns the open card down again.
    QVERIFY(Press(form, 1));
    QVERIFY(ShownOn(form, 1) != FaceDown);
    form.findChild<QAction*>(QStringLiteral("New1"))->trigger();
    QCOMPARE(NameOf(form.Bt(1)), Place(1) + FaceDown);
    QVERIFY(Announced(form.Bt(1), Place(1) + FaceDown));
}

void TestAccessibility::namesTheChickOfAnOpenCard()
{
    TForm1 form;
    QVERIFY(Press(form, 8));
    QVERIFY(form.Board().CardOpen()[8]);
    const QString chick = ShownOn(form, 8);
    QVERIFY2(!chick.isEmpty() && chick != FaceDown && !chick.startsWith(FoundMark) &&
                 !chick.startsWith(QLatin1Char('?')),
             qPrintable(NameOf(form.Bt(8))));
    QVERIFY(Announced(form.Bt(8), NameOf(form.Bt(8))));
    // Its partner, opened as the second card, shows the same chick, found.
    QVERIFY(Press(form, PartnerOf(form.Board().CardPair(), 8)));
    QCOMPARE(ShownOn(form, PartnerOf(form.Board().CardPair(), 8)), FoundMark + chick);
}

void TestAccessibility::namesCardsTurnedBackAfterAMiss()
{
    TForm1 form;
    const int first = 1;
    const int second = NotPartnerOf(form, first);
    QVERIFY(Press(form, first));
    QVERIFY(Press(form, second));
    QCOMPARE(form.Board().ClickPhase(), TwoOpen);
    QVERIFY(ShownOn(form, first) != ShownOn(form, second));
    QVERIFY(!ShownOn(form, second).startsWith(FoundMark));

    NameChanges.clear();
    QVERIFY(Press(form, second));
    QVERIFY(Press(form, first));
    for (int card : {first, second}) {
        QCOMPARE(NameOf(form.Bt(card)), Place(card) + FaceDown);
        QVERIFY(Announced(form.Bt(card), Place(card) + FaceDown));
    }
}

void TestAccessibility::namesFoundPairsAndTellsAllChicksApart()
{
    TForm1 form;
    std::set<QString> chicks;
    for (int card = 1; card <= CardCount; ++card) {
        if (form.Board().CardDone()[card]) {
            continue;
        }
        const int partner = PartnerOf(form.Board().CardPair(), card);
        QVERIFY(Press(form, card));
        const QString chick = ShownOn(form, card);
        QVERIFY(Press(form, partner));
        for (int found : {card, partner}) {
            QCOMPARE(NameOf(form.Bt(found)), Place(found) + FoundMark + chick);
            QVERIFY(Announced(form.Bt(found), NameOf(form.Bt(found))));
        }
        chicks.insert(chick);
    }
    QCOMPARE(chicks.size(), std::size_t(PairCount));
    QVERIFY(!chicks.count(FaceDown));
}

// However the pair was turned, a screen reader hears the card that comes
// first on the board first, as the cards are marked.
void TestAccessibility::announcesAFoundPairLowerCardFirst()
{
    TForm1 form;
    const int lower = 1;
    const int higher = PartnerOf(form.Board().CardPair(), lower);
    QVERIFY(Press(form, higher));
    QVERIFY(Press(form, lower));
    std::vector<QObject*> found;
    for (const TAnnouncement& change : NameChanges) {
        if (change.Name.contains(FoundMark)) {
            found.push_back(change.Object);
        }
    }
    const std::vector<QObject*> lowerFirst{form.Bt(lower), form.Bt(higher)};
    QCOMPARE(found, lowerFirst);
}

void TestAccessibility::announcesTheTurnCount()
{
    TForm1 form;
    QVERIFY(Shown(form));
    QCOMPARE(NameOf(&form), QStringLiteral("ヌクタマ ( 0 回 )"));
    NameChanges.clear();
    // The first card of a turn counts nothing, so the title stays quiet.
    QVERIFY(Press(form, 1));
    QVERIFY(!Announced(&form, NameOf(&form)));
    QVERIFY(Press(form, NotPartnerOf(form, 1)));
    QCOMPARE(NameOf(&form), QStringLiteral("ヌクタマ ( 1 回 )"));
    QVERIFY(Announced(&form, QStringLiteral("ヌクタマ ( 1 回 )")));

    form.findChild<QAction*>(QStringLiteral("New1"))->trigger();
    QVERIFY(Announced(&form, QStringLiteral("ヌクタマ ( 0 回 )")));
}

void TestAccessibility::readsTheAboutWindow()
{
    TForm1 form;
    TFhelp about(&form);
    QVERIFY(Shown(about));
    QCOMPARE(NameOf(&about), QStringLiteral("プログラムについて"));
    int texts = 0;
    for (QLabel* label : about.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) {
            continue; // the icon
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
        QCOMPARE(accessible->role(), QAccessible::StaticText);
        QCOMPARE(accessible->text(QAccessible::Name), label->text());
        ++texts;
    }
    QCOMPARE(texts, 8);
    QCOMPARE(NameOf(about.findChild<QLabel*>(QStringLiteral("Label2"))),
             QStringLiteral("１．全く同じひよこの絵を各２枚揃えてください。"));
    QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(
        about.findChild<QPushButton*>(QStringLiteral("OKButton")));
    QCOMPARE(ok->role(), QAccessible::Button);
    QCOMPARE(ok->text(QAccessible::Name), QStringLiteral("O K"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
