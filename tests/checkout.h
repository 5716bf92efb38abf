// Where the tests find the files of the checkout they were built from (puzzles, examples, golden
// files). The path is compiled into checkout.cpp alone: a path on a compiler's command line is part
// of what the compiler cache hashes, so every test file stays the same from one checkout to the
// next.
#pragma once

#include <string>
#include <string_view>

namespace morvane::test {

// The checkout's root joined with `relative`, which starts with '/':
// CheckoutPath("/examples/a.txt").
std::string CheckoutPath(std::string_view relative);

// tests/data joined with `relative`, which starts with '/'.
std::string TestDataPath(std::string_view relative);

}  // namespace morvane::test
