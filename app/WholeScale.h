#pragma once

#include "PlatformChoice.h"

#include <QByteArray>
#include <QSize>

#include <optional>

// Room for the menu bar in the windows' tallest face (17 pixels in the first,
// 23 in Noto Sans CJK JP): the scale is chosen before Qt can measure it.
constexpr int MenuBarRoom = 23;

// What Qt would scale by: QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, whether
// QT_ENABLE_HIGHDPI_SCALING lets the X11 desktop's DPI count, whether
// QT_FONT_DPI is set, and the screen's size in device pixels if known.
struct TScaleRequest
{
    std::optional<QByteArray> GlobalFactor;
    std::optional<QByteArray> ScreenFactors;
    bool DpiScaling = true;
    std::optional<int> ForcedDpi;
    bool FontDpiSet = false;
    QSize Screen;
};

// What Qt is told instead, with its own scaling by the DPI turned off.
struct TScaleSettings
{
    QByteArray GlobalFactor;
    std::optional<QByteArray> ScreenFactors;
    std::optional<QByteArray> FontDpi;
};

// Each factor rounded, halves up, to a whole number from 1 to the largest at
// which the window fits: pixel art scaled by 1.25 would show some picture
// pixels one screen pixel wide and their neighbours two.
TScaleSettings WholeScaleSettings(const TScaleRequest& request, QSize window);

// Sets the environment before the application object is made. Qt's own DPI
// scaling stays off: it follows a DPI any X client can set.
void KeepScalingWhole(std::optional<TCompositorAnswer> compositorAnswer);
