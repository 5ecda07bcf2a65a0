#pragma once

#include <cstdint>
#include <functional>

// Source of the deal's seed: the UTC time of day in whole milliseconds.
// The game reads the system clock; tests put a fixed time in its place.
using TMillisecondClock = std::function<std::uint32_t()>;

constexpr std::uint32_t MillisecondsPerDay = 24u * 60u * 60u * 1000u;

constexpr std::uint32_t MillisecondOfDay(int hour, int minute, int second, int millisecond)
{
    return static_cast<std::uint32_t>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond);
}

// The current UTC time of day, cut (not rounded) to the millisecond, in any
// local time zone.
std::uint32_t UtcMillisecondOfDay();
