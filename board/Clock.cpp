#include "Clock.h"

#include <chrono>

std::uint32_t UtcMillisecondOfDay()
{
    using namespace std::chrono;
    // system_clock counts UTC since 1970; floor keeps a time before the epoch
    // inside the day as well.
    const auto sinceEpoch = floor<milliseconds>(system_clock::now().time_since_epoch());
    const auto ofDay = sinceEpoch - floor<days>(sinceEpoch);
    return static_cast<std::uint32_t>(ofDay.count());
}
