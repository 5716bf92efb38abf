// The solve command without a window: the stages in order, the search, the verdict.
#include "solver/solve.h"

#include <cmath>
#include <ctime>

#include "model/input_checks.h"
#include "model/messages.h"
#include "solutions/hints.h"
#include "solver/build_work_sheet.h"
#include "solver/deduce_forced_digits.h"
#include "solver/propagate_ranges.h"

namespace morvane {

std::string StartLine(std::chrono::system_clock::time_point start) {
  const std::time_t t = std::chrono::system_clock::to_time_t(start);
  std::tm local{};
  localtime_r(&t, &local);
  char text[64];
  std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
  return std::string(text) + " started";
}

std::string SecondsText(double seconds) {
  if (!(seconds >= 0.001)) seconds = 0.001;
  // nearbyint rounds halfway cases to even in the default rounding mode.
  const long long thousandths = std::llround(std::nearbyint(seconds * 1000.0));
  std::string text = std::to_string(thousandths / 1000);
  int fraction = static_cast<int>(thousandths % 1000);
  if (fraction != 0) {
    std::string digits = std::to_string(1000 + fraction).substr(1);
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

std::string TimeText(double seconds, const std::string& clock_text) {
  return std::string(msg::kTimePrefix) + SecondsText(seconds) + msg::kTimeSuffix + "(" +
         clock_text + ")";
}

bool RunCheckingStages(SolveState& state, const PuzzleFields& fields) {
  state.solutions.ResetSolutions();
  auto stage = [&](auto run, bool empty_first) {
    if (empty_first) state.ErrorText.clear();
    run(state);
    return state.ErrorText.empty();
  };
  return stage([&](SolveState& s) { ReadPuzzle(s, fields); }, true) &&
         stage(CheckDigitCounts, true) && stage(CheckRowShapes, true) &&
         stage(BuildWorkSheet, true) && stage(DeduceForcedDigits, false) &&
         stage(DeduceForcedDigits, false) && stage(PropagateRanges, false);
}

SearchEnd SearchSolutions(SolveState& state, SearchObserver& observer, const SearchChoice& choice,
                          SearchStats* stats) {
  const int last_row = 2 * state.WorkSheet[kQuotientRow].len + 2;
  state.solutions.ResetSolutions(state.WorkSheet, last_row);
  if (choice.kind == SearchKind::kBackward)
    return RunBackwardSearch(state, state.solutions, observer);
  return RunFastSearch(state, state.solutions, observer, choice.fast, stats);
}

std::vector<std::string> VerdictLines(const SolveState& state, bool searched, SearchEnd end,
                                      HintLines* hints) {
  const int count = state.solutions.count();
  std::vector<std::string> lines;
  if (searched && end != SearchEnd::kComplete) {
    const char* why = end == SearchEnd::kStopped ? msg::kStopped : msg::kTooManySolutions;
    lines.push_back(why + std::to_string(count) + msg::kStoppedSuffix);
    lines.push_back(state.ErrorText);
    return lines;
  }
  if (count == 0) {
    lines.emplace_back(msg::kNoSolution);
    lines.push_back(state.ErrorText);
  } else if (count == 1) {
    lines.emplace_back(msg::kUniqueSolution);
    lines.push_back(state.ErrorText);
  } else {
    lines.push_back(std::to_string(count) + msg::kSolutionsSuffix + state.ErrorText);
    HintLines found;
    if (state.ConditionDigit < 0) found.condition = ReportConditionHints(state);
    found.digit = ReportDigitHints(state);
    lines.insert(lines.end(), found.condition.begin(), found.condition.end());
    lines.insert(lines.end(), found.digit.begin(), found.digit.end());
    if (hints) *hints = std::move(found);
  }
  return lines;
}

SolveOutcome Solve(SolveState& state, const PuzzleFields& fields, SearchObserver& observer,
                   const std::function<std::string()>& clock_text, const SearchChoice& choice) {
  SolveOutcome outcome;
  const auto start_wall = std::chrono::system_clock::now();
  const auto start = std::chrono::steady_clock::now();
  outcome.result_lines.push_back(StartLine(start_wall));
  if (RunCheckingStages(state, fields)) {
    outcome.searched = true;
    outcome.end = SearchSolutions(state, observer, choice);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.ErrorText = TimeText(elapsed.count(), clock_text());
  }
  for (std::string& line : VerdictLines(state, outcome.searched, outcome.end, &outcome.hints)) {
    outcome.result_lines.push_back(std::move(line));
  }
  return outcome;
}

}  // namespace morvane
