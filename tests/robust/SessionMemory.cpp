/*
 * Takes a snapshot of the process's memory and logs how two snapshots differ. A caller measures
 * after its warm-up and again at the end, then passes both with the number of games between them,
 * which divides the heap growth.
 */
#include "SessionMemory.h"

#include "HeapInUse.h"
#include "XlibBacklog.h"

#include <QFile>
#include <QGuiApplication>

namespace {

// Gives -1 when the status file cannot be opened or has no VmRSS line.
qint64 ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // Files in /proc report a size of 0, so the loop reads until a line comes back empty; a blank
    // line would still hold its newline.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:")) {
            // "VmRSS:   5120 kB" loses its label, is trimmed to "5120 kB" and gives 5120.
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

} // namespace

TSessionMemory MeasureSessionMemory()
{
    TSessionMemory memory;
    memory.ResidentKiB = ResidentKiB();
    memory.HeapWithXlibNotes = HeapInUse();
    // The heap is read on both sides of this call, so the difference is what Xlib released.
    LetXlibReadItsReplies();
    memory.Heap = HeapInUse();
    memory.HeldFree = HeapHeldFree();
    memory.Server = XServerHoldings();
    return memory;
}

void ReportSessionMemory(const TSessionMemory& before, const TSessionMemory& after, int games)
{
    const auto perGame = [games](qint64 growth) { return double(growth) / games; };
    qInfo("over %d games on %s:", games, qPrintable(QGuiApplication::platformName()));
    qInfo("VmRSS %lld KiB, then %lld KiB: growth %lld KiB", before.ResidentKiB, after.ResidentKiB,
          after.ResidentKiB - before.ResidentKiB);
    qInfo("heap in use %lld bytes, then %lld: growth %lld, %.1f a game", before.Heap, after.Heap,
          after.Heap - before.Heap, perGame(after.Heap - before.Heap));
    // Xlib's notes were let go just before the first measurement.
    qInfo("heap in use with Xlib's notes of requests sent: growth %lld, %.1f a game",
          after.HeapWithXlibNotes - before.Heap, perGame(after.HeapWithXlibNotes - before.Heap));
    if (before.HeldFree && after.HeldFree) {
        qInfo("held free by the allocator %lld bytes, then %lld", *before.HeldFree,
              *after.HeldFree);
    }
    if (before.Server && after.Server) {
        qInfo("held by the X server %d resources with %lld pixmap bytes, then %d with %lld",
              before.Server->Resources, before.Server->PixmapBytes, after.Server->Resources,
              after.Server->PixmapBytes);
    }
}
