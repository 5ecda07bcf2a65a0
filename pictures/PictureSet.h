#pragma once

#include <QIcon>
#include <QImage>

#include <array>

// The game's fourteen built-in pictures, held as Image1..Image14, and the two
// picture lists that the card images are drawn from.
class TPictureSet
{
public:
    static constexpr int HolderCount = 14;
    static constexpr int PictureSize = 32;

    // Decodes the built-in pictures into the holders; nothing is read from disk.
    TPictureSet();

    // Holder ImageN for N = 1..14: Image1 is the card back, Image2..Image13
    // faces 1..12, Image14 the match mark.
    const QImage& Image(int holder) const;

    // Fills ImageList1 with Image2..Image13 (every pixel drawn) and ImageList2
    // with Image14 (white transparent). Done once, before the first deal.
    void LoadLists();

    // Draws ImageList1 entry `index` (0..11) into `target` at (0, 0),
    // white included.
    void DrawImageList1(QImage& target, int index) const;

    // Draws ImageList2 entry `index` (0) into `target` at (0, 0); its white
    // pixels leave the target as it was.
    void DrawImageList2(QImage& target, int index) const;

private:
    std::array<QImage, HolderCount> Holders;
    std::array<QImage, 12> ImageList1;
    std::array<QImage, 1> ImageList2;
};

// The program icon: face 9 at 32 x 32 with its white transparent, and a
// 16 x 16 redrawing of the same chick.
QIcon ProgramIcon();

// One size (16 or 32) of the program icon, with transparency.
QImage ProgramIconImage(int size);
