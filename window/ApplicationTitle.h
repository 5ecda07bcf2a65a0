#pragma once

#include <QString>

// The name the desktop shows for the program, made from the program file's
// path: the file name without its folder, cut at the first full stop, first
// letter in upper case and every letter after it in lower case.
QString ApplicationTitle(const QString& programPath);
