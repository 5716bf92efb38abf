// The processor's clock rate for the time line of the result field.
#pragma once

#include <cstdint>
#include <string>

namespace morvane {

// 1 if the processor identification instruction can be used (the ID flag can be flipped).
int CpuidAvailable();
// Runs the identification instruction for leaf; returns CpuidAvailable().
int Cpuid(uint32_t leaf, uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d);
// 1 if leaf 1 reports a time-stamp counter (bit 4 of EDX).
int TimeStampCounterAvailable();
// The shortest time the counter is watched against the monotonic clock: long enough for a rate
// precise to well below a megahertz (the two clocks are read within nanoseconds of each other),
// short enough that even the smallest solve hardly waits for it.
inline constexpr int kClockMeasureMilliseconds = 1;

// The processor's cycles per second: the time-stamp counter counted across a short sleep and
// scaled by the monotonic clock's measure of that sleep. Returns TimeStampCounterAvailable().
int CyclesPerSecond(uint64_t& cycles);

// "%d MHz", or "クロック測定不能" where the counter cannot be used. Takes about 1 ms.
std::string ClockText();

// Reads the counter and the clock once per process, as a program starts: the rate is then measured
// across everything the program does until its first solve ends, and no solve waits for a sleep.
void StartClockMeasurement();
// The measured text, the same for the rest of the process; the first call reads the counter again
// (after waiting out the shortest window if the program started less than that ago).
std::string CachedClockText();

}  // namespace morvane
