#include "DrawableScreen.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QRegion>
#include <QScreen>
#include <QWindow>

std::optional<QByteArray> UndrawableScreenLine()
{
    // A window that is never shown, painted as the game's windows are.
    QWindow probe;
    probe.setSurfaceType(QSurface::RasterSurface);
    probe.create();
    QBackingStore store(&probe);
    store.resize(QSize(1, 1));
    // Qt's complaints about the probe's painting say nothing the line does not.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    store.beginPaint(QRegion(0, 0, 1, 1));
    const bool drawable = store.paintDevice() && store.paintDevice()->paintEngine();
    store.endPaint();
    qInstallMessageHandler(previous);
    if (drawable) {
        return std::nullopt;
    }
    return "nukutama: cannot draw on a screen of " +
           QByteArray::number(QGuiApplication::primaryScreen()->depth()) + "-bit colour";
}
