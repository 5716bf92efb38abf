// Where the tests find the checkout: the one file compiled with its path.
#include "tests/checkout.h"

namespace morvane::test {

std::string CheckoutPath(std::string_view relative) {
  return std::string(MORVANE_SOURCE_DIR).append(relative);
}

std::string TestDataPath(std::string_view relative) {
  return CheckoutPath("/tests/data").append(relative);
}

}  // namespace morvane::test
