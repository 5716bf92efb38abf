// The written digits of a puzzle that a composer may hide.
#include "compose/clues.h"

#include <algorithm>
#include <random>

#include "model/messages.h"
#include "model/row_names.h"
#include "model/worksheet.h"

namespace morvane {

PuzzleText TextOf(const PuzzleFields& fields) {
  PuzzleText text;
  text.divisor = std::string(Trimmed(HalfWidthPattern(fields.divisor)));
  text.quotient = std::string(Trimmed(HalfWidthPattern(fields.quotient)));
  text.body = SplitLines(HalfWidthPattern(fields.body));
  text.condition = fields.condition;
  text.annotation = fields.annotation;
  return text;
}

PuzzleFields FieldsOf(const PuzzleText& text) {
  PuzzleFields fields;
  fields.divisor = text.divisor;
  fields.quotient = text.quotient;
  for (const std::string& line : text.body) fields.body += line + "\n";
  fields.condition = text.condition;
  fields.annotation = text.annotation;
  return fields;
}

std::vector<Clue> WrittenClues(const PuzzleText& text, int keep_digit) {
  std::vector<Clue> clues;
  auto add = [&](const std::string& line, Clue::Field field, int line_index) {
    for (size_t i = 0; i < line.size(); ++i) {
      if (IsDigit(line[i]) && line[i] - '0' != keep_digit)
        clues.push_back({field, line_index, static_cast<int>(i)});
    }
  };
  add(text.divisor, Clue::Field::kDivisor, 0);
  add(text.quotient, Clue::Field::kQuotient, 0);
  for (size_t k = 0; k + 1 < text.body.size(); ++k)
    add(text.body[k], Clue::Field::kBody, static_cast<int>(k));
  return clues;
}

namespace {

// The divisor, the quotient or the body line a clue stands in, const or not as the text is.
template <typename Text>
auto& LineOf(Text& text, const Clue& clue) {
  switch (clue.field) {
    case Clue::Field::kDivisor:
      return text.divisor;
    case Clue::Field::kQuotient:
      return text.quotient;
    case Clue::Field::kBody:
      break;
  }
  return text.body[static_cast<size_t>(clue.line)];
}

}  // namespace

const std::string& ClueLine(const PuzzleText& text, const Clue& clue) { return LineOf(text, clue); }

char ClueCharacter(const PuzzleText& text, const Clue& clue) {
  return LineOf(text, clue)[static_cast<size_t>(clue.index)];
}

char& ClueCharacter(PuzzleText& text, const Clue& clue) {
  return LineOf(text, clue)[static_cast<size_t>(clue.index)];
}

std::string ClueRowLabel(const Clue& clue) {
  switch (clue.field) {
    case Clue::Field::kDivisor:
      return msg::kDivisorName;
    case Clue::Field::kQuotient:
      return msg::kQuotientName;
    case Clue::Field::kBody:
      break;
  }
  return BodyLineName(clue.line);
}

int CluePosition(const PuzzleText& text, const Clue& clue) {
  const std::string& line = ClueLine(text, clue);
  int leading = 0;
  while (leading < clue.index && static_cast<unsigned char>(line[leading]) < 33) ++leading;
  return clue.index - leading;
}

SheetPlace ClueSheetPlace(const PuzzleText& text, const Clue& clue, const Geometry& geometry) {
  SheetPlace at;
  at.position = CluePosition(text, clue);
  switch (clue.field) {
    case Clue::Field::kDivisor:
      at.row = kDivisorRow;
      return at;
    case Clue::Field::kQuotient:
      at.row = kQuotientRow;
      return at;
    case Clue::Field::kBody:
      break;
  }
  // The geometry counts the body's lines from 1 at the dividend (0: a row no line shows).
  for (int r = 0; r < kRowCount; ++r) {
    if (geometry.line[static_cast<size_t>(r)] == clue.line + 1) {
      at.row = r;
      return at;
    }
  }
  return at;
}

std::vector<int> ShuffledOrder(int count, uint64_t seed) {
  std::vector<int> order(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
  // Fisher-Yates by hand: mt19937_64's numbers are the same in every standard library, but
  // std::shuffle and the distributions are not, and a seed must give the same puzzle everywhere.
  std::mt19937_64 rng(seed);
  for (int i = count - 1; i > 0; --i) {
    const auto j = static_cast<int>(rng() % static_cast<uint64_t>(i + 1));
    std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(j)]);
  }
  return order;
}

std::vector<int> TryingOrder(const PuzzleText& text, const std::vector<Clue>& clues,
                             uint64_t seed) {
  const int count = static_cast<int>(clues.size());
  std::vector<int> order = ShuffledOrder(count, seed);
  const int longest = static_cast<int>(text.divisor.size());
  // In whole numbers, so that no rounding can differ between machines: rank x share - depth x
  // count orders as rank / count - depth / share.
  std::vector<int64_t> key(clues.size());
  for (int rank = 0; rank < count; ++rank) {
    const auto at = static_cast<size_t>(order[static_cast<size_t>(rank)]);
    const int depth = clues[at].field == Clue::Field::kQuotient
                          ? 0
                          : std::min(CluePosition(text, clues[at]), longest);
    key[at] = int64_t{rank} * kClueDepthShare - int64_t{depth} * count;
  }
  std::stable_sort(order.begin(), order.end(), [&key](int a, int b) {
    return key[static_cast<size_t>(a)] < key[static_cast<size_t>(b)];
  });
  return order;
}

}  // namespace morvane
