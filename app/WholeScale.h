#pragma once

#include "PlatformChoice.h"

#include <QByteArray>
#include <QSize>

#include <optional>

// What decides the scale factor the windows get: the two environment
// settings (QT_SCALE_FACTOR's one factor, QT_SCREEN_SCALE_FACTORS' list of
// "factor" or "screen=factor" entries split by ';'), whether the screen's DPI
// is to count (QT_ENABLE_HIGHDPI_SCALING not 0), the DPI the X11 desktop
// sets (Xft/DPI or Xft.dpi), whether QT_FONT_DPI is set, and the screen's
// size in device pixels, empty where unknown.
struct TScaleRequest
{
    std::optional<QByteArray> globalFactor;
    std::optional<QByteArray> screenFactors;
    bool dpiScaling = true;
    std::optional<int> forcedDpi;
    bool fontDpiSet = false;
    QSize screen;
};

// What Qt is to be told instead: the whole factor as QT_SCALE_FACTOR, the
// screen entries, and the DPI to lay text out at (QT_FONT_DPI), where the
// request left it to Qt. Qt's own scaling by DPI is always turned off.
struct TScaleSettings
{
    QByteArray globalFactor;
    std::optional<QByteArray> screenFactors;
    std::optional<QByteArray> fontDpi;
};

// The factor the request asks for, QT_SCALE_FACTOR's times the DPI's (one
// per 96 DPI, as Qt counts it), kept whole: the nearest whole number, halves
// up, never below 1 and never past the largest at which a window of the
// given size fits the screen. A factor that is not a finite number counts as
// 1; a screen entry that holds no number at all is left to Qt, which ignores
// it. Where QT_SCREEN_SCALE_FACTORS is set, its entries take the DPI's
// place, as they do in Qt. Text keeps Qt's base DPI, as it does when Qt
// scales by the DPI itself.
TScaleSettings WholeScaleSettings(const TScaleRequest& request, QSize window);

// Makes the scale factor whole and such that the main window fits the
// screen, from the environment and what the X server says before Qt starts;
// the X11 desktop's DPI counts only where Qt draws through X11, as it would
// in Qt. Give it what the Wayland compositor answered, if it was asked.
// Qt does not scale by the DPI on its own: it would follow the desktop's DPI,
// which any X client can set, to any size, and a reading of its own could
// differ from the one the factor was kept within. Call it before the
// application object is made.
void KeepScalingWhole(std::optional<TCompositorAnswer> compositorAnswer);
