// Small builders shared by the core tests.
#pragma once

#include <initializer_list>
#include <string>

#include "model/read_puzzle.h"

namespace morvane::test {

// The body field's text from its lines, one line break after each.
inline std::string Body(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text.append(line).append("\n");
  return text;
}

inline PuzzleFields Fields(std::string divisor, std::string quotient,
                           std::initializer_list<const char*> body, std::string condition = "") {
  PuzzleFields fields;
  fields.divisor = std::move(divisor);
  fields.quotient = std::move(quotient);
  fields.body = Body(body);
  fields.condition = std::move(condition);
  return fields;
}

}  // namespace morvane::test
