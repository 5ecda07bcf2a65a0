#pragma once

// On X11, Qt sends every window title through Xlib as well as through xcb,
// and Xlib keeps a 24-byte note of each request it sends until it reads a
// reply that comes after it. With xcb reading the events, that only happens
// at Xlib's own round trip, which it makes once about 61,000 requests have
// gone out unanswered: until then the notes pile up by a few dozen bytes a
// turn. One round trip here lets Xlib drop them all. Does nothing on
// platforms other than xcb.
void LetXlibReadItsReplies();
