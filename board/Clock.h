#pragma once

#include <cstdint>
#include <functional>

// Source of the deal's seed: the UTC time of day in whole milliseconds.
// The game reads the system clock; tests put a fixed time in its place.
using TMillisecondClock = std::function<std::uint32_t()>;

// The current UTC time of day, cut (not rounded) to the millisecond, in any
// local time zone.
std::uint32_t UtcMillisecondOfDay();
