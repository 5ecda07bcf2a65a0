#pragma once

#include <QByteArray>

// A scale factor setting (QT_SCALE_FACTOR's one factor, or
// QT_SCREEN_SCALE_FACTORS' list of "factor" or "screen=factor" entries split
// by ';') with every factor rounded to the nearest whole number, halves up,
// and never below 1. Entries that hold no number stay as they are.
QByteArray WholeScaleFactors(const QByteArray& setting);

// Makes every way of asking for a scale factor give a whole one: the screen's
// DPI and Xft.dpi through Qt's rounding, the two environment settings
// through WholeScaleFactors. Call it before the application object is made.
void KeepScalingWhole();
