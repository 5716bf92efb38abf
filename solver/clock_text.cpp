// The processor's clock rate for the time line of the result field.
#include "solver/clock_text.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "model/messages.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define MORVANE_X86 1
#endif

namespace morvane {

int CpuidAvailable() {
#ifdef MORVANE_X86
  constexpr unsigned long long kIdFlag = 1ull << 21;
  const unsigned long long before = __readeflags();
  __writeeflags(before ^ kIdFlag);
  const unsigned long long after = __readeflags();
  __writeeflags(before);
  return before != after ? 1 : 0;
#else
  return 0;
#endif
}

int Cpuid(uint32_t leaf, uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d) {
  const int available = CpuidAvailable();
#ifdef MORVANE_X86
  if (available == 1) __cpuid(leaf, a, b, c, d);
#else
  (void)leaf, (void)a, (void)b, (void)c, (void)d;
#endif
  return available;
}

int TimeStampCounterAvailable() {
  uint32_t a = 0, b = 0, c = 0, d = 0;
  if (Cpuid(1, a, b, c, d) != 1) return 0;
  return (d & (1u << 4)) != 0 ? 1 : 0;
}

namespace {

#ifdef MORVANE_X86
using Clock = std::chrono::steady_clock;

// One reading of the time-stamp counter beside the monotonic clock.
struct ClockMark {
  uint64_t counter = 0;
  Clock::time_point time;
};

ClockMark ReadClocks() {
  ClockMark mark;
  mark.time = Clock::now();
  mark.counter = __rdtsc();
  return mark;
}

// The counter's rate between two readings, waiting first until the shortest window has passed.
uint64_t RateSince(const ClockMark& start) {
  const Clock::time_point due = start.time + std::chrono::milliseconds(kClockMeasureMilliseconds);
  std::this_thread::sleep_until(due);
  const ClockMark end = ReadClocks();
  // The full 64-bit difference (a low-32-bit one would wrap above 4294 MHz), per second of the
  // monotonic clock.
  const double seconds = std::chrono::duration<double>(end.time - start.time).count();
  return seconds > 0
             ? static_cast<uint64_t>(static_cast<double>(end.counter - start.counter) / seconds)
             : 0;
}
#endif

std::string MegahertzText(uint64_t cycles) {
  if (cycles == 0) return msg::kClockUnavailable;
  char text[32];
  std::snprintf(text, sizeof text, "%d MHz", static_cast<int>((cycles / 1000) / 1000));
  return text;
}

}  // namespace

int CyclesPerSecond(uint64_t& cycles) {
  const int available = TimeStampCounterAvailable();
#ifdef MORVANE_X86
  if (available == 1) cycles = RateSince(ReadClocks());
#else
  (void)cycles;
#endif
  return available;
}

std::string ClockText() {
  uint64_t cycles = 0;
  if (CyclesPerSecond(cycles) == 0) return msg::kClockUnavailable;
  return MegahertzText(cycles);
}

namespace {
std::once_flag clock_started;
std::once_flag clock_read;
bool counter_available = false;
std::string clock_text;
#ifdef MORVANE_X86
ClockMark clock_start;
#endif
}  // namespace

void StartClockMeasurement() {
  std::call_once(clock_started, [] {
    counter_available = TimeStampCounterAvailable() == 1;
#ifdef MORVANE_X86
    if (counter_available) clock_start = ReadClocks();
#endif
  });
}

std::string CachedClockText() {
  StartClockMeasurement();
  std::call_once(clock_read, [] {
    uint64_t cycles = 0;
#ifdef MORVANE_X86
    if (counter_available) cycles = RateSince(clock_start);
#endif
    clock_text = MegahertzText(cycles);
  });
  return clock_text;
}

}  // namespace morvane
