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

// The modal result of every way of closing the window: cancel.
constexpr int CloseResult = 2;

constexpr int HeadingWidth = 64;
// The rules stand this far from the window's left edge, and keep as far from
// its right one; their lines are this far apart.
constexpr int Margin = 8;
constexpr int RulePitch = 16;

enum TLabelKind
{
    Title,   // bold, as large as its text
    Line,    // as large as its text
    Heading, // as high as its text, at the heading's designed width
    Rule,    // a line of the rules, kept to its line and to the window's width
};

struct TAboutLabel
{
    const char* Name;
    QPoint Position;
    int PixelSize;
    TLabelKind Kind;
    const char* Text; // UTF-8
};

// The texts in the order they are made, which is the order they stack in.
constexpr TAboutLabel AboutLabels[] = {
    {"Label6", {48, 16}, 16, Title, "ヌクタマ"},
    {"Label7", {192, 24}, 12, Line, "Ver.1.0"},
    {"Label1", {8, 48}, 13, Heading, "＜遊び方＞"},
    {"Label2", {8, 72}, 12, Rule, "１．全く同じひよこの絵を各２枚揃えてください。"},
    {"Label3", {8, 88}, 12, Rule, "２．間違えた場合は、２枚とも再クリックして元に戻して"},
    {"Label4", {24, 104}, 12, Rule, "ください。"},
    {"Label5", {8, 120}, 12, Rule, "３．めくった回数は、タイトルバーに表示されます。"},
    {"Label8", {24, 136}, 12, Rule, "（当たり前ですが、少ない方が良いスコアです）"},
};

// Keeps a rule to its line and to the window's width.
void FitRule(QLabel& label, const QFont& font)
{
    const QSize room(TFhelp::ClientSize.width() - Margin - label.x(), RulePitch);
    // A face whose kana and kanji are all a full em wide, as most Gothic
    // faces but the one the layout was made in, makes the longest rule wider
    // than the window: that line is drawn condensed until it fits. Hinting
    // rounds each advance to whole pixels, so the first guess may be too wide.
    for (int stretch = 100 * room.width() / label.width();
         stretch > 0 && label.width() > room.width(); --stretch) {
        QFont condensed = font;
        condensed.setStretch(stretch);
        label.setFont(condensed);
        label.adjustSize();
    }
    // A face with tall line metrics takes no more than its line: its glyphs
    // keep to the 12-pixel em, centred in the 16 pixels.
    label.resize(label.width(), std::min(label.height(), room.height()));
}

void AddLabel(QWidget& form, const TAboutLabel& about)
{
    const QFont font = FormFont(about.PixelSize, about.Kind == Title);
    auto* label = new QLabel(QString::fromUtf8(about.Text), &form);
    label->setObjectName(QLatin1String(about.Name));
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->move(about.Position);
    label->adjustSize();
    switch (about.Kind) {
    case Title:
    case Line:
        break;
    case Heading:
        // Hinting rounds the heading's advance up to 65 pixels, but its last
        // column of ink is the 63rd.
        label->resize(HeadingWidth, label->height());
        break;
    case Rule:
        FitRule(*label, font);
        break;
    }
}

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

    for (const TAboutLabel& about : AboutLabels) {
        AddLabel(*this, about);
    }

    OKButton = new QPushButton(QStringLiteral("O K"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(OKButtonGeometry);
    OKButton->setFocus();
    connect(OKButton, &QPushButton::clicked, this, [this] { done(CloseResult); });
}

void TFhelp::reject()
{
    done(CloseResult);
}
