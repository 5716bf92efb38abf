// The default search: the same solutions in the same order as the backward search, found by
// pruning whole ranges of divisors and searching the rest on every core.
#include "solver/fast_search.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace morvane {

namespace {

// 10^k for every k the type holds.
template <typename Number, size_t kCount>
constexpr std::array<Number, kCount> MakePowers() {
  std::array<Number, kCount> table{};
  table[0] = 1;
  for (size_t k = 1; k < kCount; ++k) table[k] = table[k - 1] * 10;
  return table;
}
constexpr std::array<Int128, 39> kWidePow10 = MakePowers<Int128, 39>();
constexpr std::array<int64_t, 19> kPow10 = MakePowers<int64_t, 19>();

// A row's pattern compiled for arithmetic matching: its length as a range of values, its written
// digits by place (highest first), and the places where a `*` was typed (which may not show the
// condition digit).
template <typename Number>
struct RowMatcher {
  int length = 0;
  Number lo = 0;  // smallest number of that length (0 for an empty row, which only 0 fits)
  Number hi = 0;  // largest
  int written = 0;
  std::array<uint8_t, 32> written_place{};
  std::array<uint8_t, 32> written_digit{};
  int forbidden = 0;
  std::array<uint8_t, 32> forbidden_place{};

  static Number Pow(int k) {
    if constexpr (sizeof(Number) > 8) {
      return kWidePow10[k];
    } else {
      return kPow10[k];
    }
  }

  void Compile(const std::string& pattern, const std::string& typed, char condition) {
    length = static_cast<int>(pattern.size());
    lo = length == 0 ? 0 : Pow(length - 1);
    hi = length == 0 ? 0 : Pow(length) - 1;
    for (int p = 0; p < length; ++p) {
      const int place = length - 1 - p;
      if (IsDigit(pattern[p])) {
        written_place[written] = static_cast<uint8_t>(place);
        written_digit[written] = static_cast<uint8_t>(pattern[p] - '0');
        ++written;
      }
      if (condition != 0 && p < static_cast<int>(typed.size()) && typed[p] == '*') {
        forbidden_place[forbidden++] = static_cast<uint8_t>(place);
      }
    }
    condition_digit = condition != 0 ? condition - '0' : -1;
  }

  // Whether the number, written in decimal, fits exactly: length, written digits, condition.
  bool Fits(Number x) const {
    if (x < lo || x > hi) return false;
    for (int i = 0; i < written; ++i) {
      if (static_cast<int>((x / Pow(written_place[i])) % 10) != written_digit[i]) return false;
    }
    for (int i = 0; i < forbidden; ++i) {
      if (static_cast<int>((x / Pow(forbidden_place[i])) % 10) == condition_digit) return false;
    }
    return true;
  }

  // Whether some number in [a, b] may fit. Sound: every fitting number in the range passes. A
  // written digit is tested where all numbers of the range agree above it; there the digits in
  // its place run over one contiguous range.
  bool MayFit(Number a, Number b) const {
    a = std::max(a, lo);
    b = std::min(b, hi);
    if (a > b) return false;
    for (int i = 0; i < written; ++i) {
      const Number unit = Pow(written_place[i]);
      const Number a_high = a / unit;
      const Number b_high = b / unit;
      if (a_high / 10 != b_high / 10) continue;
      const int d = written_digit[i];
      if (static_cast<int>(a_high % 10) > d || static_cast<int>(b_high % 10) < d) return false;
    }
    return true;
  }

