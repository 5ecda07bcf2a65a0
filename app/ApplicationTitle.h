#pragma once

#include <QString>

// The name the desktop shows for the program, made from the program file's
// path: the file name without its folder, cut at the first full stop, and
// every letter after the first in lower case ("NUKUTAMA.EXE" is "Nukutama").
QString ApplicationTitle(const QString& programPath);
