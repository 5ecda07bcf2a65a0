#include "Unit2.h"

#include "FormColours.h"
#include "FormFont.h"
#include "WindowPlacement.h"
#include "X11WindowHints.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr QSize ClientSize{304, 183};
constexpr int HeadingWidth = 64;
// The rules stand this far from the window's left edge, and keep as far from
// its right one; their lines are this far apart.
constexpr int Margin = 8;
constexpr int RulePitch = 16;

// The picture for a screen of `scale` device pixels to the pixel, each of its
// pixels a square block: handed the plain picture, the label would smooth it.
QPixmap WholePixels(const QImage& picture, qreal scale)
{
    QPixmap pixmap = QPixmap::fromImage(
        picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

} // namespace

TFhelp::TFhelp(QWidget* owner)
    : QDialog(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("プログラムについて"));
    setFont(FormFont(12));
    setFixedSize(ClientSize);
    UseToolWindowHints(*this);
    CentreAtFirstShowing(*this);
    UseButtonFaceBackground(*this);

    // The program icon, which the window takes from its owner, the main
    // window, stands at its natural size in the holder's top-left corner.
    auto* Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 41, 41);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(
        WholePixels(windowIcon().pixmap(QSize(32, 32), 1.0).toImage(), devicePixelRatio()));

    const QFont text = FormFont(12);
    AddLabel("Label6", QStringLiteral("ヌクタマ"), {48, 16}, FormFont(16, true));
    AddLabel("Label7", QStringLiteral("Ver.1.0"), {192, 24}, text);
    QLabel* Label1 = AddLabel("Label1", QStringLiteral("＜遊び方＞"), {8, 48}, FormFont(13));
    // The heading keeps its designed width: hinting rounds the text's advance
    // up to 65 pixels, but its last column of ink is the 63rd.
    Label1->resize(HeadingWidth, Label1->height());
    AddRule("Label2", QStringLiteral("１．全く同じひよこの絵を各２枚揃えてください。"), {8, 72},
            text);
    AddRule("Label3", QStringLiteral("２．間違えた場合は、２枚とも再クリックして元に戻して"),
            {8, 88}, text);
    AddRule("Label4", QStringLiteral("ください。"), {24, 104}, text);
    AddRule("Label5", QStringLiteral("３．めくった回数は、タイトルバーに表示されます。"), {8, 120},
            text);
    AddRule("Label8", QStringLiteral("（当たり前ですが、少ない方が良いスコアです）"), {24, 136},
            text);

    OKButton = new QPushButton(QStringLiteral("O K"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(240, 8, 57, 25);
    OKButton->setFocus();
    connect(OKButton, &QPushButton::clicked, this, [this] { done(CloseResult); });
}

QLabel* TFhelp::AddLabel(const char* name, const QString& text, QPoint position, const QFont& font)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->move(position);
    label->adjustSize();
    return label;
}

void TFhelp::AddRule(const char* name, const QString& text, QPoint position, const QFont& font)
{
    QLabel* label = AddLabel(name, text, position, font);
    const QSize room(ClientSize.width() - Margin - position.x(), RulePitch);
    // A face whose kana and kanji are all a full em wide, as most Gothic
    // faces but the one the layout was made in, makes the longest rule wider
    // than the window: that line is drawn condensed until it fits. Hinting
    // rounds each advance to whole pixels, so the first guess may be too wide.
    for (int stretch = 100 * room.width() / label->width();
         stretch > 0 && label->width() > room.width(); --stretch) {
        QFont condensed = font;
        condensed.setStretch(stretch);
        label->setFont(condensed);
        label->adjustSize();
    }
    // A face with tall line metrics takes no more than its line: its glyphs
    // keep to the 12-pixel em, centred in the 16 pixels.
    label->resize(label->width(), std::min(label->height(), room.height()));
}

void TFhelp::reject()
{
    done(CloseResult);
}
