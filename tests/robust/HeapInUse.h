#pragma once

#include <QtGlobal>

#include <optional>

// Bytes allocated and not yet freed by the whole process, as the allocator
// counts them: AddressSanitizer's in a sanitized build, glibc's otherwise.
qint64 HeapInUse();

// Bytes the allocator has taken from the system and holds free for later
// requests: room between blocks still in use that the resident size keeps
// counting, though nothing is allocated there. Empty in a sanitized build,
// whose allocator does not count them.
std::optional<qint64> HeapHeldFree();

// False in a sanitized build: AddressSanitizer holds freed memory back in
// quarantine (256 MiB by default), so the resident size no longer follows
// what is allocated and only HeapInUse tells of a leak.
bool ResidentSizeFollowsHeap();
