#include "CardAccessibleName.h"

#include "Cards.h"

#include <array>
#include <cassert>

namespace {

// One short name per chick picture, faces 1..12, so a listener can tell the
// pairs apart as well as a sighted player can.
const std::array<QString, PairCount> FaceNames = {
    QStringLiteral("片足で立つひよこ"),   QStringLiteral("泣いているひよこ"),
    QStringLiteral("怒っているひよこ"),   QStringLiteral("恋するひよこ"),
    QStringLiteral("サングラスのひよこ"), QStringLiteral("羽をたたんだひよこ"),
    QStringLiteral("眠っているひよこ"),   QStringLiteral("驚いたひよこ"),
    QStringLiteral("すましたひよこ"),     QStringLiteral("照れているひよこ"),
    QStringLiteral("棒を持ったひよこ"),   QStringLiteral("喜んでいるひよこ"),
};

} // namespace

QString CardAccessibleName(int card, TCardShows shows, int face)
{
    assert(IsCard(card));
    const QString place =
        QStringLiteral("%1行%2列 ").arg(CardRow(card) + 1).arg(CardColumn(card) + 1);
    if (shows == TCardShows::Back) {
        return place + QStringLiteral("裏");
    }
    assert(face >= 1 && face <= PairCount);
    const QString& chick = FaceNames[face - 1];
    return shows == TCardShows::Found ? place + QStringLiteral("そろった ") + chick : place + chick;
}
