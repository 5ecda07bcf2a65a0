#pragma once

#include "PlatformChoice.h"

#include <chrono>

// Asks the compositor, reached as Qt would reach it, within the patience.
TCompositorAnswer AskCompositorAboutTitleBars(std::chrono::milliseconds patience);

// Names X11 in QT_QPA_PLATFORM where the compositor draws no title bars
// (Weston, mutter) or does not answer: through XWayland the game gets a
// frame with the whole caption, the score. Nothing where it was not asked.
std::optional<TCompositorAnswer> PreferCompositorTitleBars();
