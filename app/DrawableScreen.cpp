#include "DrawableScreen.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QRegion>
#include <QScreen>
#include <QWindow>

namespace {

// Qt's complaints about the probe's own painting, which say nothing the
// line does not.
void DropMessage(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& /*text*/)
{
}

} // namespace

std::optional<QByteArray> UndrawableScreenLine()
{
    // A window that is never shown, drawn as the game's windows are.
    QWindow probe;
    probe.setSurfaceType(QSurface::RasterSurface);
    probe.resize(1, 1);
    probe.create();
    QBackingStore store(&probe);
    const QRegion pixel(0, 0, 1, 1);
    store.resize(probe.size());
    const QtMessageHandler previous = qInstallMessageHandler(DropMessage);
    store.beginPaint(pixel);
    const QPaintDevice* device = store.paintDevice();
    const bool drawable = device && device->paintEngine();
    store.endPaint();
    qInstallMessageHandler(previous);
    if (drawable) {
        return std::nullopt;
    }
    return "nukutama: cannot draw on a screen of " +
           QByteArray::number(QGuiApplication::primaryScreen()->depth()) + "-bit colour";
}
