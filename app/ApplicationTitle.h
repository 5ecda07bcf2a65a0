#pragma once

#include <QString>

// The program file's name up to its first full stop, in lower case after the
// first letter ("NUKUTAMA.EXE" is "Nukutama").
QString ApplicationTitle(const QString& programPath);
