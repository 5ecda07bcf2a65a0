#include "DisplayFailure.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct THeldMessage
{
    QtMsgType type;
    // Qt's logging macros fill these with string literals, which outlive us.
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

QtMessageHandler PreviousHandler = nullptr;
std::vector<THeldMessage> HeldMessages;

// Names the displays Qt was asked to try: those of the platform plugins in
// QT_QPA_PLATFORM, or by default Wayland first when a Wayland display is
// named, and X11.
QByteArray DisplayFailureLine()
{
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty()) {
        platforms = wayland.isEmpty() ? "xcb" : "wayland;xcb";
    }
    QByteArrayList displays;
    for (const QByteArray& platform : platforms.split(';')) {
        if (platform.startsWith("wayland")) {
            displays.append(wayland.isEmpty() ? QByteArray("wayland-0") : wayland);
        } else if (platform != "xcb") {
            return "nukutama: cannot start on the platform '" + platforms + "'";
        } else if (!x11.isEmpty()) {
            displays.append(x11);
        }
    }
    if (displays.isEmpty()) {
        return wayland.isEmpty()
                   ? "nukutama: cannot open display: neither DISPLAY nor WAYLAND_DISPLAY is set"
                   : "nukutama: cannot open display: DISPLAY is not set";
    }
    return "nukutama: cannot open display " + displays.join(" or ");
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", DisplayFailureLine().constData());
        std::_Exit(EXIT_FAILURE);
    }
    HeldMessages.push_back(
        {type, context.file, context.line, context.function, context.category, text});
}

} // namespace

void HoldStartupMessages()
{
    PreviousHandler = qInstallMessageHandler(HoldMessage);
}

void ReleaseStartupMessages()
{
    qInstallMessageHandler(PreviousHandler);
    for (const THeldMessage& message : HeldMessages) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        PreviousHandler(message.type, context, message.text);
    }
    HeldMessages.clear();
}