  int condition_digit = -1;
};

using Matcher = RowMatcher<int64_t>;
using WideMatcher = RowMatcher<Int128>;

// One quotient digit, from the point of view of the search.
struct Level {
  bool zero = false;  // a zero digit: no product, the running value loses a digit
  // A digit typed as 0 whose rows are not empty (a layout no division has): the final check of a
  // candidate then compares the running value itself with the line above this digit.
  bool zero_with_rows = false;
  uint16_t digits = 0;  // bit g: g may be tried (quotient pattern, range, condition)
  int product_row = 0;
  int minuend_row = 0;  // for d >= 1
  int64_t place = 0;    // 10^(q - 1 - d)
  // The backward search's bounds for a hidden digit, from the product row's length and the
  // range of its first digit.
  bool hidden = false;
  int product_length = 0;
  int first_lo = 0;
  int first_hi = 0;
};

// Everything the search needs, compiled once from the worksheet.
struct Plan {
  int m = 0;
  int q = 0;
  int64_t remainder = 0;
  bool empty = false;  // some forced fact already rules out every solution
  std::vector<std::vector<int>> divisor_digits;  // per position, ascending
  std::vector<Level> levels;
  std::array<Matcher, kRowCount> rows{};
  WideMatcher dividend;
  int progress_steps = 0;  // what the backward search steps: values of a hidden first digit
  int last_row = 0;
  double divisor_count = 1;  // divisor candidates before any pruning
  // Divisor endings: the last `ending_digits` digits of a divisor decide the last digits of every
  // product. ending_ok[j][v]: some allowed ending of the divisor begins with the j digits v.
  int ending_digits = 0;
  std::vector<std::vector<char>> ending_ok;

  explicit Plan(const SolveState& state) {
    const Sheet& w = state.WorkSheet;
    const char condition = state.ConditionDigit >= 0 ? state.condition_character : 0;
    const int condition_digit = condition != 0 ? condition - '0' : -1;
    m = w[kDivisorRow].len;
    q = w[kQuotientRow].len;
    remainder = static_cast<int64_t>(w[kRemainderRow].value);
    last_row = 2 * q + 2;
    auto typed = [&](int row, int p) -> char {
      const std::string& text = state.typed_patterns[row];
      return p < static_cast<int>(text.size()) ? text[p] : ' ';
    };

    // The divisor's digits: a written one as it stands, a hidden one over its range; neither may
    // be the condition digit where it was hidden when typed or is hidden now.
    for (int i = 0; i < m; ++i) {
      const char c = CharAt(w[kDivisorRow], i);
      const bool hidden_now = !IsDigit(c);
      const bool forbidden = condition_digit >= 0 && (hidden_now || typed(kDivisorRow, i) == '*');
      std::vector<int> digits;
      if (hidden_now) {
        for (int g = w[kDivisorRow].range[i].lo; g <= w[kDivisorRow].range[i].hi; ++g) {
          if (!(forbidden && g == condition_digit)) digits.push_back(g);
        }
        if (i == 0)
          progress_steps = std::max(0, w[kDivisorRow].range[0].hi - w[kDivisorRow].range[0].lo + 1);
      } else if (!(forbidden && c - '0' == condition_digit)) {
        digits.push_back(c - '0');
      }
      if (digits.empty()) empty = true;
      divisor_digits.push_back(std::move(digits));
    }

    levels.resize(q);
    for (int d = 0; d < q; ++d) {
      Level& lv = levels[d];
      const char c = CharAt(w[kQuotientRow], d);
      lv.product_row = ProductRow(d);
      lv.minuend_row = MinuendRow(d);
      lv.place = kPow10[q - 1 - d];
      const bool no_product = w[lv.product_row].len == 0;
      const bool forbidden = condition_digit >= 0 && (!IsDigit(c) || typed(kQuotientRow, d) == '*');
      if (c == '0' || (!IsDigit(c) && no_product)) {
        lv.zero = true;
        lv.zero_with_rows = !no_product && d >= 1;
        // The digit shows 0; where a `*` was typed, the condition 0 rules everything out.
        if (forbidden && condition_digit == 0) empty = true;
        if (d == 0) empty = true;  // a quotient never starts with a zero digit
        continue;
      }
      if (IsDigit(c)) {
        if (no_product || (forbidden && c - '0' == condition_digit)) empty = true;
        lv.digits = static_cast<uint16_t>(1u << (c - '0'));
        continue;
      }
      lv.hidden = true;
      lv.product_length = w[lv.product_row].len;
      lv.first_lo = w[lv.product_row].range[0].lo;
      lv.first_hi = w[lv.product_row].range[0].hi;
      const DigitRange range = w[kQuotientRow].range[d];
      for (int g = std::max(1, range.lo); g <= std::min(9, range.hi); ++g) {
        if (!(forbidden && g == condition_digit)) lv.digits |= static_cast<uint16_t>(1u << g);
      }
    }

    for (int r = kFirstBodyRow; r <= last_row; ++r) {
      rows[r].Compile(w[r].text, state.typed_patterns[r], condition);
    }
    dividend.Compile(w[kDividendRow].text, state.typed_patterns[kDividendRow], condition);
    for (const auto& digits : divisor_digits) divisor_count *= static_cast<double>(digits.size());
    if (!empty && divisor_count >= 1e5) CompileEndings(std::min(4, m - 1));
  }

