#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/text_converter/cp437_text.h"

namespace provarium::cp437 {
namespace {

struct ConversionCase {
  const char* name;
  std::string utf8;
  std::string cp437;
};

TEST(TextConverter, ConvertsCharactersAndLineEnds) {
  const std::vector<ConversionCase> cases = {
      {"LF becomes CR LF", "a\nb\n", "a\r\nb\r\n"},
      {"CR LF stays", "a\r\nb\r\n", "a\r\nb\r\n"},
      {"lone CR ends a line", "a\rb", "a\r\nb\r\n"},
      {"last line gets its line end", "a\nb", "a\r\nb\r\n"},
      {"empty line kept", "a\n\nb\n", "a\r\n\r\nb\r\n"},
      {"empty input stays empty", "", ""},
      {"byte order mark dropped", "\xEF\xBB\xBFx\n", "x\r\n"},
      {"letters of the code page",
       "\xC3\xA9\xC3\xA1\xC3\xA7\xC3\x87\xC3\x89\xC3\xAA\xC3\xB4\xC3\xA0\xC2\xBA\xC2\xAA",
       "\x82\xA0\x87\x80\x90\x88\x93\x85\xA7\xA6\r\n"},
      {"symbols of the code page", "\xCE\xA9\xC2\xB5\xC2\xB0\xC2\xB1\xC2\xB2\xC2\xA0",
       "\xEA\xE6\xF8\xF1\xFD\xFF\r\n"},
      {"ohm sign and Greek mu share glyphs", "\xE2\x84\xA6\xCE\xBC", "\xEA\xE6\r\n"},
      {"accented letters it lacks lose the accent",
       "\xC3\xA3\xC3\xB5\xC3\x81\xC3\x80\xC3\x82\xC3\x83\xC3\x8A\xC3\x8D\xC3\x93\xC3\x94\xC3\x95"
       "\xC3\x9A",
       "aoAAAAEIOOOU\r\n"},
      {"typographic punctuation",
       "\xE2\x80\x9C"
       "x\xE2\x80\x9D \xE2\x80\x93 \xE2\x80\xA6",
       "\"x\" - ...\r\n"},
  };
  for (const ConversionCase& c : cases) {
    const Conversion result = ConvertUtf8ToCp437(c.utf8);
    EXPECT_FALSE(result.error) << c.name << ": " << result.error->message;
    EXPECT_EQ(result.bytes, c.cp437) << c.name;
  }
}

// Code page 860 keeps every Portuguese letter; what it lacks still falls back to the plain one.
TEST(TextConverter, CodePage860KeepsThePortugueseLetters) {
  const std::vector<ConversionCase> cases = {
      {"the letters 437 lacks",
       "\xC3\xA3\xC3\xB5\xC3\x81\xC3\x80\xC3\x82\xC3\x83\xC3\x8A\xC3\x8D\xC3\x93\xC3\x94\xC3\x95"
       "\xC3\x9A",
       "\x84\x94\x86\x91\x8F\x8E\x89\x8B\x9F\x8C\x99\x96\r\n"},
      {"those both have, and º", "\xC3\xA9\xC3\xA7\xC2\xBA", "\x82\x87\xA7\r\n"},
      {"a letter 860 lacks loses its accent", "\xC3\xA4\xC3\xAB", "ae\r\n"},
  };
  for (const ConversionCase& c : cases) {
    const Conversion conversion = ConvertUtf8ToCp437(c.utf8, CodePage::Cp860());
    EXPECT_FALSE(conversion.error) << c.name;
    EXPECT_EQ(conversion.bytes, c.cp437) << c.name;
  }
}

TEST(TextConverter, UpperHalfOfTheCodePageComesBackByteForByte) {
  // The 128 characters of the bytes 80h to FFh, written out in UTF-8 independently of the
  // converter's own table.
  const std::string utf8 =
      "\xC3\x87\xC3\xBC\xC3\xA9\xC3\xA2"                  // 80h
      "\xC3\xA4\xC3\xA0\xC3\xA5\xC3\xA7"                  // 84h
      "\xC3\xAA\xC3\xAB\xC3\xA8\xC3\xAF"                  // 88h
      "\xC3\xAE\xC3\xAC\xC3\x84\xC3\x85"                  // 8Ch
      "\xC3\x89\xC3\xA6\xC3\x86\xC3\xB4"                  // 90h
      "\xC3\xB6\xC3\xB2\xC3\xBB\xC3\xB9"                  // 94h
      "\xC3\xBF\xC3\x96\xC3\x9C\xC2\xA2"                  // 98h
      "\xC2\xA3\xC2\xA5\xE2\x82\xA7\xC6\x92"              // 9Ch
      "\xC3\xA1\xC3\xAD\xC3\xB3\xC3\xBA"                  // A0h
      "\xC3\xB1\xC3\x91\xC2\xAA\xC2\xBA"                  // A4h
      "\xC2\xBF\xE2\x8C\x90\xC2\xAC\xC2\xBD"              // A8h
      "\xC2\xBC\xC2\xA1\xC2\xAB\xC2\xBB"                  // ACh
      "\xE2\x96\x91\xE2\x96\x92\xE2\x96\x93\xE2\x94\x82"  // B0h
      "\xE2\x94\xA4\xE2\x95\xA1\xE2\x95\xA2\xE2\x95\x96"  // B4h
      "\xE2\x95\x95\xE2\x95\xA3\xE2\x95\x91\xE2\x95\x97"  // B8h
      "\xE2\x95\x9D\xE2\x95\x9C\xE2\x95\x9B\xE2\x94\x90"  // BCh
      "\xE2\x94\x94\xE2\x94\xB4\xE2\x94\xAC\xE2\x94\x9C"  // C0h
      "\xE2\x94\x80\xE2\x94\xBC\xE2\x95\x9E\xE2\x95\x9F"  // C4h
      "\xE2\x95\x9A\xE2\x95\x94\xE2\x95\xA9\xE2\x95\xA6"  // C8h
      "\xE2\x95\xA0\xE2\x95\x90\xE2\x95\xAC\xE2\x95\xA7"  // CCh
      "\xE2\x95\xA8\xE2\x95\xA4\xE2\x95\xA5\xE2\x95\x99"  // D0h
      "\xE2\x95\x98\xE2\x95\x92\xE2\x95\x93\xE2\x95\xAB"  // D4h
      "\xE2\x95\xAA\xE2\x94\x98\xE2\x94\x8C\xE2\x96\x88"  // D8h
      "\xE2\x96\x84\xE2\x96\x8C\xE2\x96\x90\xE2\x96\x80"  // DCh
      "\xCE\xB1\xC3\x9F\xCE\x93\xCF\x80"                  // E0h
      "\xCE\xA3\xCF\x83\xC2\xB5\xCF\x84"                  // E4h
      "\xCE\xA6\xCE\x98\xCE\xA9\xCE\xB4"                  // E8h
      "\xE2\x88\x9E\xCF\x86\xCE\xB5\xE2\x88\xA9"          // ECh
      "\xE2\x89\xA1\xC2\xB1\xE2\x89\xA5\xE2\x89\xA4"      // F0h
      "\xE2\x8C\xA0\xE2\x8C\xA1\xC3\xB7\xE2\x89\x88"      // F4h
      "\xC2\xB0\xE2\x88\x99\xC2\xB7\xE2\x88\x9A"          // F8h
      "\xE2\x81\xBF\xC2\xB2\xE2\x96\xA0\xC2\xA0";         // FCh
  std::string expected;
  for (int byte = 0x80; byte <= 0xFF; ++byte)
    expected += static_cast<char>(byte);
  const Conversion result = ConvertUtf8ToCp437(utf8);
  ASSERT_FALSE(result.error) << result.error->message;
  EXPECT_EQ(result.bytes, expected + "\r\n");
  EXPECT_FALSE(EncodeCharacter(0x00A7)) << "the section sign has no byte of its own";
}

struct RefusalCase {
  const char* name;
  std::string utf8;
  std::size_t line;
  std::size_t column;
};

TEST(TextConverter, RefusesWithLineAndColumn) {
  const std::vector<RefusalCase> cases = {
      {"euro sign", "ab\nc\xE2\x82\xAC", 2, 2},
      {"column counts characters not bytes", "\xC3\xA3\xC3\xA3\xC5\xA1", 1, 3},
      {"tab", "x\ty", 1, 2},
      {"end of file byte", "x\n\x1A", 2, 1},
      {"NUL", std::string("ab\0", 3), 1, 3},
      {"truncated sequence", "ok\n\xC3", 2, 1},
      {"overlong slash", "\xC0\xAF", 1, 1},
      {"surrogate", "\xED\xA0\x80", 1, 1},
  };
  for (const RefusalCase& c : cases) {
    const Conversion result = ConvertUtf8ToCp437(c.utf8);
    ASSERT_TRUE(result.error) << c.name;
    EXPECT_EQ(result.error->line, c.line) << c.name;
    EXPECT_EQ(result.error->column, c.column) << c.name;
    EXPECT_TRUE(result.bytes.empty()) << c.name;
  }
}

struct CheckCase {
  const char* name;
  std::string cp437;
  std::vector<std::size_t> problemLines;  // the line of each problem, in order
};

TEST(TextConverter, CheckReportsWhatTheScreenWouldNotShowLineByLine) {
  std::string sixteen;
  for (int i = 0; i < 16; ++i)
    sixteen += "x\r\n";
  const std::vector<CheckCase> cases = {
      {"clean question", "Qual a frequ\x88ncia?\r\n\r\nA) 7 MHz\r\nB) 14 MHz\r\n", {}},
      {"76 characters fit", std::string(76, 'x') + "\r\n", {}},
      {"77 do not: the last lies under the frame's edge",
       "ok\r\n" + std::string(77, 'x') + "\r\n",
       {2}},
      {"two commas", "a, b, c\r\n", {1, 1}},
      {"leading quote with commas inside", "\"a, b\"\r\n", {1}},
      {"comma after the closing quote", "\"a\", b\r\n", {1, 1}},
      {"quote not closed on its line", "\"a\r\nb\"\r\n", {1, 1}},
      {"quote after leading blanks", "  \"a\"\r\n", {1, 1}},
      {"leading blanks", "  A) x\r\n", {1}},
      {"a quote inside a line is harmless", "o \"dipolo\" simples\r\n", {}},
      {"16 lines fit", sixteen, {}},
      {"17 do not", sixteen + "x\r\n", {0}},
      {"empty file", "", {0}},
  };
  for (const CheckCase& c : cases) {
    std::vector<std::size_t> lines;
    for (const CheckProblem& problem : CheckQuestionText(c.cp437))
      lines.push_back(problem.line);
    EXPECT_EQ(lines, c.problemLines) << c.name;
  }
}

}  // namespace
}  // namespace provarium::cp437
