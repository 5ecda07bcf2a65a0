#pragma once

#include "Board.h"
#include "BoardView.h"
#include "CardImages.h"
#include "CardPicture.h"
#include "Cards.h"
#include "Clock.h"
#include "PictureLists.h"
#include "PictureSet.h"

#include <QMainWindow>

#include <array>

class TCardButton;

// The game's main window: the menu bar and the 24 card buttons over the
// board. It is the board's view, passes every card click to the board and
// carries the menu commands; it never changes the board any other way.
class TForm1 : public QMainWindow, public TBoardView
{
    Q_OBJECT

public:
    // Deals read `clock`; the game gives the real UTC clock.
    explicit TForm1(TMillisecondClock clock = UtcMillisecondOfDay, QWidget* parent = nullptr);

    const TBoard& Board() const { return GameBoard; }
    const TCardImages& CardImages() const { return Images; }
    // The button of card `card` (1..24), Bt1..Bt24.
    TCardButton* Bt(int card) const { return Buttons[card - 1]; }

    void NewCardImages() override;
    void DrawCardFaces(const TPerCard& cardPair) override;
    void ShowBack(int card) override;
    void ShowFace(int card) override;
    void Addpaint(int a, int b) override;
    void SetCaption(const std::string& text) override;

private:
    void FormCreate();
    void CreateCardButtons(QWidget* client);
    void BuildMainMenu();
    // Card `card` shows `picture`, and a screen reader says `spokenName`.
    void ShowOnCard(int card, const TCardPicture& picture, const QString& spokenName);

    // Every card's button leads here with its own number.
    void BtClick(int card);
    void New1Click();
    void Quit1Click();
    void About1Click();

    // The picture holders Image1..Image14, decoded as the window is made.
    const TPictureSet Pictures;
    // ImageList1 and ImageList2, empty until FormCreate: the design fills
    // them from the holders in the window's creation step, before the deal.
    TPictureLists PictureLists;
    TCardImages Images;
    TCardPicture MaskedBack; // the deal's card back, masked once for every button
    TBoard GameBoard;
    std::array<TCardButton*, CardCount> Buttons{};
};
