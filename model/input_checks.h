// The digit-count and row-shape checks made on the puzzle as read.
#pragma once

#include "model/solve_state.h"

namespace morvane {

// Reads the InputSheet and BodyLineCount as ReadPuzzle left them (it relies on D >= 1, Q >= 1,
// an odd n >= 3 and the staircase of right edges). Appends to the ErrorText: divisor or quotient
// over 14 digits, a dividend length other than D + Q or D + Q - 1, a remainder that is not one
// written digit, leading zeros (once per faulty intermediate line). Every check is made.
void CheckDigitCounts(SolveState& state);

// Appends to the ErrorText: an intermediate line whose trimmed length is neither D nor D + 1 (once
// per faulty line), a last product line that does not end under the dividend's last column or the
// one after it, and, when neither of those was found, first and last product lines that do not
// stand Q - 1 columns apart (the working sheet then could not give every quotient digit its rows,
// or would need more rows than it has). Every check is made.
// Afterwards, with an empty ErrorText, the working sheet's body fits the 32 rows.
void CheckRowShapes(SolveState& state);

}  // namespace morvane
