#pragma once

#include <QByteArray>

#include <optional>

// The line to end the run with where Qt cannot draw on the primary screen,
// as on 8 bits a pixel, where the windows would stay black; asked of Qt once
// the application is made.
std::optional<QByteArray> UndrawableScreenLine();
