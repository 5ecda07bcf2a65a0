#include "CaptionText.h"

// Puts the turn count, in decimal, between two fixed title parts.
std::string CaptionText(std::int32_t turnCount)
{
    return "ヌクタマ ( " + std::to_string(turnCount) + " 回 )";
}