  // Whether a divisor ending in s (k digits) leaves every product row a digit whose product's last
  // k digits fit the row there. The last digit's product plus the remainder is the last minuend
  // (the dividend itself for a one-digit quotient), so its last k digits are known too.
  bool EndingFits(int64_t s, int k) const {
    const int64_t modulus = kPow10[k];
    for (int d = 0; d < q; ++d) {
      const Level& lv = levels[d];
      if (lv.zero) continue;
      bool some = false;
      for (uint16_t mask = lv.digits; mask != 0 && !some; mask &= mask - 1) {
        const int g = __builtin_ctz(mask);
        const int64_t product = s * g % modulus;
        if (!LowDigitsFit(rows[lv.product_row], product, k)) continue;
        if (d == q - 1) {
          const int64_t next = (s * g + remainder) % modulus;
          const bool fits = d == 0 ? LowDigitsFit(dividend, next, k)
                                   : LowDigitsFit(rows[lv.minuend_row], next, k);
          if (!fits) continue;
        }
        some = true;
      }
      if (!some) return false;
    }
    return true;
  }

  // The written digits (and the condition) in the last k places of a row, against a number's last
  // k digits.
  template <typename M>
  static bool LowDigitsFit(const M& row, int64_t low, int k) {
    for (int i = 0; i < row.written; ++i) {
      const int place = row.written_place[i];
      if (place < k && (low / kPow10[place]) % 10 != row.written_digit[i]) return false;
    }
    for (int i = 0; i < row.forbidden; ++i) {
      const int place = row.forbidden_place[i];
      if (place < k && (low / kPow10[place]) % 10 == row.condition_digit) return false;
    }
    return true;
  }

  void CompileEndings(int k) {
    if (k < 1) return;
    ending_digits = k;
    ending_ok.assign(k + 1, {});
    for (int j = 0; j <= k; ++j) ending_ok[j].assign(static_cast<size_t>(kPow10[j]), 0);
    for (int64_t s = 0; s < kPow10[k]; ++s) {
      // The ending's own digits must be ones the divisor allows in those positions.
      bool allowed = true;
      for (int j = 0; j < k && allowed; ++j) {
        const int digit = static_cast<int>(s / kPow10[k - 1 - j] % 10);
        const auto& digits = divisor_digits[m - k + j];
        allowed = std::find(digits.begin(), digits.end(), digit) != digits.end();
      }
      if (!allowed || !EndingFits(s, k)) continue;
      for (int j = 0; j <= k; ++j) ending_ok[j][static_cast<size_t>(s / kPow10[k - j])] = 1;
    }
  }
};

// The backward search's bounds for a hidden quotient digit, for every divisor in [dlo, dhi]: the
// union of its per-divisor bounds, so that no digit it would try is left out.
uint16_t BoundsMask(const Level& lv, const Plan& plan, int64_t dlo, int64_t dhi) {
  if (!lv.hidden) return lv.digits;
  int64_t lo;
  int64_t hi;
  if (lv.product_length > plan.m) {
    lo = lv.first_lo * kPow10[lv.product_length - 1] / dhi;
    hi = 9;
  } else {
    lo = 1;
    hi = ((lv.first_hi + 1) * kPow10[lv.product_length - 1] - 1) / dlo;
  }
  lo = std::max<int64_t>(lo, 0);
  hi = std::min<int64_t>(hi, 9);
  if (lo > hi) return 0;
  const uint16_t range = static_cast<uint16_t>(((1u << (hi + 1)) - 1) & ~((1u << lo) - 1));
  return lv.digits & range;
}

// Searches one piece of the divisor space (a fixed prefix of its digits) and keeps what it finds.
class PieceSearch {
 public:
  // `asked`: the observer to ask directly when this search runs on the calling thread; otherwise
  // the shared stop flag (set by the calling thread) is read.
  PieceSearch(const Plan& plan, const std::atomic<bool>& stop, SolutionList& found,
              std::atomic<int>& total_found, SearchObserver* asked = nullptr)
      : plan_(plan), stop_(stop), found_(found), total_found_(total_found), asked_(asked) {}

