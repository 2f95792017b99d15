// cp437_convert: turns a data author's UTF-8 text into the code page 437 file with CRLF line
// ends that the exam reads, and with --check says where the question screen would not show the
// file line by line inside its frame.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/text_converter/cp437_text.h"

namespace {

// Exit statuses: 1 when a run stops on an error, 2 when the conversion finished but --check had
// something to report.
constexpr int kRefused = 1;
constexpr int kCheckFound = 2;

void PrintUsage(std::ostream& out) {
  out << "usage: cp437_convert [--check] [--codepage 437|860] INPUT [OUTPUT]\n"
         "  Reads INPUT as UTF-8 (\"-\" for standard input) and writes OUTPUT in code page 437\n"
         "  with CR LF line ends; without OUTPUT it writes to standard output, or with --check\n"
         "  writes nothing. Accented letters that code page 437 lacks become plain letters\n"
         "  (a with tilde -> a); any other character it lacks is refused.\n"
         "  --codepage 860  writes code page 860, the Portuguese one, which keeps every\n"
         "           Portuguese letter (for a program run with --codepage 860).\n"
         "  --check  also reports what a question file must avoid: lines longer than "
      << provarium::cp437::kMaxLineLength
      << "\n"
         "           characters, commas, a leading double quote, leading blanks, more than\n"
         "           "
      << provarium::cp437::kMaxLines
      << " lines.\n"
         "exit status: 0 done; 1 refused or failed, nothing written; 2 --check found problems\n"
         "(OUTPUT is still written).\n";
}

// Fills text with the raw bytes of the input and returns false if it cannot be opened or read.
// Binary mode leaves the line ends as they are, for the converter to normalise.
bool ReadAll(const std::string& name, std::string& text) {
  if (name == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return !std::cin.bad();
  }
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  // Only the input stream is tested: copying an empty file sets the fail bit on content, yet an
  // empty file is a valid read.
  return !in.bad();
}

}  // namespace

// Parses the arguments, then reads, converts, optionally checks, and writes. Conversion finishes
// in memory before the output is opened, so refused text leaves an existing output file untouched.
int main(int argc, char** argv) {
  bool check = false;
  const provarium::CodePage* page = &provarium::CodePage::Cp437();
  std::string input;
  std::string output;
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--check") {
      check = true;
    } else if (argument == "--codepage") {
      // The option consumes the next argument. A missing value and a page that Find does not know
      // both end as nullptr and are refused below.
      page = i + 1 < argc ? provarium::CodePage::Find(std::atoi(argv[++i])) : nullptr;
      if (page == nullptr) {
        std::cerr << "cp437_convert: --codepage takes 437 or 860\n";
        return kRefused;
      }
    } else if (argument == "--help" || argument == "-h") {
      PrintUsage(std::cout);
      return 0;
    } else if (argument.size() > 1 && argument[0] == '-' && argument != "-") {
      std::cerr << "cp437_convert: unknown option " << argument << "\n";
      PrintUsage(std::cerr);
      return kRefused;
    } else if (positional == 0) {
      input = argument, ++positional;
    } else if (positional == 1) {
      output = argument, ++positional;
    } else {
      PrintUsage(std::cerr);
      return kRefused;
    }
  }
  if (positional == 0) {
    PrintUsage(std::cerr);
    return kRefused;
  }

  std::string text;
  if (!ReadAll(input, text)) {
    std::cerr << "cp437_convert: cannot read " << input << "\n";
    return kRefused;
  }
  const provarium::cp437::Conversion conversion = provarium::cp437::ConvertUtf8ToCp437(text, *page);
  if (conversion.error) {
    std::cerr << input << ":" << conversion.error->line << ":" << conversion.error->column << ": "
              << conversion.error->message << "; nothing written\n";
    return kRefused;
  }

  bool found = false;
  if (check) {
    // The check runs on the converted bytes, one per character shown, so its columns can differ
    // from those in the UTF-8 source: an ellipsis has become three dots.
    for (const auto& problem : provarium::cp437::CheckQuestionText(conversion.bytes)) {
      std::cerr << input;
      // Zero means that the problem has no single line or column, so that part of the prefix is
      // left out.
      if (problem.line > 0) std::cerr << ":" << problem.line;
      if (problem.column > 0) std::cerr << ":" << problem.column;
      std::cerr << ": " << problem.message << "\n";
      found = true;
    }
  }

  if (!output.empty()) {
    // Binary mode keeps the CR LF pairs as they are; a text mode that expands LF would add a
    // second CR.
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << conversion.bytes;
    // Closing flushes the buffer, so the test that follows also sees errors from the last write,
    // along with a failed open.
    out.close();
    if (!out) {
      std::cerr << "cp437_convert: cannot write " << output << "\n";
      return kRefused;
    }
  } else if (!check) {
    std::cout.write(conversion.bytes.data(), static_cast<std::streamsize>(conversion.bytes.size()));
    std::cout.flush();
    if (!std::cout) {
      std::cerr << "cp437_convert: cannot write to standard output\n";
      return kRefused;
    }
  }
  // Problems found by the check do not hold back the output; they change only the exit status.
  return found ? kCheckFound : 0;
}
