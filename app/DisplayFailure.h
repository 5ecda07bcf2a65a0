#pragma once

#include "PlatformChoice.h"

#include <QByteArray>

// Qt ends a program that cannot reach its display server with an abort and a
// few lines of advice about reinstalling. While the application object is
// made, these hold Qt's messages back: a failure to start then prints one
// line naming the display, followed by Qt's own reason, as Qt prints it,
// where a platform plugin started and then gave up (the graphics device it
// could not open), and ends the run with status 1.
// On success the held messages go out as they would have. A platform that
// starts with no screen at all (linuxfb without a frame buffer) fails the
// same way, with what Qt said while starting: ReleaseStartupMessages then
// returns false, and the run is to end with status 1.
void HoldStartupMessages();
bool ReleaseStartupMessages();

// The one line, naming the displays Qt was asked to try: those of the
// platform plugins in QT_QPA_PLATFORM, or Qt's own choice. Each name is
// quoted as a refused argument is.
QByteArray DisplayFailureLine(const TPlatformEnvironment& environment);
