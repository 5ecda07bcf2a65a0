// Writes the Python module game_layout: the card grid and the About window as
// the windows' code lays them out, and the deals the tests start the game at,
// so the end-to-end tests take them from the code rather than a copy.
// Usage: write_game_layout OUTPUT.py

#include "CardButton.h"
#include "CardGrid.h"
#include "Cards.h"
#include "Fixtures.h"
#include "PictureSet.h"
#include "Unit2.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

static_assert(TCardButton::PictureAtRest.x() == TCardButton::PictureAtRest.y(),
              "the tests take the picture's offset as one number");

// "HH:MM:SS.mmm", the form the tests give the game's clock in.
std::string TimeText(std::uint32_t millisecondOfDay)
{
    const std::uint32_t seconds = millisecondOfDay / 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u.%03u", seconds / 3600, seconds / 60 % 60,
                  seconds % 60, millisecondOfDay % 1000);
    return text;
}

void WriteLayout(std::ostream& out, const char* name, const std::array<int, CardCount>& layout)
{
    out << "    " << name << ": [";
    for (int card = 1; card <= CardCount; ++card) {
        out << layout[card - 1] << (card < CardCount ? ", " : "],\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: write_game_layout OUTPUT.py\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    const QRect ok = TFhelp::OKButtonGeometry;
    out << "\"\"\"The game's layout, written by write_game_layout from its code.\"\"\"\n\n"
        << "COLUMNS = " << ColumnCount << "\n"
        << "ROWS = " << RowCount << "\n"
        << "CARDS = " << CardCount << "\n"
        << "CARD_PITCH = " << CardPitch << "\n"
        << "GRID_WIDTH = " << GridWidth << "\n"
        << "GRID_HEIGHT = " << GridHeight << "\n"
        << "PICTURE_SIZE = " << TPictureSet::PictureSize << "\n"
        << "PICTURE_OFFSET = " << TCardButton::PictureAtRest.x() << "\n"
        << "ABOUT_CLIENT_SIZE = (" << TFhelp::ClientSize.width() << ", "
        << TFhelp::ClientSize.height() << ")\n"
        << "ABOUT_OK_BUTTON_GEOMETRY = (" << ok.x() << ", " << ok.y() << ", " << ok.width() << ", "
        << ok.height() << ")\n\n"
        << "MIDNIGHT = \"" << TimeText(Midnight) << "\"\n"
        << "AFTERNOON = \"" << TimeText(Afternoon) << "\"\n"
        << "DEALS = {\n";
    WriteLayout(out, "MIDNIGHT", MidnightLayout);
    WriteLayout(out, "AFTERNOON", AfternoonLayout);
    out << "}\n";
    out.close();
    return out ? 0 : 1;
}
