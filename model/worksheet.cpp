// Small helpers of the worksheet: storing a pattern, trimming.
#include "model/worksheet.h"

#include <cassert>

namespace morvane {

void SetRowText(SheetRow& row, std::string_view text) {
  assert(text.size() <= static_cast<size_t>(kRowCapacity));
  row.text.assign(text.substr(0, kRowCapacity));
  row.len = static_cast<int32_t>(row.text.size());
}

namespace {
bool IsBlank(char c) { return static_cast<unsigned char>(c) < 33; }
}  // namespace

std::string_view RightTrimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Trimmed(std::string_view text) {
  text = RightTrimmed(text);
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

}  // namespace morvane
