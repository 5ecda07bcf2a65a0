#pragma once

#include <cstdint>
#include <string>

// The main window's title for a turn count: "ヌクタマ ( 37 回 )".
std::string CaptionText(std::int32_t turnCount);