  // Searches the divisors that begin with the prefix (which has passed PrefixMayFit).
  void Run(const std::vector<int>& prefix) {
    int64_t value = 0;
    for (int digit : prefix) value = value * 10 + digit;
    Expand(static_cast<int>(prefix.size()), value);
  }

  SearchStats stats;
  bool too_many = false;
  bool stopped = false;

  // Whether some divisor beginning with these k digits may have a solution: its ending is one some
  // product allows, it exceeds the remainder, and the range of such divisors passes Feasible.
  bool PrefixMayFit(int k, int64_t prefix) {
    // Within the divisor's last digits, only the beginnings of endings some product allows.
    const int into_ending = k - (plan_.m - plan_.ending_digits);
    if (into_ending > 0 &&
        !plan_.ending_ok[into_ending][static_cast<size_t>(prefix % kPow10[into_ending])]) {
      return false;
    }
    if (k == plan_.m) return true;
    int64_t lo = prefix;
    int64_t hi = prefix;
    for (int i = k; i < plan_.m; ++i) {
      lo = lo * 10 + plan_.divisor_digits[i].front();
      hi = hi * 10 + plan_.divisor_digits[i].back();
    }
    ++stats.nodes;
    // Every solution's remainder is smaller than its divisor.
    if (hi <= plan_.remainder) return false;
    lo = std::max(lo, plan_.remainder + 1);
    // A range of fewer than ten divisors costs less to search than to rule out.
    if (k > 0 && hi - lo >= 10 && !Feasible(lo, hi)) {
      ++stats.pruned;
      return false;
    }
    return true;
  }

 private:
  // Searches the divisors that begin with these k digits, whose prefix already passed.
  void Expand(int k, int64_t prefix) {
    if (Interrupted()) return;
    if (k == plan_.m) {
      Leaf(prefix);
      return;
    }
    for (int digit : plan_.divisor_digits[k]) {
      if (PrefixMayFit(k + 1, prefix * 10 + digit)) Expand(k + 1, prefix * 10 + digit);
    }
  }

  // Could some divisor in [dlo, dhi] have a division that fits? Runs the quotient digits from the
  // last one as the backward search does, with the divisor, every product and every minuend as a
  // range. A false answer is a proof; a search that runs out of its budget answers true.
  bool Feasible(int64_t dlo, int64_t dhi) {
    budget_ = kFeasibilityBudget;
    // A product depends on the divisor and its digit only: which digits can give a fitting
    // product anywhere in the range is worked out once, not once per path.
    for (int d = 0; d < plan_.q; ++d) {
      const Level& lv = plan_.levels[d];
      uint16_t mask = 0;
      if (!lv.zero) {
        for (uint16_t m = BoundsMask(lv, plan_, dlo, dhi); m != 0; m &= m - 1) {
          const int g = __builtin_ctz(m);
          if (plan_.rows[lv.product_row].MayFit(dlo * g, dhi * g))
            mask |= static_cast<uint16_t>(1u << g);
        }
        if (mask == 0) return false;
      }
      product_mask_[d] = mask;
    }
    return FeasibleFrom(plan_.q - 1, plan_.remainder, plan_.remainder, 0, dlo, dhi);
  }

