#pragma once

#include <QByteArray>

// Text from outside in single quotes, safe to print on a terminal: what does
// not print, '\' and '\'' as \-escapes, bytes that are not UTF-8 as U+FFFD.
QByteArray QuotedArgument(const QByteArray& argument);
