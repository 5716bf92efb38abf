// Replays the fuzzers' seed corpus and every input a fuzzer once found a fault with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/fuzz_entries.h"
#include "tests/checkout.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

int ReplayFolder(const fs::path& folder, int (*entry)(const uint8_t*, size_t)) {
  int replayed = 0;
  if (!fs::exists(folder)) return 0;
  for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
    if (!file.is_regular_file()) continue;
    SCOPED_TRACE(file.path().string());
    std::ifstream in(file.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++replayed;
  }
  return replayed;
}

TEST(FuzzRegressions, SolveInputs) {
  const int seeds = ReplayFolder(test::CheckoutPath("/fuzz/corpus/solve"), fuzz::SolveFields);
  ReplayFolder(test::TestDataPath("/fuzz-regressions/solve"), fuzz::SolveFields);
  EXPECT_GT(seeds, 10);
}

TEST(FuzzRegressions, ReasoningInputs) {
  const int seeds = ReplayFolder(test::CheckoutPath("/fuzz/corpus/reasoning"), fuzz::ReasonFields);
  ReplayFolder(test::TestDataPath("/fuzz-regressions/reasoning"), fuzz::ReasonFields);
  EXPECT_GT(seeds, 10);
}

TEST(FuzzRegressions, ProblemFileInputs) {
  const int seeds =
      ReplayFolder(test::CheckoutPath("/fuzz/corpus/problem_file"), fuzz::LoadProblemBytes);
  ReplayFolder(test::TestDataPath("/fuzz-regressions/problem_file"), fuzz::LoadProblemBytes);
  EXPECT_GT(seeds, 10);
}

}  // namespace
}  // namespace morvane
