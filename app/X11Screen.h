#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>

// What Qt's X11 platform will find about the screen the game opens on: its
// size in device pixels and the DPI the desktop sets for text, as Xft/DPI
// among the XSETTINGS or else as Xft.dpi among the X resources, where it is
// above 0. Where the desktop sets none, Qt takes its own, 96.
struct TX11Screen
{
    QSize size;
    std::optional<int> forcedDpi;
};

// Xft.dpi from the X resources' text, read the way Qt reads it: a line that
// starts "Xft.dpi:" and a tab, then a number, a fraction rounded to the
// nearest whole one.
std::optional<int> XftDpi(const QByteArray& resources);

// Xft/DPI from the XSETTINGS manager's settings (the binary format of the
// XSETTINGS protocol), in dots per inch: the setting holds 1024ths of one.
std::optional<int> XSettingsDpi(const QByteArray& settings);

// Asks the X server named in DISPLAY; nothing when DISPLAY is unset or the
// server cannot be reached.
std::optional<TX11Screen> ProbeX11Screen();
