// The backward search: every division that fits the worksheet, in the fixed order.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/solve_state.h"
#include "model/work_observer.h"

namespace morvane {

enum class SearchEnd {
  kComplete,
  kStopped,           // the observer asked to stop, or the deadline passed
  kTooManySolutions,  // more than the most a search keeps
  kEnoughFound,       // as many as were asked for (SearchLimits::stop_after)
};

// More solutions than this are not kept: the search stops (16 bytes each, 800 MB in all).
inline constexpr int kMaxSolutions = 50'000'000;

// How far a search may go.
struct SearchLimits {
  int max_solutions = kMaxSolutions;  // more are not kept: the search ends, too many
  int stop_after = 0;                 // when above 0: the search ends once it has found this many
  // A division the search passes over, neither keeping nor counting it (divisor 0: none). The
  // composer names its planted division here to ask whether any other fits.
  int64_t pass_over_divisor = 0;
  int64_t pass_over_quotient = 0;

  // A digit the search need not show at one place of the worksheet: row (-1: none), position in
  // the row's pattern from its first character. Only for a division the search passes over: the
  // composer names the place of the digit it has just hidden and its planted division's digit
  // there (the puzzle with that digit written had no other division, so any other shows another
  // digit there). The fast search rules the digit out there; the backward search may still meet
  // the division and pass over it.
  struct Place {
    int row = -1;
    int position = 0;
    int digit = 0;
  };
  Place avoid;

  bool PassesOver(int64_t divisor, int64_t quotient) const {
    return divisor == pass_over_divisor && quotient == pass_over_quotient;
  }
};

// 0 when value, written in decimal, fits pattern: the same length, every written digit equal, and
// no `*` showing the condition digit. 1 when the lengths differ or a `*` shows the condition digit;
// 2 when a written digit differs. Value 0 fits the empty pattern.
int MatchPattern(Int128 value, std::string_view pattern, const Condition& condition);

// Whether a division whose rows hold these values keeps the condition at every position that was
// `*` in the puzzle as typed (also where a digit was written in later). Rows of zero digits (value
// 0) and the remainder are not looked at.
bool KeepsCondition(const SolveState& state, const RowValues& values);

// The search exactly as the puzzle's layout and ranges define it: the divisor's digits from left
// to right, each hidden one ascending within its range; for each divisor, the quotient digits from
// the last to the first, each product and minuend matched against its row on the way, and the
// dividend (divisor x quotient + remainder, in 128 bits) at the end. A candidate is a solution only
// if its remainder is smaller than its divisor and it keeps the condition as above.
// Reads the WorkSheet, the typed patterns and the condition; appends to `solutions`, which must
// have been reset with the WorkSheet's patterns. Tells the observer at each value of a hidden first
// divisor digit, and asks it to stop once per divisor candidate.
SearchEnd RunBackwardSearch(const SolveState& state, SolutionList& solutions,
                            WorkObserver& observer, const SearchLimits& limits = {});

}  // namespace morvane
