#include "codepage/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace provarium {
namespace {

TEST(Cp437Unicode, TypedTextBecomesCodePageBytes) {
  struct Case {
    std::string utf8;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"abc XYZ 019 ,.\"", "abc XYZ 019 ,.\""},
      {"\xC3\xA7", "\x87"},                      // ç
      {"\xC3\xA9", "\x82"},                      // é
      {"\xC3\xA1", "\xA0"},                      // á
      {"\xC3\x87", "\x80"},                      // Ç
      {"\xC2\xBA\xC2\xAA", "\xA7\xA6"},          // º ª
      {"\xC3\xA3\xC3\xB5", ""},                  // ã õ: not in the code page
      {"\xE2\x82\xAC", ""},                      // €
      {"\xF0\x9F\x98\x80", ""},                  // an emoji
      {"n\xC3\xA3o \xC3\xA9", "no \x82"},        // não é
      {"\xE2\x96\x91\xE2\x95\x94", "\xB0\xC9"},  // ░ ╔
      {"a\xC3", "a"},                            // cut short
      {"\xC3(b", "(b"},                          // a lead byte without its follower
      {"\xC0\xA1x", "x"},                        // an overlong form
      {"\x7F\x01", ""},                          // control characters are keys, not text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToCp437(c.utf8), c.bytes) << c.utf8;
  }
}

TEST(Cp437Unicode, EveryPrintableByteComesBackFromItsCharacter) {
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    if (byte == 0x7F) continue;
    const char32_t shown = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    EXPECT_EQ(UnicodeToCp437(shown), byte) << byte;
  }
  EXPECT_EQ(Cp437ToUnicode(0xA7), U'\u00BA');
  EXPECT_EQ(Cp437ToUnicode(0xDB), U'\u2588');
  EXPECT_EQ(Cp437ToUnicode(0x01), U'\u263A');
}

TEST(Cp437Unicode, BytesShowAsTheirDisplayForms) {
  const std::vector<std::pair<int, char32_t>> cases = {
      {0x01, U'\u263A'}, {0x1F, U'\u25BC'}, {0x41, U'A'},      {0x7F, U'\u2302'},
      {0x82, U'\u00E9'}, {0x87, U'\u00E7'}, {0xA0, U'\u00E1'}, {0xA7, U'\u00BA'},
      {0xC9, U'\u2554'}, {0xDB, U'\u2588'}, {0xFF, U'\u00A0'},
  };
  for (const auto& [code, character] : cases) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(code)), character) << code;
  }
}

}  // namespace
}  // namespace provarium
