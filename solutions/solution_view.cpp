// The texts of the solution fields for one stored solution, aligned under the puzzle.
#include "solutions/solution_view.h"

namespace morvane {

std::string DecimalText(Int128 value) {
  if (value == 0) return "0";
  const bool negative = value < 0;
  std::string digits;
  while (value != 0) {
    const int digit = static_cast<int>(value % 10);
    digits.insert(digits.begin(), static_cast<char>('0' + (negative ? -digit : digit)));
    value /= 10;
  }
  return negative ? "-" + digits : digits;
}

std::string RightAligned(const std::string& text, int width) {
  const int blanks = width - static_cast<int>(text.size());
  return blanks > 0 ? std::string(blanks, ' ') + text : text;
}

SolutionViewTexts SolutionView(const SolveState& state, int seq) {
  const SolutionList& list = state.solutions;
  const Sheet& in = state.InputSheet;
  const int dividend_width = in[kDividendRow].len;
  SolutionViewTexts view;
  view.seq = std::to_string(seq);
  view.count = std::to_string(list.count());
  view.divisor = DecimalText(list.Value(seq, kDivisorRow));
  view.quotient = RightAligned(DecimalText(list.Value(seq, kQuotientRow)), dividend_width);
  view.body.push_back(DecimalText(list.Value(seq, kDividendRow)));
  const int q = state.WorkSheet[kQuotientRow].len;
  for (int e = 0; e <= 2 * (q - 1); ++e) {
    const Int128 value = list.Value(seq, kFirstBodyRow + e);
    if (value != 0)
      view.body.push_back(RightAligned(DecimalText(value), in[kFirstBodyRow + e].len));
  }
  view.body.push_back(RightAligned(DecimalText(list.Value(seq, kRemainderRow)), dividend_width));
  return view;
}

NavigationState NavigationFor(const SolutionList& solutions, int seq) {
  if (solutions.count() <= 1) return {};
  if (solutions.prev(seq) == 0) return {false, false, true, true};
  if (solutions.next(seq) == 0) return {true, true, false, false};
  return {true, true, true, true};
}

}  // namespace morvane