  bool FeasibleFrom(int d, int64_t rlo, int64_t rhi, int64_t quotient, int64_t dlo, int64_t dhi) {
    if (--budget_ < 0) return true;
    if (d < 0) return false;
    const Level& lv = plan_.levels[d];
    if (lv.zero) return FeasibleFrom(d - 1, rlo / 10, rhi / 10, quotient, dlo, dhi);
    for (uint16_t mask = product_mask_[d]; mask != 0; mask &= mask - 1) {
      const int g = __builtin_ctz(mask);
      const int64_t plo = dlo * g;
      const int64_t phi = dhi * g;
      const int64_t next_quotient = quotient + g * lv.place;
      if (d == 0) {
        const Int128 nlo = static_cast<Int128>(dlo) * next_quotient + plan_.remainder;
        const Int128 nhi = static_cast<Int128>(dhi) * next_quotient + plan_.remainder;
        if (plan_.dividend.MayFit(nlo, nhi)) return true;
        continue;
      }
      const Matcher& minuend = plan_.rows[lv.minuend_row];
      const int64_t mlo = std::max(plo + rlo, minuend.lo);
      const int64_t mhi = std::min(phi + rhi, minuend.hi);
      if (mlo > mhi || !minuend.MayFit(mlo, mhi)) continue;
      // The difference left before this digit's brought-down digit is a partial remainder, and
      // every partial remainder of a solution is smaller than its divisor.
      const int64_t next_lo = mlo / 10;
      const int64_t next_hi = std::min(mhi / 10, dhi - 1);
      if (next_lo > next_hi) continue;
      if (FeasibleFrom(d - 1, next_lo, next_hi, next_quotient, dlo, dhi)) return true;
    }
    return false;
  }

  void Leaf(int64_t divisor) {
    ++stats.divisors;
    if (divisor <= plan_.remainder) return;  // a remainder must be smaller than the divisor
    divisor_ = divisor;
    ++generation_;
    values_ = {};
    values_[kDivisorRow] = divisor;
    values_[kRemainderRow] = plan_.remainder;
    Exact(plan_.q - 1, plan_.remainder, 0);
  }

  // Whether divisor x g fits digit d's product row, computed once per divisor and digit.
  bool ProductFits(int d, int g) {
    auto& entry = product_fit_[d][g];
    if (entry.generation != generation_) {
      entry.generation = generation_;
      entry.fits = plan_.rows[plan_.levels[d].product_row].Fits(divisor_ * g);
    }
    return entry.fits;
  }

  // Whether to stop now: checked every few thousand steps, so that even a divisor with very many
  // quotients to try can be stopped.
  bool Interrupted() {
    if (stopped || too_many) return true;
    if ((++ticks_ & 4095) != 0) return false;
    stopped = asked_ != nullptr ? asked_->StopRequested() : stop_.load(std::memory_order_relaxed);
    return stopped;
  }

  void Exact(int d, int64_t running, int64_t quotient) {
    if (Interrupted()) return;
    const Level& lv = plan_.levels[d];
    if (lv.zero) {
      if (d == 0) return;
      if (lv.zero_with_rows) {
        // The backward search's final check adds this digit's product value, never written and
        // so 0, to the running value and matches the sum against the line above the digit.
        if (!plan_.rows[lv.minuend_row].Fits(running)) return;
        values_[lv.minuend_row] = running;
      }
      Exact(d - 1, running / 10, quotient);
      return;
    }
    for (uint16_t mask = BoundsMask(lv, plan_, divisor_, divisor_); mask != 0; mask &= mask - 1) {
      const int g = __builtin_ctz(mask);
      if (!ProductFits(d, g)) continue;
      const int64_t product = divisor_ * g;
      values_[lv.product_row] = product;
      const int64_t next_quotient = quotient + g * lv.place;
      if (d == 0) {
        const Int128 dividend = static_cast<Int128>(divisor_) * next_quotient + plan_.remainder;
        if (!plan_.dividend.Fits(dividend)) continue;
        values_[kDividendRow] = dividend;
        values_[kQuotientRow] = next_quotient;
        Record();
        continue;
      }
      const int64_t minuend = product + running;
      if (!plan_.rows[lv.minuend_row].Fits(minuend)) continue;
      values_[lv.minuend_row] = minuend;
      Exact(d - 1, minuend / 10, next_quotient);
    }
    // The rows of this digit belong to no other branch: they are written again before any use.
  }

