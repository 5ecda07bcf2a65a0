#pragma once

#include "PlatformChoice.h"

#include <QByteArray>
#include <QSize>

#include <optional>

// The scale is chosen before Qt can measure the menu bar, so this is room
// for it in the tallest of the windows' faces: 17 pixels in the first, 23
// in Noto Sans CJK JP.
constexpr int MenuBarRoom = 23;

// What Qt would scale by: QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS ("factor"
// or "screen=factor" entries split by ';'), whether the DPI counts
// (QT_ENABLE_HIGHDPI_SCALING not 0), the X11 desktop's DPI, whether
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

// The requested factor (QT_SCALE_FACTOR's times one per 96 DPI, or each
// screen entry), rounded halves up to a whole number from 1 to the largest
// at which the window fits the screen. Pixel art scaled by 1.25 would show
// some picture pixels one screen pixel wide and their neighbours two.
TScaleSettings WholeScaleSettings(const TScaleRequest& request, QSize window);

// Sets the environment before the application object is made. Qt's own DPI
// scaling stays off: it follows a DPI any X client can set, read again after
// the factor was kept within the screen.
void KeepScalingWhole(std::optional<TCompositorAnswer> compositorAnswer);
