// The default search: the same solutions in the same order as the backward search, found by
// pruning whole ranges of divisors and searching the rest on every core.
#pragma once

#include <atomic>
#include <cstdint>

#include "model/solve_state.h"
#include "solver/search_digits.h"

namespace morvane {

struct FastSearchOptions {
  int threads = 0;  // 0: one per core
  // Divisor spaces this small are left to the backward search itself (nothing to prune) ...
  double direct_below = 100;
  // ... and up to this size searched on the calling thread, without starting threads.
  double inline_below = 2000;
};

struct SearchStats {
  uint64_t divisors = 0;  // complete divisor candidates searched
  uint64_t nodes = 0;     // divisor prefixes examined (ranges of divisors)
  uint64_t pruned = 0;    // prefixes whose whole range was ruled out
};

// Finds exactly the solutions RunBackwardSearch finds, in the same order (divisors ascending; for
// one divisor the quotient's last digit outermost, each digit ascending). The divisor is chosen
// digit by digit from the left; before a prefix is expanded, the quotient digits are run from the
// last one with the prefix's whole range of divisors at once (interval arithmetic), and a prefix
// none of whose divisors can fit is skipped whole. The prefixes are searched on a pool of threads
// and their solutions joined in order. Progress moves by the share of prefixes done, in as many
// steps as the backward search would make; the observer is asked to stop every few milliseconds.
// Reads the WorkSheet, the typed patterns and the condition; appends to `solutions`, which must
// have been reset with the WorkSheet's patterns.
SearchEnd RunFastSearch(const SolveState& state, SolutionList& solutions, SearchObserver& observer,
                        const FastSearchOptions& options = {}, SearchStats* stats = nullptr);

}  // namespace morvane
