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
// Counts the processor's cycles across a sleep of 1000 ms; returns TimeStampCounterAvailable().
int CyclesPerSecond(uint64_t& cycles);

// "%d MHz", or "クロック測定不能" where the counter cannot be used. Takes one second.
std::string ClockText();

// Starts the one-second measurement in the background, once per process.
void StartClockMeasurement();
// The measured text; waits for the measurement if it has not finished yet.
std::string CachedClockText();

}  // namespace morvane
