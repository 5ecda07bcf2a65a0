#pragma once

#include "XServerHoldings.h"

#include <QtGlobal>

#include <optional>

// The memory a session holds at one moment, on the program's side and on the
// X server's.
struct TSessionMemory
{
    qint64 ResidentKiB = 0;
    // As the allocator counts it, and again once Xlib has let go of its notes
    // of requests sent: only the second is the program's own.
    qint64 HeapWithXlibNotes = 0;
    qint64 Heap = 0;
    std::optional<qint64> HeldFree;
    std::optional<TXServerHoldings> Server;
};

TSessionMemory MeasureSessionMemory();

// Logs how each figure changed from `before` to `after` over `games` games,
// the same way for every program that runs a long session.
void ReportSessionMemory(const TSessionMemory& before, const TSessionMemory& after, int games);
