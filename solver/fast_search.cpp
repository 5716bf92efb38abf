// The default search: the same solutions in the same order as the backward search, found by
// pruning whole ranges of divisors and searching the rest on every core.
#include "solver/fast_search.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "solver/search_plan.h"

namespace morvane {

namespace {

// Asks the observer once per divisor, as the backward search does, and counts.
class CountingObserver : public WorkObserver {
 public:
  explicit CountingObserver(WorkObserver& inner) : inner_(inner) {}
  void Progressed(const WorkProgress& progress) override { inner_.Progressed(progress); }
  bool StopRequested() override {
    ++asks;
    return inner_.StopRequested();
  }
  uint64_t asks = 0;

 private:
  WorkObserver& inner_;
};

// Tells the observer of the steps of the search, one at a time and never back, with the
// solutions found so far.
class ProgressSteps {
 public:
  ProgressSteps(WorkObserver& observer, int total) : observer_(observer), total_(total) {}
  void StepTo(int steps, int64_t found) {
    for (; done_ < steps; ++done_)
      observer_.Progressed({WorkStage::kSearch, done_ + 1, total_, found});
  }
  // The solutions found so far, between steps.
  void Found(int64_t found) { observer_.Progressed({WorkStage::kSearch, done_, total_, found}); }

 private:
  WorkObserver& observer_;
  int total_;
  int done_ = 0;
};

SearchEnd EndOf(const PieceSearch& search) {
  if (search.too_many) return SearchEnd::kTooManySolutions;
  if (search.enough) return SearchEnd::kEnoughFound;
  return search.stopped ? SearchEnd::kStopped : SearchEnd::kComplete;
}

// A handful of divisors and quotients: nothing to prune, and the backward search itself is the
// quickest. (It asks to stop only between divisors, so it is left only work it ends at once.)
SearchEnd SearchDirectly(const SolveState& state, SolutionList& solutions, WorkObserver& observer,
                         const SearchLimits& limits, SearchStats* stats) {
  CountingObserver counting(observer);
  const SearchEnd end = RunBackwardSearch(state, solutions, counting, limits);
  if (stats) stats->divisors = counting.asks;
  return end;
}

// A small divisor space, searched here and now: starting threads would cost more.
SearchEnd SearchOnThisThread(const Plan& plan, SolutionList& solutions, WorkObserver& observer,
                             const SearchLimits& limits, SearchStats* stats) {
  std::atomic<bool> unused_flag{false};
  std::atomic<int> total_found{0};
  PieceSearch search(plan, unused_flag, solutions, total_found, limits, &observer);
  search.Run({});
  if (stats) *stats = search.stats;
  const SearchEnd end = EndOf(search);
  if (end == SearchEnd::kComplete) {
    ProgressSteps(observer, plan.progress_steps).StepTo(plan.progress_steps, solutions.count());
  }
  return end;
}

// The pieces: the prefixes of the first divisor digits that may have solutions, as few positions
// as give enough pieces to keep every thread busy and the progress moving. The prefixes ruled out
// on the way are counted in the checker's stats.
std::vector<std::vector<int>> Pieces(PieceSearch& checker, const Plan& plan, size_t wanted) {
  std::vector<std::vector<int>> pieces = {{}};
  for (int i = 0; i < plan.divisor_length && pieces.size() < wanted; ++i) {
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

// A piece's first digits as a number, and the divisors it holds.
struct PieceRange {
  int64_t prefix = 0;
  int64_t lo = 0;
  int64_t hi = 0;
};
PieceRange RangeOf(const std::vector<int>& piece, int divisor_length) {
  PieceRange range;
  for (int digit : piece) range.prefix = range.prefix * 10 + digit;
  const int64_t unit = Pow10(divisor_length - static_cast<int>(piece.size()));
  range.lo = range.prefix * unit;
  range.hi = range.lo + unit - 1;
  return range;
}

// Orders pieces by how far their divisors lie from `near`, or from the nearer of `near` and `also`
// when `also` is above 0, nearest first (a piece that holds it first of all).
void NearestFirst(std::vector<std::vector<int>>& pieces, int divisor_length, int64_t near,
                  int64_t also) {
  auto distance = [&](const std::vector<int>& piece) {
    const PieceRange range = RangeOf(piece, divisor_length);
    auto from = [&range](int64_t target) {
      return target < range.lo ? range.lo - target : target > range.hi ? target - range.hi : 0;
    };
    return also > 0 ? std::min(from(near), from(also)) : from(near);
  };
  std::stable_sort(pieces.begin(), pieces.end(),
                   [&](const std::vector<int>& a, const std::vector<int>& b) {
                     return distance(a) < distance(b);
                   });
}

// The pieces that hold `near` or `also` cut into their longer prefixes (those the checker lets
// through), kNearCuts digits finer: another division lies near one of them more often than
// anywhere else in their pieces, and the pool's threads then start on a small stretch around it.
constexpr int kNearCuts = 2;
void CutNear(std::vector<std::vector<int>>& pieces, PieceSearch& checker, const Plan& plan,
             int64_t near, int64_t also) {
  for (int cut = 0; cut < kNearCuts; ++cut) {
    std::vector<std::vector<int>> finer;
    for (std::vector<int>& piece : pieces) {
      const int length = static_cast<int>(piece.size());
      const PieceRange range = RangeOf(piece, plan.divisor_length);
      auto holds = [&range](int64_t target) { return target >= range.lo && target <= range.hi; };
      if (length + 1 >= plan.divisor_length || !(holds(near) || (also > 0 && holds(also)))) {
        finer.push_back(std::move(piece));
        continue;
      }
      for (int digit : plan.divisor_digits[static_cast<size_t>(length)]) {
        if (!checker.PrefixMayFit(length + 1, range.prefix * 10 + digit)) continue;
        finer.push_back(piece);
        finer.back().push_back(digit);
      }
    }
    pieces = std::move(finer);
  }
}

// The pieces of the divisor space on a pool of threads. The calling thread joins them in order as
// they finish, so that the solutions come in the divisors' order and no piece's list outlives its
// turn, and asks the observer to stop every few milliseconds.
SearchEnd SearchOnPool(const Plan& plan, int threads, int64_t first_near, int64_t also_near,
                       SolutionList& solutions, WorkObserver& observer, const SearchLimits& limits,
                       SearchStats* stats) {
  std::atomic<bool> stop{false};
  std::atomic<int> total_found{0};
  SolutionList unused;
  PieceSearch checker(plan, stop, unused, total_found, limits);
  std::vector<std::vector<int>> pieces = Pieces(checker, plan, 16 * static_cast<size_t>(threads));
  if (first_near > 0 && !pieces.empty()) {
    CutNear(pieces, checker, plan, first_near, also_near);
    NearestFirst(pieces, plan.divisor_length, first_near, also_near);
  }
  const size_t count = pieces.size();
  if (stats) *stats = checker.stats;

  struct PieceResult {
    SolutionList found;
    SearchStats stats;
    SearchEnd end = SearchEnd::kComplete;
    bool done = false;
  };
  std::vector<PieceResult> results(count);
  for (PieceResult& result : results) result.found.ResetSolutionsLike(solutions);
  std::atomic<size_t> next_piece{0};
  std::mutex mutex;
  std::condition_variable piece_done;
  auto work = [&] {
    // What one piece's range checks learned of their cost carries over to the thread's next (so
    // on several threads the counts in the stats vary a little from run to run; the solutions
    // do not).
    PieceSearch::DepthRecords learned{};
    for (size_t i = next_piece++; i < count; i = next_piece++) {
      PieceSearch search(plan, stop, results[i].found, total_found, limits);
      search.StartFrom(learned);
      if (!stop.load()) search.Run(pieces[i]);
      learned = search.records();
      if (search.too_many || search.enough) stop = true;  // the others need not go on
      std::lock_guard<std::mutex> lock(mutex);
      results[i].stats = search.stats;
      results[i].end = EndOf(search);
      results[i].done = true;
      piece_done.notify_all();
    }
  };
  // A thread costs about as much to start as a small piece takes to search: no more threads
  // than pieces.
  const int started = static_cast<int>(std::min(count, static_cast<size_t>(threads)));
  std::vector<std::thread> pool;
  pool.reserve(static_cast<size_t>(started));
  for (int t = 0; t < started; ++t) pool.emplace_back(work);

  bool stopped = false;
  SearchEnd ended = SearchEnd::kComplete;  // by a limit, in some piece
  ProgressSteps progress(observer, plan.progress_steps);
  auto ask_to_stop = [&] {
    if (!stopped && observer.StopRequested()) stopped = stop = true;
  };
  for (size_t i = 0; i < count; ++i) {
    ask_to_stop();
    std::unique_lock<std::mutex> lock(mutex);
    while (!results[i].done) {
      piece_done.wait_for(lock, std::chrono::milliseconds(20));
      lock.unlock();
      progress.Found(total_found.load(std::memory_order_relaxed));
      ask_to_stop();
      lock.lock();
    }
    lock.unlock();
    // Too many outranks enough: a piece that kept no more still counted them.
    if (results[i].end == SearchEnd::kTooManySolutions ||
        (results[i].end == SearchEnd::kEnoughFound && ended == SearchEnd::kComplete)) {
      ended = results[i].end;
    }
    solutions.Append(std::move(results[i].found));
    if (stats) *stats += results[i].stats;
    if (!stop.load()) {
      progress.StepTo(static_cast<int>((i + 1) * plan.progress_steps / count), solutions.count());
    }
  }
  for (std::thread& t : pool) t.join();
  if (!stop.load()) progress.StepTo(plan.progress_steps, solutions.count());
  if (ended != SearchEnd::kComplete) return ended;
  return stopped ? SearchEnd::kStopped : SearchEnd::kComplete;
}

}  // namespace

SearchEnd RunFastSearch(const SolveState& state, SolutionList& solutions, WorkObserver& observer,
                        const FastSearchOptions& options, const SearchLimits& limits,
                        SearchStats* stats) {
  const double divisors = DivisorCandidates(state.WorkSheet);
  if (divisors <= options.direct_below && divisors * QuotientCandidates(state.WorkSheet) <= 1e5) {
    return SearchDirectly(state, solutions, observer, limits, stats);
  }
  const Plan plan(state, limits.avoid);
  if (observer.StopRequested()) return SearchEnd::kStopped;
  if (plan.empty || plan.divisor_length == 0 || plan.quotient_length == 0) {
    ProgressSteps(observer, plan.progress_steps).StepTo(plan.progress_steps, 0);
    return SearchEnd::kComplete;
  }
  if (plan.divisor_count <= options.inline_below) {
    return SearchOnThisThread(plan, solutions, observer, limits, stats);
  }
  const int threads = options.threads > 0
                          ? options.threads
                          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return SearchOnPool(plan, threads, options.first_near, options.also_near, solutions, observer,
                      limits, stats);
}

}  // namespace morvane
