#include "Unit1.h"

#include "CardAccessibleName.h"
#include "CardButton.h"
#include "CardGrid.h"
#include "FormColours.h"
#include "FormFont.h"
#include "Unit2.h"
#include "WindowPlacement.h"
#include "X11WindowHints.h"

#include <QAccessible>
#include <QApplication>
#include <QMenuBar>

#include <algorithm>
#include <utility>

TForm1::TForm1(TMillisecondClock clock, QWidget* parent)
    : QMainWindow(parent), GameBoard(*this, std::move(clock))
{
    setFont(FormFont(12));
    UseButtonFaceBackground(*this);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setMinimumSize(GridWidth, GridHeight);
    setCentralWidget(client);
    CreateCardButtons(client);
    BuildMainMenu();
    KeepFrameSize(*this, minimumSizeHint());
    UseFixedFrameHints(*this);
    // The program's name, made from its file's name, not the turn count.
    SetTaskBarName(*this, QApplication::applicationName());
    CentreAtFirstShowing(*this);
    Bt(1)->setFocus();

    FormCreate();
}

void TForm1::FormCreate()
{
    setWindowIcon(Pictures.ProgramIcon());
    // The first deal draws its faces from the lists.
    PictureLists = TPictureLists(Pictures);
    GameBoard.Initial();
}

void TForm1::CreateCardButtons(QWidget* client)
{
    for (int index = 0; index < CardCount; ++index) {
        const int card = CardInCreationOrder(index);
        auto* button = new TCardButton(client);
        button->setObjectName(QStringLiteral("Bt%1").arg(card));
        button->setGeometry(CardButtonRect(card));
        connect(button, &QAbstractButton::clicked, this, [this, card] { BtClick(card); });
        Buttons[card - 1] = button;
    }
}

void TForm1::BuildMainMenu()
{
    QMenuBar* MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The menu belongs under the title bar, not in a desktop-wide menu.
    MainMenu1->setNativeMenuBar(false);

    // No caption carries '&': no item has an accelerator letter.
    const auto addMenu = [&](const char* name, const QString& caption) {
        QMenu* menu = MainMenu1->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        // A menu opens in a window of its own, which takes no font from ours.
        menu->setFont(font());
        return menu;
    };
    const auto addItem = [&](QMenu* menu, const char* name, const QString& caption,
                             void (TForm1::*command)()) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QLatin1String(name));
        connect(item, &QAction::triggered, this, command);
    };

    QMenu* File1 = addMenu("File1", QStringLiteral("ﾌｧｲﾙ"));
    addItem(File1, "New1", QStringLiteral("新規ｹﾞｰﾑ"), &TForm1::New1Click);
    addItem(File1, "Quit1", QStringLiteral("終了"), &TForm1::Quit1Click);
    QMenu* Help1 = addMenu("Help1", QStringLiteral("ﾍﾙﾌﾟ"));
    addItem(Help1, "About1", QStringLiteral("ﾌﾟﾛｸﾞﾗﾑについて"), &TForm1::About1Click);
}

void TForm1::BtClick(int card)
{
    GameBoard.BtClick(card);
}

void TForm1::New1Click()
{
    GameBoard.Initial();
}

void TForm1::Quit1Click()
{
    QApplication::quit();
}

void TForm1::About1Click()
{
    TFhelp about(this);
    about.exec();
}

void TForm1::NewCardImages()
{
    Images.NewSet(Pictures);
    MaskedBack = TCardPicture(Images.BackBitmap());
    for (int card = 1; card <= CardCount; ++card) {
        ShowBack(card);
    }
}

void TForm1::DrawCardFaces(const TPerCard& cardPair)
{
    Images.DrawFaces(PictureLists, cardPair);
}

void TForm1::ShowBack(int card)
{
    ShowOnCard(card, MaskedBack, CardAccessibleName(card, TCardShows::Back));
}

void TForm1::ShowFace(int card)
{
    ShowOnCard(card, TCardPicture(Images.CardBitmap(card)),
               CardAccessibleName(card, TCardShows::Face, Images.Face(card)));
}

void TForm1::Addpaint(int a, int b)
{
    // The lower card number is marked and shown first.
    for (int card : {std::min(a, b), std::max(a, b)}) {
        Images.AddMark(PictureLists, card);
        ShowOnCard(card, TCardPicture(Images.CardBitmap(card)),
                   CardAccessibleName(card, TCardShows::Found, Images.Face(card)));
    }
}

void TForm1::ShowOnCard(int card, const TCardPicture& picture, const QString& spokenName)
{
    Bt(card)->SetPicture(picture);
    Bt(card)->setAccessibleName(spokenName);
}

void TForm1::SetCaption(const std::string& text)
{
    setWindowTitle(QString::fromStdString(text));
    // The title carries the turn count, and Qt tells assistive tools nothing
    // of a new title: the window says so itself.
    QAccessibleEvent titleChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&titleChanged);
}
