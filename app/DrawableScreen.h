#pragma once

#include <QByteArray>

#include <optional>

// The line to end the run with where Qt cannot draw on the primary screen,
// as on 8 bits a pixel, where the windows would stay black.
std::optional<QByteArray> UndrawableScreenLine();
