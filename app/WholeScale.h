#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>

// What decides the scale factor Qt gives the windows: the two environment
// settings (QT_SCALE_FACTOR's one factor, QT_SCREEN_SCALE_FACTORS' list of
// "factor" or "screen=factor" entries split by ';'), whether Qt scales by
// the screen's DPI (QT_ENABLE_HIGHDPI_SCALING not 0), the X11 DPI setting
// (Xft.dpi) and the screen's size in device pixels, empty where unknown.
struct TScaleRequest
{
    std::optional<QByteArray> globalFactor;
    std::optional<QByteArray> screenFactors;
    bool dpiScaling = true;
    std::optional<int> forcedDpi;
    QSize screen;
};

// The settings to hand Qt in place of the request's own, and the DPI to lay
// text out at (QT_FONT_DPI) where Qt is to set the X11 DPI aside.
struct TScaleSettings
{
    std::optional<QByteArray> globalFactor;
    std::optional<QByteArray> screenFactors;
    bool dpiScaling = true;
    std::optional<QByteArray> fontDpi;
};

// Every factor rounded to the nearest whole number, halves up, and never
// below 1; a factor that is not a finite number counts as 1, and an entry
// that holds no number at all is left to Qt, which ignores it. The product of
// the factors (with the one Xft.dpi gives) is kept to the largest at which a
// window of the given size fits the screen: when Xft.dpi alone would take it
// past that, scaling by DPI is turned off, the whole factor is given as
// QT_SCALE_FACTOR instead, and text keeps Qt's base DPI, since Qt would
// otherwise size the menus by the X11 DPI.
TScaleSettings WholeScaleSettings(const TScaleRequest& request, QSize window);

// Makes every way of asking for a scale factor give a whole one at which the
// main window fits the screen: the screen's DPI and Xft.dpi through Qt's
// rounding, the environment through WholeScaleSettings. Call it before the
// application object is made.
void KeepScalingWhole();
