#pragma once

#include "PlatformChoice.h"

#include <chrono>

// Asks the compositor, reached as Qt would reach it, whether it draws title
// bars, within the patience given for the whole question.
TCompositorAnswer AskCompositorAboutTitleBars(std::chrono::milliseconds patience);

// Where the compositor draws no title bars (Weston, mutter) or does not
// answer, names X11 in QT_QPA_PLATFORM, so that the game runs through
// XWayland with the compositor's frame and the whole caption, the score.
// Returns the answer, nothing where the compositor was not asked.
std::optional<TCompositorAnswer> PreferCompositorTitleBars();
