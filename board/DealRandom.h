#pragma once

#include <cstdint>

// The deal's pseudo-random generator: a 32-bit linear congruential sequence,
// seeded from the time of day. The layouts players see depend on every bit
// of it, so it must not be swapped for a library generator.
class TDealRandom
{
public:
    // Seeds with a millisecond of the day, below 24 * 60 * 60 * 1000.
    void Randomize(std::uint32_t millisecondOfDay) { Seed = millisecondOfDay; }

    // The next real in [0, 1), with 32 bits of resolution.
    double Random()
    {
        Seed = Seed * 134775813u + 1u;
        return Seed / 4294967296.0;
    }

private:
    std::uint32_t Seed = 0;
};
