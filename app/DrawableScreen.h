#pragma once

#include <QByteArray>

#include <optional>

// On a screen of too few colours (an X server of 8 bits a pixel) Qt makes
// the windows but draws nothing in them, and they stay black. Once the
// application object is made, this asks Qt whether it can draw on the
// primary screen: nothing where it can, the line to end the run with where
// it cannot.
std::optional<QByteArray> UndrawableScreenLine();
