// One check of the composer: no solution, one, or two or more.
#include "compose/solve_count.h"

namespace morvane {

CountedSolve SolveCounter::Count(const PuzzleFields& fields) {
  SolveRequest request;
  request.search = choice_;
  request.limits.stop_after = 2;
  request.hints = false;
  return Run(fields, request);
}

CountedSolve SolveCounter::CountOthers(const PuzzleText& text, const Clue& hidden,
                                       const Division& known, int written_digit) {
  SolveRequest request;
  request.search = choice_;
  // Two hunches, hedged: another division often lies near the last one found, and sometimes near
  // the planted one (the same divisor with another quotient, or one that shares its first digits).
  request.search.fast.first_near = last_other_divisor_ > 0 ? last_other_divisor_ : known.divisor;
  request.search.fast.also_near = known.divisor;
  request.limits.stop_after = 1;
  request.limits.pass_over_divisor = known.divisor;
  request.limits.pass_over_quotient = known.quotient;
  request.hints = false;
  CountedSolve others = Run(FieldsOf(text), request, &text, &hidden, written_digit);
  if (others.count == SolutionCount::kOne) last_other_divisor_ = others.first.divisor;
  return others;
}

CountedSolve SolveCounter::Run(const PuzzleFields& fields, const SolveRequest& request,
                               const PuzzleText* text, const Clue* hidden, int written_digit) {
  ++solves_;
  CountedSolve counted;
  SolveSession session;
  if (session.Prepare(fields, request)) {
    if (text != nullptr && hidden != nullptr) {
      // The place is known only once the stages have laid the puzzle out on the worksheet.
      const SheetPlace at = ClueSheetPlace(*text, *hidden, session.state().geometry);
      session.limits().avoid = {at.row, at.position, written_digit};
    }
    session.Search(observer_);
  }
  const SolveOutcome outcome = session.Conclude(observer_);
  if (outcome.verdict == Verdict::kRefused) {
    counted.count = SolutionCount::kRefused;
    counted.fault = session.state().ErrorText;
    return counted;
  }
  if (request.limits.stop_after > 0 && outcome.count >= request.limits.stop_after) {
    counted.count = outcome.count >= 2 ? SolutionCount::kTwoOrMore : SolutionCount::kOne;
  } else if (outcome.end != SearchEnd::kComplete) {
    counted.count = SolutionCount::kStopped;
  } else {
    counted.count = outcome.count == 1 ? SolutionCount::kOne : SolutionCount::kNone;
  }
  if (outcome.count >= 1) counted.first = session.state().solutions.Solution(1);
  return counted;
}

}  // namespace morvane
