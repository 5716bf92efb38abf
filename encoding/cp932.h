// Conversion between the program's UTF-8 and the CP932 of the worksheet and of both files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// UTF-8 to CP932. Empty when the text holds a character that CP932 cannot hold (or is not UTF-8):
// nothing is ever dropped. Seven characters CP932 holds only as a look-alike (〜 − — ¢ £ ¬ ‖) are
// written as it (～ － ― ￠ ￡ ￢ ∥), as Windows writes them, and read back as that.
std::optional<std::string> EncodeCp932(std::string_view utf8);

// CP932 to UTF-8. Empty when the bytes are not valid CP932 (an undefined code, a cut-off lead
// byte).
std::optional<std::string> DecodeCp932(std::string_view cp932);

// The first character of a UTF-8 text that CP932 cannot hold, for a message; empty if there is
// none.
std::string FirstUnencodableCharacter(std::string_view utf8);

}  // namespace morvane
