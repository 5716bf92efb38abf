// The whole-text integer conversion used for the condition field and the remainder.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace morvane {

// Reads the whole text as one 32-bit integer, as the classic toolkit's conversion does: blanks
// before the number, an optional sign, then decimal digits, or hexadecimal digits after "$", "x",
// "X", "0x" or "0X". Nothing may follow the digits, not even a blank. Decimal numbers must lie in
// the signed 32-bit range; hexadecimal ones may use all 32 bits ("$FFFFFFFF" is -1).
// Empty when the text is not such an integer.
std::optional<int32_t> ParseWholeInteger(std::string_view text);

}  // namespace morvane