  void Record() {
    if (total_found_.fetch_add(1, std::memory_order_relaxed) >= kMaxSolutions) {
      too_many = true;
      return;
    }
    found_.RecordSolution(values_);
  }

  struct FitEntry {
    uint64_t generation = 0;
    bool fits = false;
  };

  const Plan& plan_;
  const std::atomic<bool>& stop_;
  SolutionList& found_;
  std::atomic<int>& total_found_;
  SearchObserver* asked_;
  uint32_t ticks_ = 0;
  // Steps one range's check may take; a check that runs out answers "may fit".
  static constexpr int kFeasibilityBudget = 4096;
  int budget_ = 0;
  std::array<uint16_t, kMaxDigits> product_mask_{};
  int64_t divisor_ = 0;
  uint64_t generation_ = 0;
  RowValues values_{};
  std::array<std::array<FitEntry, 10>, kMaxDigits> product_fit_{};
};

// The pieces: the prefixes of the first divisor digits that may have solutions, as few positions
// as give enough pieces to keep every thread busy and the progress moving. The prefixes ruled out
// on the way are counted in `stats`.
std::vector<std::vector<int>> Pieces(PieceSearch& checker, const Plan& plan, size_t wanted) {
  std::vector<std::vector<int>> pieces = {{}};
  for (int i = 0; i < plan.m && pieces.size() < wanted; ++i) {
    std::vector<std::vector<int>> longer;
    for (const auto& piece : pieces) {
      int64_t prefix = 0;
      for (int digit : piece) prefix = prefix * 10 + digit;
      for (int digit : plan.divisor_digits[i]) {
        if (!checker.PrefixMayFit(i + 1, prefix * 10 + digit)) continue;
        longer.push_back(piece);
        longer.back().push_back(digit);
      }
    }
    pieces = std::move(longer);
    if (pieces.empty()) break;
  }
  return pieces;
}

// How many divisors the backward search would try: the product of the hidden digits' ranges.
double DivisorCandidates(const SolveState& state) {
  const SheetRow& divisor = state.WorkSheet[kDivisorRow];
  double count = 1;
  for (int i = 0; i < divisor.len; ++i) {
    if (!IsDigit(CharAt(divisor, i)))
      count *= std::max(0, divisor.range[i].hi - divisor.range[i].lo + 1);
  }
  return count;
}

// At most how many quotients the backward search tries per divisor.
double QuotientCandidates(const SolveState& state) {
  const SheetRow& quotient = state.WorkSheet[kQuotientRow];
  double count = 1;
  for (int d = 0; d < quotient.len; ++d) {
    if (!IsDigit(CharAt(quotient, d))) count *= 9;
  }
  return count;
}

// Asks the observer once per divisor, as the backward search does, and counts.
class CountingObserver : public SearchObserver {
 public:
  explicit CountingObserver(SearchObserver& inner) : inner_(inner) {}
  void StepProgress() override { inner_.StepProgress(); }
  bool StopRequested() override {
    ++asks;
    return inner_.StopRequested();
  }
  uint64_t asks = 0;

 private:
  SearchObserver& inner_;
};

}  // namespace

