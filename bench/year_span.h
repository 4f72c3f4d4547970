// The pace benchmarks' measure: simulated years on the wall clock over
// whole years, from the first year end after Begin to a later year end, so
// that no part of a year is counted.
#pragma once

#include <chrono>
#include <cstdint>

using PaceClock = std::chrono::steady_clock;

inline double SecondsSince(PaceClock::time_point then) {
    return std::chrono::duration<double>(PaceClock::now() - then).count();
}

struct YearSpan {
    uint32_t lastYear = 0, firstYear = 0;
    bool started = false;       // a year has ended since Begin
    PaceClock::time_point start;
    double seconds = 0;         // from the first year end to the last one seen

    // From the game's year now: the next year end starts the span.
    void Begin(uint32_t year) {
        *this = YearSpan{};
        lastYear = year;
    }
    // Called as the game runs, with its year: true at each year end after
    // the first, with Years() and seconds up to date.
    bool YearEnded(uint32_t year) {
        if (year == lastYear) return false;
        lastYear = year;
        if (!started) {
            started = true;
            firstYear = year;
            start = PaceClock::now();
            return false;
        }
        seconds = SecondsSince(start);
        return true;
    }
    uint32_t Years() const { return lastYear - firstYear; }
};
