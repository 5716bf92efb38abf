// The solutions of the last solve, in the order found, and the one on display.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/worksheet.h"

namespace morvane {

// The numbers of one division, by row (rows of zero quotient digits hold 0).
using RowValues = std::array<Int128, kRowCount>;

// Every row of a solution follows from its divisor and quotient: the long division worked
// backwards from the remainder, as the searches form it. For quotient digit d from the last one:
// its product is the divisor times the digit, its minuend that product plus the running value,
// and the running value for the digit before is the minuend without its brought-down digit. A
// zero digit has no product; where the puzzle still gives it rows (a 0 written over rows), its
// minuend is the running value itself. `patterns` is the WorkSheet the solutions fill.
RowValues DeriveRows(const Sheet& patterns, int64_t divisor, int64_t quotient);

struct Division;  // model/division.h: a division and the rows it lays out

// Every solution shares the patterns and ranges of the WorkSheet, and its divisor and quotient
// determine every row, so a stored solution is those two numbers (16 bytes), kept in chunks that
// never move; the rows are derived when a solution is shown, reported or hinted. Solutions are
// numbered by seq from 1; seq doubles as the handle of a solution, 0 meaning none, so head is 1,
// tail is count, and a solution's prev and next are seq - 1 and seq + 1 within the list.
class SolutionList {
 public:
  SolutionList() = default;
  SolutionList(SolutionList&&) = default;
  SolutionList& operator=(SolutionList&&) = default;
  // A copy holds the same solutions in chunks of its own.
  SolutionList(const SolutionList& other);
  SolutionList& operator=(const SolutionList& other);

  // Empties the list and takes the patterns of the sheet whose rows the coming solutions fill.
  void ResetSolutions(const Sheet& patterns);
  // Empties the list and shares another list's patterns: a part of a search that is appended to it.
  void ResetSolutionsLike(const SolutionList& other);
  void ResetSolutions();

  // Appends a solution and makes it current.
  void RecordSolution(int64_t divisor, int64_t quotient);
  // Takes over every solution of another list taken with the same patterns, in its order; the
  // other list is left empty.
  void Append(SolutionList&& other);
  // Puts the solutions in the order of their divisors, each divisor's in the order they came.
  void SortByDivisor();

  // Releases every solution: the list is empty afterwards.
  void FreeSolutions() { ResetSolutions(); }

  int count() const { return count_; }
  int head() const { return count_ > 0 ? 1 : 0; }
  int tail() const { return count_; }
  int current() const { return current_; }
  void set_current(int seq) { current_ = seq; }
  int prev(int seq) const { return seq > 1 ? seq - 1 : 0; }
  int next(int seq) const { return seq < count_ ? seq + 1 : 0; }

  int64_t Divisor(int seq) const { return At(seq).divisor; }
  // Solution seq as a division.
  Division Solution(int seq) const;
  int64_t Quotient(int seq) const { return At(seq).quotient; }
  // Every row of solution seq.
  RowValues Rows(int seq) const { return DeriveRows(patterns(), Divisor(seq), Quotient(seq)); }
  // One row of solution seq (Rows when several are wanted).
  Int128 Value(int seq, int row) const { return Rows(seq)[row]; }
  const Sheet& patterns() const;

  // The memory the stored solutions take.
  size_t MemoryBytes() const { return chunks_.size() * kChunkSize * sizeof(Stored); }

 private:
  struct Stored {
    int64_t divisor;
    int64_t quotient;
  };
  static constexpr size_t kChunkSize = size_t{1} << 12;

  const Stored& At(int seq) const;

  std::shared_ptr<const Sheet> patterns_;  // the same in every solution, kept once
  int count_ = 0;
  int current_ = 0;
  std::vector<std::unique_ptr<Stored[]>> chunks_;
};

}  // namespace morvane
