// A row's pattern compiled for arithmetic matching, for the fast search.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "model/condition.h"
#include "model/worksheet.h"

namespace morvane {

// Its length as a range of values, and by place (from the right) the digits each constrained
// place allows: one at a written digit, all but the condition digit where a `*` was typed (the
// written ones first: they rule out most).
template <typename Number>
struct RowMatcher {
  int length = 0;
  Number lo = 0;  // smallest number of that length (0 for an empty row, which only 0 fits)
  Number hi = 0;  // largest
  int constrained = 0;
  std::array<uint8_t, kPositionCount> place{};
  std::array<uint16_t, kPositionCount> allowed{};

  static Number Pow(int k) {
    if constexpr (sizeof(Number) > 8) {
      return WidePow10(k);
    } else {
      return Pow10(k);
    }
  }

  // `pattern` is the row as the solver stages left it, `typed` as the user typed it.
  void Compile(const std::string& pattern, const std::string& typed, const Condition& condition);

  // Rules out one digit at position p of the pattern (from its first character).
  void Forbid(int p, int digit) {
    if (p < 0 || p >= length) return;
    const auto at = static_cast<uint8_t>(length - 1 - p);
    const auto without = static_cast<uint16_t>(~(1u << digit));
    for (int i = 0; i < constrained; ++i) {
      if (place[i] == at) {
        allowed[i] &= without;
        return;
      }
    }
    place[constrained] = at;
    allowed[constrained] = kAllDigits & without;
    ++constrained;
  }

  // Whether the number, written in decimal, fits exactly: length, written digits, condition.
  bool Fits(Number x) const {
    if (x < lo || x > hi) return false;
    for (int i = 0; i < constrained; ++i) {
      if (!((allowed[i] >> static_cast<int>((x / Pow(place[i])) % 10)) & 1)) return false;
    }
    return true;
  }

  // Whether some number in [a, b] may fit. Sound: every fitting number in the range passes. A
  // place is tested where all numbers of the range agree above it; there the digits in that place
  // run over one contiguous range, which must hold an allowed digit.
  bool MayFit(Number a, Number b) const {
    a = std::max(a, lo);
    b = std::min(b, hi);
    if (a > b) return false;
    for (int i = 0; i < constrained; ++i) {
      const Number unit = Pow(place[i]);
      const Number a_high = a / unit;
      const Number b_high = b / unit;
      if (a_high / 10 != b_high / 10) continue;
      const int from = static_cast<int>(a_high % 10);
      const int to = static_cast<int>(b_high % 10);
      const unsigned between = ((2u << to) - 1) & ~((1u << from) - 1);
      if ((allowed[i] & between) == 0) return false;
    }
    return true;
  }
};

using Matcher = RowMatcher<int64_t>;
using WideMatcher = RowMatcher<Int128>;

}  // namespace morvane
