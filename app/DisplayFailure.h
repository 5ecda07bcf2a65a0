#pragma once

// Qt ends a program that cannot reach its display server with an abort and a
// few lines of advice about reinstalling. While the application object is
// made, these hold Qt's messages back: a failure to start then prints one
// line naming the display and ends the run with status 1, and on success the
// held messages go out as they would have.
void HoldStartupMessages();
void ReleaseStartupMessages();
