// libFuzzer target: problem-file bytes through the loader and a save-then-load round trip.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return morvane::fuzz::LoadProblemBytes(data, size);
}
