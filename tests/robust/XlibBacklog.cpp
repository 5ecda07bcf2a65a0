/*
 * Waits for one Xlib round trip on X11, leaving queued events in place.
 */
#include "XlibBacklog.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

void LetXlibReadItsReplies()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->display()) {
        XSync(x11->display(), False);
    }
}
