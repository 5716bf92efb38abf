// The written digits of a puzzle that a composer may hide, and where each one stands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "model/read_puzzle.h"

namespace morvane {

// A puzzle as the composer edits it: the fields, the body split into its lines. Full-width digits,
// ＊ and ideographic spaces are in their half-width forms, as the solver reads them, and the
// divisor and quotient are trimmed; every other character stays as typed.
struct PuzzleText {
  std::string divisor;
  std::string quotient;
  std::vector<std::string> body;  // dividend, intermediate lines, remainder
  std::string condition;
  std::string annotation;
};

PuzzleText TextOf(const PuzzleFields& fields);
PuzzleFields FieldsOf(const PuzzleText& text);

// One written digit: in the divisor, the quotient, or body line `line` (0 the dividend), at byte
// `index` of that text as typed (a body line's leading blanks counted).
struct Clue {
  enum class Field { kDivisor, kQuotient, kBody };
  Field field = Field::kDivisor;
  int line = 0;
  int index = 0;
  bool operator==(const Clue&) const = default;
};

// Every written digit a composer may hide: of the divisor, the quotient, the dividend, the
// products and the differences, in that order, each from the left; never the remainder (the last
// body line), never a character that is not a digit (a letter is a clue of another kind), and
// never `keep_digit` (-1: none).
std::vector<Clue> WrittenClues(const PuzzleText& text, int keep_digit);

// The character of a clue.
char& ClueCharacter(PuzzleText& text, const Clue& clue);
char ClueCharacter(const PuzzleText& text, const Clue& clue);

// The text a clue stands in, as typed (a body line with its leading blanks).
const std::string& ClueLine(const PuzzleText& text, const Clue& clue);

// The row as the uniqueness hints name it: 除数, 商, 被除数, or 部分積k行目 for body line k (the
// lines written in the puzzle, counted from 1 below the dividend).
std::string ClueRowLabel(const Clue& clue);

// The clue's position in its row counted from 0 at the row's first character (leading blanks not
// counted), as the hints write a digit into the trimmed row.
int CluePosition(const PuzzleText& text, const Clue& clue);

// Where a clue stands on the solver's worksheet of the puzzle, as its stages laid it out (the
// geometry the session's state holds): the row and the position in the row's pattern from its
// first character. Row -1 when no row shows the clue's body line.
struct SheetPlace {
  int row = -1;
  int position = 0;
};
SheetPlace ClueSheetPlace(const PuzzleText& text, const Clue& clue, const Geometry& geometry);

// 0 .. count - 1 in an order fixed by the seed: the same seed gives the same order everywhere.
std::vector<int> ShuffledOrder(int count, uint64_t seed);

// The order in which the composer tries to hide the clues (indices into `clues`): the seed's
// shuffle, with each clue moved ahead by a share of the order for every place it stands from the
// left end of its row (kClueDepthShare: 1/64 of the order a place; the divisor's and the
// dividend's places counted as far as the divisor is long, a quotient digit at 0). The search
// finds a division digit by digit from the divisor's left, and a written digit prunes once the
// search has as many of the divisor's digits as it stands places to the right: trying the far
// right ones first leaves the nearly finished puzzles of the last, costly checks with the digits
// the search uses earliest. The same clues and seed give the same order everywhere.
inline constexpr int kClueDepthShare = 64;
std::vector<int> TryingOrder(const PuzzleText& text, const std::vector<Clue>& clues, uint64_t seed);

}  // namespace morvane
