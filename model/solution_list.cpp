// The solutions of the last solve, kept compactly.
#include "model/solution_list.h"

#include <algorithm>
#include <cassert>

#include "model/division.h"

namespace morvane {

RowValues DeriveRows(const Sheet& patterns, int64_t divisor, int64_t quotient) {
  const int q = patterns[kQuotientRow].len;
  const int64_t remainder = static_cast<int64_t>(patterns[kRemainderRow].value);
  RowValues rows{};
  rows[kDivisorRow] = divisor;
  rows[kQuotientRow] = quotient;
  rows[kRemainderRow] = remainder;
  rows[kDividendRow] = static_cast<Int128>(divisor) * quotient + remainder;
  int64_t running = remainder;
  int64_t rest = quotient;
  for (int d = q - 1; d >= 0; --d) {
    const int digit = static_cast<int>(rest % 10);
    rest /= 10;
    if (digit == 0) {
      if (d >= 1 && patterns[ProductRow(d)].len != 0) rows[MinuendRow(d)] = running;
      running /= 10;
      continue;
    }
    const int64_t product = divisor * digit;
    rows[ProductRow(d)] = product;
    if (d == 0) break;
    const int64_t minuend = product + running;
    rows[MinuendRow(d)] = minuend;
    running = minuend / 10;
  }
  return rows;
}

void SolutionList::ResetSolutions(const Sheet& patterns) {
  ResetSolutions();
  // The patterns, and of the values only the remainder's: every solution has it.
  auto shared = std::make_shared<Sheet>(patterns);
  for (SheetRow& row : *shared) row.value = 0;
  (*shared)[kRemainderRow].value = patterns[kRemainderRow].value;
  patterns_ = std::move(shared);
}

SolutionList::SolutionList(const SolutionList& other) { *this = other; }

SolutionList& SolutionList::operator=(const SolutionList& other) {
  if (this == &other) return *this;
  ResetSolutionsLike(other);
  for (int seq = 1; seq <= other.count_; ++seq)
    RecordSolution(other.Divisor(seq), other.Quotient(seq));
  current_ = other.current_;
  return *this;
}

void SolutionList::ResetSolutionsLike(const SolutionList& other) {
  ResetSolutions();
  patterns_ = other.patterns_;
}

const Sheet& SolutionList::patterns() const {
  static const Sheet kNoPatterns{};
  return patterns_ ? *patterns_ : kNoPatterns;
}

void SolutionList::ResetSolutions() {
  std::vector<std::unique_ptr<Stored[]>>().swap(chunks_);
  count_ = 0;
  current_ = 0;
}

void SolutionList::RecordSolution(int64_t divisor, int64_t quotient) {
  const size_t at = static_cast<size_t>(count_);
  if (at % kChunkSize == 0) chunks_.push_back(std::make_unique_for_overwrite<Stored[]>(kChunkSize));
  chunks_.back()[at % kChunkSize] = {divisor, quotient};
  ++count_;
  current_ = count_;
}

void SolutionList::Append(SolutionList&& other) {
  assert(other.patterns_ == patterns_ || other.count_ == 0);
  for (int seq = 1; seq <= other.count_; ++seq) {
    const Stored& s = other.At(seq);
    RecordSolution(s.divisor, s.quotient);
  }
  other.ResetSolutions();
}

void SolutionList::SortByDivisor() {
  std::vector<Stored> all;
  all.reserve(static_cast<size_t>(count_));
  for (int seq = 1; seq <= count_; ++seq) all.push_back(At(seq));
  std::stable_sort(all.begin(), all.end(),
                   [](const Stored& a, const Stored& b) { return a.divisor < b.divisor; });
  for (size_t i = 0; i < all.size(); ++i) chunks_[i / kChunkSize][i % kChunkSize] = all[i];
}

const SolutionList::Stored& SolutionList::At(int seq) const {
  assert(seq >= 1 && seq <= count_);
  const size_t index = static_cast<size_t>(seq - 1);
  return chunks_[index / kChunkSize][index % kChunkSize];
}

Division SolutionList::Solution(int seq) const {
  const Stored& stored = At(seq);
  return {stored.divisor, stored.quotient, static_cast<int>(patterns()[kRemainderRow].value)};
}

}  // namespace morvane