SearchEnd RunFastSearch(const SolveState& state, SolutionList& solutions, SearchObserver& observer,
                        const FastSearchOptions& options, SearchStats* stats) {
  // A handful of divisors and quotients: nothing to prune, and the backward search itself is the
  // quickest. (It asks to stop only between divisors, so it is left only work it ends at once.)
  const double divisors = DivisorCandidates(state);
  if (divisors <= options.direct_below && divisors * QuotientCandidates(state) <= 1e5) {
    CountingObserver counting(observer);
    const SearchEnd end = RunBackwardSearch(state, solutions, counting);
    if (stats) stats->divisors = counting.asks;
    return end;
  }
  const Plan plan(state);
  if (observer.StopRequested()) return SearchEnd::kStopped;
  int steps_done = 0;
  auto step_to = [&](int steps) {
    for (; steps_done < steps; ++steps_done) observer.StepProgress();
  };
  if (plan.empty || plan.m == 0 || plan.q == 0) {
    step_to(plan.progress_steps);
    return SearchEnd::kComplete;
  }

  // A small divisor space is searched here and now: starting threads would cost more.
  if (plan.divisor_count <= options.inline_below) {
    std::atomic<bool> unused_flag{false};
    std::atomic<int> total_found{0};
    PieceSearch search(plan, unused_flag, solutions, total_found, &observer);
    search.Run({});
    if (stats) *stats = search.stats;
    if (search.too_many) return SearchEnd::kTooManySolutions;
    if (search.stopped) return SearchEnd::kStopped;
    step_to(plan.progress_steps);
    return SearchEnd::kComplete;
  }

  const int threads = options.threads > 0
                          ? options.threads
                          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::atomic<bool> stop{false};
  std::atomic<int> total_found{0};
  SolutionList unused;
  PieceSearch checker(plan, stop, unused, total_found);
  const std::vector<std::vector<int>> pieces =
      Pieces(checker, plan, 16 * static_cast<size_t>(threads));
  const size_t count = pieces.size();
  if (stats) *stats = checker.stats;
  std::atomic<size_t> next_piece{0};
  std::vector<SolutionList> found(count);
  for (SolutionList& list : found) list.ResetSolutionsLike(solutions);
  std::vector<char> done(count, 0);
  std::vector<SearchStats> piece_stats(count);
  std::vector<char> piece_too_many(count, 0);
  std::mutex mutex;
  std::condition_variable piece_done;

  auto work = [&] {
    for (size_t i = next_piece++; i < count; i = next_piece++) {
      PieceSearch search(plan, stop, found[i], total_found);
      if (!stop.load()) search.Run(pieces[i]);
      if (search.too_many) stop = true;  // the others need not go on
      std::lock_guard<std::mutex> lock(mutex);
      piece_stats[i] = search.stats;
      piece_too_many[i] = search.too_many;
      done[i] = 1;
      piece_done.notify_all();
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);

  // Join the pieces in order as they finish, so that the solutions come in the divisors' order
  // and no piece's list outlives its turn; ask the observer to stop every few milliseconds.
  bool stopped = false;
  bool too_many = false;
  for (size_t i = 0; i < count; ++i) {
    if (!stopped && observer.StopRequested()) {
      stopped = true;
      stop = true;
    }
    std::unique_lock<std::mutex> lock(mutex);
    while (!done[i]) {
      piece_done.wait_for(lock, std::chrono::milliseconds(20));
      if (!stopped && observer.StopRequested()) {
        stopped = true;
        stop = true;
      }
    }
    lock.unlock();
    too_many = too_many || piece_too_many[i];
    solutions.Append(found[i]);
    found[i].FreeSolutions();
    if (stats) {
      stats->divisors += piece_stats[i].divisors;
      stats->nodes += piece_stats[i].nodes;
      stats->pruned += piece_stats[i].pruned;
    }
    if (!stop.load()) step_to(static_cast<int>((i + 1) * plan.progress_steps / count));
  }
  for (std::thread& t : pool) t.join();
  if (!stop.load()) step_to(plan.progress_steps);
  if (too_many) return SearchEnd::kTooManySolutions;
  return stopped ? SearchEnd::kStopped : SearchEnd::kComplete;
}

}  // namespace morvane
