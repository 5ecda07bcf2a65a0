#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>

// What Qt's X11 platform will find of the screen the game opens on: its size
// in device pixels, and the desktop's DPI for text where it is above 0 (Qt
// takes 96 where there is none).
struct TX11Screen
{
    QSize Size;
    std::optional<int> ForcedDpi;
};

// Xft.dpi as Qt reads it from the X resources: the last line "Xft.dpi:\t"
// with a number, rounded to a whole one.
std::optional<int> XftDpi(const QByteArray& resources);

// Xft/DPI from an XSETTINGS manager's settings, which hold 1024ths of a dot.
std::optional<int> XSettingsDpi(const QByteArray& settings);

// Asks the X server in DISPLAY; none where it is unset or out of reach.
std::optional<TX11Screen> ProbeX11Screen();
