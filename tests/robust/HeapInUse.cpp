#include "HeapInUse.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUKUTAMA_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define NUKUTAMA_ADDRESS_SANITIZER 1
#endif

#ifdef NUKUTAMA_ADDRESS_SANITIZER
#include <cstddef>
// Part of the sanitizer runtime; g++ ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

qint64 HeapInUse()
{
#ifdef NUKUTAMA_ADDRESS_SANITIZER
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    // Small blocks from the arenas plus large ones mapped on their own.
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

std::optional<qint64> HeapHeldFree()
{
#ifdef NUKUTAMA_ADDRESS_SANITIZER
    return std::nullopt;
#else
    return qint64(mallinfo2().fordblks);
#endif
}

bool ResidentSizeFollowsHeap()
{
#ifdef NUKUTAMA_ADDRESS_SANITIZER
    return false;
#else
    return true;
#endif
}
