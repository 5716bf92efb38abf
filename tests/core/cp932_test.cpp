// The CP932 codec: the bytes of the characters the program writes, and what it refuses; which
// bytes are UTF-8.
#include "encoding/cp932.h"

#include <gtest/gtest.h>

#include "encoding/utf8.h"

namespace morvane {
namespace {

TEST(Cp932, EncodesTheWindowsTableAndReadsItBack) {
  struct Case {
    const char* utf8;
    const char* cp932;
  };
  const Case cases[] = {
      {"＊＊　Morvane　＊＊", "\x81\x96\x81\x96\x81\x40Morvane\x81\x40\x81\x96\x81\x96"},
      {"条件 * ≠ 7", "\x8F\xF0\x8C\x8F * \x81\x82 7"},
      {"解はありません。", "\x89\xF0\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42"},
      {"～", "\x81\x60"},
      {"表", "\x95\x5C"},  // a trail byte that is a backslash in ASCII
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(EncodeCp932(c.utf8), std::string(c.cp932));
    EXPECT_EQ(DecodeCp932(c.cp932), std::string(c.utf8));
  }
}

// Seven characters of Japanese text from other systems have no code of their own in CP932; as on
// Windows they are written as the look-alike CP932 holds, and read back as it.
TEST(Cp932, WritesTheSevenLookAlikesAsCp932Holds) {
  struct Case {
    const char* utf8;
    const char* cp932;
    const char* read_back;
  };
  const Case cases[] = {
      {"〜", "\x81\x60", "～"}, {"−", "\x81\x7C", "－"}, {"—", "\x81\x5C", "―"},
      {"¢", "\x81\x91", "￠"},  {"£", "\x81\x92", "￡"}, {"¬", "\x81\xCA", "￢"},
      {"‖", "\x81\x61", "∥"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(EncodeCp932(c.utf8), std::string(c.cp932));
    EXPECT_EQ(DecodeCp932(c.cp932), std::string(c.read_back));
    EXPECT_EQ(FirstUnencodableCharacter(c.utf8), "");
  }
}

TEST(Cp932, RefusesWhatItCannotHold) {
  EXPECT_EQ(EncodeCp932("a\xF0\x9F\x98\x80"
                        "b"),
            std::nullopt);                       // an emoji
  EXPECT_EQ(EncodeCp932("\xFF"), std::nullopt);  // not UTF-8
  EXPECT_EQ(FirstUnencodableCharacter("12\xF0\x9F\x98\x80"
                                      "3"),
            "\xF0\x9F\x98\x80");
  EXPECT_EQ(FirstUnencodableCharacter("1*3"), "");

  EXPECT_EQ(DecodeCp932("\x80"), std::nullopt);      // undefined single byte
  EXPECT_EQ(DecodeCp932("A\x81"), std::nullopt);     // a lead byte cut off at the end
  EXPECT_EQ(DecodeCp932("\x87\x5E"), std::nullopt);  // an undefined double-byte code
}

TEST(Utf8, WellFormedOnly) {
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"ASCII", "1**0 #x", true},
      {"empty", "", true},
      {"Japanese", "例題　＊", true},
      {"two-byte", "\xC3\xB7", true},
      {"four-byte", "\xF0\x9F\x98\x80", true},
      {"highest code point", "\xF4\x8F\xBF\xBF", true},
      {"stray continuation byte", "a\x80", false},
      {"overlong two-byte", "\xC0\xAF", false},
      {"overlong three-byte", "\xE0\x80\xAF", false},
      {"overlong four-byte", "\xF0\x80\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"lead byte F5", "\xF5\x80\x80\x80", false},
      {"cut off at the end", "\xE4\xBE", false},
      {"continuation missing",
       "\xE4\xBE"
       "a",
       false},
      {"CP932 hiragana", "\x82\xA0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
  }
}

}  // namespace
}  // namespace morvane
