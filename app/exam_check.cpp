#include "app/exam_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "core/failure.h"
#include "core/messages.h"
#include "runtime/file_open.h"

namespace provarium {

namespace {

namespace fs = std::filesystem;

constexpr int kQuestionCount = 20;
constexpr std::size_t kRowWidth = 77;  // 80 columns less the three blanks before each row
constexpr int kFrameRows = 16;         // rows 3 to 18, inside the question frame
constexpr int kRowsPerPause = 24;      // the listing waits for a key after each 24 rows
constexpr char kEndOfFile = 0x1A;

// No file of an exam comes near this size; a larger one is not read at all, so that a huge or
// endless file (a link to /dev/zero) costs neither memory nor time.
constexpr std::size_t kMostBytes = 1 << 20;

// A file as the check reads it: its bytes, or why it cannot be read.
struct ReadFile {
  std::optional<std::string> bytes;
  bool missing = false;
  std::string problem;  // for a file that is there but cannot be read
};

// Opened by the exam's own rules (OpenReadOnly: only a regular file, never waiting on a FIFO
// or a device), so that the check refuses what the exam refuses.
ReadFile ReadWhole(const fs::path& path) {
  ReadFile read;
  FileDescriptor fd;
  try {
    fd = OpenReadOnly(path.string());
  } catch (const Failure& failure) {
    read.missing =
        failure.code() == ErrorCode::FileNotFound || failure.code() == ErrorCode::PathNotFound;
    // The kind of thing that stands there, in words a teacher knows.
    struct stat info {};
    const bool there = ::stat(path.c_str(), &info) == 0;
    read.problem = !there || S_ISREG(info.st_mode) ? failure.reason()
                   : S_ISDIR(info.st_mode)         ? Tr("it is a directory")
                   : S_ISFIFO(info.st_mode)        ? Tr("it is a FIFO, not a file")
                                                   : Tr("it is not a regular file");
    return read;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      read.problem = SystemError(errno);
      return read;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > kMostBytes) {
      read.problem = Format(Tr("over %zu bytes: no exam file is this large"), kMostBytes);
      return read;
    }
  }
  read.bytes = std::move(bytes);
  return read;
}

// Text of a file as a finding may show it: printable characters as they are, every other byte
// (control bytes that a terminal would act on among them) as \xNN, and a long text cut with
// its length, so that nothing a file holds ever reaches the terminal raw.
std::string Quoted(const std::string& text) {
  constexpr std::size_t kShown = 40;
  std::string quoted;
  std::size_t shown = 0, at = 0;
  while (at < text.size() && shown < kShown) {
    const auto byte = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (byte >= 0xC2 && byte <= 0xF4) {
      length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
      bool valid = at + length <= text.size();
      for (std::size_t k = 1; valid && k < length; ++k)
        valid = (static_cast<unsigned char>(text[at + k]) & 0xC0) == 0x80;
      // U+0080..U+009F are the C1 controls: escaped too.
      if (valid && !(byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0)) {
        quoted.append(text, at, length);
        at += length;
        ++shown;
        continue;
      }
      length = 1;
    }
    if (byte >= 0x20 && byte < 0x7F) {
      quoted += static_cast<char>(byte);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      quoted += escaped;
    }
    at += length;
    ++shown;
  }
  if (at < text.size()) quoted += Format(Tr("... (%zu bytes)"), text.size());
  return quoted;
}

// An item as the item reader takes it from the file, with the line it starts on.
struct Item {
  std::string text;
  int line = 1;
  bool quoted = false;
  bool closed = true;  // a quoted item's closing quote was found
  int commaLine = 0;   // the line of the comma that ended the item, when one did
};

// The reader's rules: leading blanks skipped; a quoted item runs to its closing quote; any
// other up to a comma or a CR (with its LF); lone LFs and NULs dropped; trailing blanks taken
// off; 1Ah ends the file.
std::vector<Item> ReadItems(const std::string& bytes) {
  std::vector<Item> items;
  const std::size_t end = std::min(bytes.find(kEndOfFile), bytes.size());
  std::size_t at = 0;
  int line = 1;
  auto newLine = [&](std::size_t i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= end || bytes[i + 1] != '\n'))) ++line;
  };
  while (at < end) {
    while (at < end && (bytes[at] == ' ' || bytes[at] == '\t'))
      ++at;
    Item item;
    item.line = line;
    if (at < end && bytes[at] == '"') {
      item.quoted = true;
      const std::size_t close = bytes.find('"', at + 1);
      item.closed = close != std::string::npos && close < end;
      const std::size_t stop = item.closed ? close : end;
      for (std::size_t i = at + 1; i < stop; ++i) {
        newLine(i);
        item.text += bytes[i];
      }
      at = stop + 1;
      while (at < end && bytes[at] != ',' && bytes[at] != '\r' && bytes[at] != '\n')
        ++at;
    }
    while (at < end) {
      const char byte = bytes[at];
      if (byte == ',') {
        if (!item.quoted) item.commaLine = line;
        ++at;
        break;
      }
      if (byte == '\r') {
        ++at;
        if (at < end && bytes[at] == '\n') ++at;
        ++line;
        break;
      }
      if (byte == '\n') {
        ++line;
        ++at;
        continue;
      }
      if (byte != '\0' && !item.quoted) item.text += byte;
      ++at;
    }
    while (!item.quoted && !item.text.empty() && item.text.back() == ' ')
      item.text.pop_back();
    items.push_back(item);
  }
  return items;
}

// How a question file's byte acts when the listing prints it, or nothing for a plain one.
const char* ControlEffect(unsigned char byte) {
  switch (byte) {
    case 0x07:
      return Tr("beeps");
    case 0x0B:
      return Tr("moves the cursor home");
    case 0x0C:
      return Tr("clears the screen");
    case 0x1C:
    case 0x1D:
    case 0x1E:
    case 0x1F:
      return Tr("moves the cursor");
    default:
      return nullptr;
  }
}

// The length of a UTF-8 sequence of two to four bytes starting at `at`, or 0.
std::size_t Utf8Length(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = at + 1; i < at + length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

class Checker {
 public:
  explicit Checker(fs::path folder) : folder_(std::move(folder)) {}

  std::vector<ExamFinding> Run() {
    CheckAnswerKey();
    for (int number = 1; number <= kQuestionCount; ++number)
      CheckQuestion(number);
    for (const char* font : {"modern.qbf", "lucidabl.qbf", "lucidaha.qbf"})
      CheckFont(font);
    return std::move(findings_);
  }

 private:
  void Add(const std::string& file, int line, std::string message) {
    findings_.push_back({file, line, std::move(message)});
  }

  // False, with its finding, when the file is missing or cannot be read.
  bool Readable(const std::string& file, const ReadFile& read, const char* missing) {
    if (read.bytes) return true;
    Add(file, 0,
        read.missing
            ? std::string(missing)
            : Format(Tr("cannot be read (%s): the exam stops at it"), read.problem.c_str()));
    return false;
  }

  void CheckAnswerKey() {
    const std::string file = "per.dat";
    const ReadFile read = ReadWhole(folder_ / file);
    if (!Readable(file, read, Tr("missing: the exam stops with \"File not found\""))) return;
    const std::optional<std::string>& bytes = read.bytes;
    const std::vector<Item> items = ReadItems(*bytes);
    for (std::size_t k = 0; k < items.size() && k < kQuestionCount; ++k) {
      const Item& item = items[k];
      const std::string& answer = item.text;
      if (answer.size() == 1 && answer[0] >= 'A' && answer[0] <= 'D') continue;
      if (answer.size() == 1 && answer[0] >= 'a' && answer[0] <= 'd') {
        Add(file, item.line,
            Format(Tr("answer %zu is '%s', which never matches: typed letters become capitals"),
                   k + 1, Quoted(answer).c_str()));
      } else {
        Add(file, item.line,
            Format(Tr("answer %zu is '%s', not one of A, B, C, D: no typed answer matches it"),
                   k + 1, Quoted(answer).c_str()));
      }
    }
    if (items.size() < kQuestionCount) {
      Add(file, 0,
          Format(Tr("only %zu answers: the exam reads 20 and stops with \"Input past end\""),
                 items.size()));
    }
  }

  void CheckQuestion(int number) {
    const std::string file = "perg_" + std::to_string(number) + ".kpz";
    const ReadFile read = ReadWhole(folder_ / file);
    if (!Readable(file, read,
                  Tr("missing: the exam stops with \"File not found\" at this question"))) {
      return;
    }
    const std::optional<std::string>& bytes = read.bytes;
    const std::vector<Item> items = ReadItems(*bytes);
    int rows = 0;
    for (const Item& item : items) {
      const std::string& text = item.text;
      rows += text.empty() ? 1 : static_cast<int>((text.size() + 3 + 79) / 80);
      if (text.size() > kRowWidth) {
        Add(file, item.line,
            Format(Tr("a row of %zu columns: over 77 it runs on into the next row"), text.size()));
      }
      if (item.commaLine != 0) {
        Add(file, item.commaLine, Tr("a comma ends the row here: the rest shows as a new row"));
      }
      if (!item.closed) {
        Add(file, item.line, Tr("a quote that is never closed: the rest of the file is one row"));
      }
      for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (const char* effect = ControlEffect(byte)) {
          Add(file, item.line, Format(Tr("byte %02Xh %s"), byte, effect));
        } else if (const std::size_t length = Utf8Length(text, i)) {
          Add(file, item.line,
              Format(Tr("UTF-8 bytes '%s': the file must be code page 437 (convert it with "
                        "cp437_convert)"),
                     Quoted(text.substr(i, length)).c_str()));
          i += length - 1;
        }
      }
    }
    if (rows > kRowsPerPause) {
      Add(file, 0, Format(Tr("%d rows: the listing waits for a key after 24"), rows));
    } else if (rows > kFrameRows) {
      Add(file, 0, Format(Tr("%d rows: the question frame holds 16"), rows));
    }
  }

  void CheckFont(const std::string& file) {
    const ReadFile read = ReadWhole(folder_ / file);
    if (!Readable(file, read,
                  Tr("missing: the title creates it empty and draws nothing with it"))) {
      return;
    }
    const std::optional<std::string>& bytes = read.bytes;
    const std::string& data = *bytes;
    const std::int32_t words = static_cast<std::int32_t>(data.size() / 2);
    const auto word = [&](std::int32_t number) -> std::int32_t {
      if (number < 1 || number > words) return 0;
      const auto at = static_cast<std::size_t>(number - 1) * 2;
      return static_cast<std::int16_t>(static_cast<unsigned char>(data[at]) |
                                       static_cast<unsigned char>(data[at + 1]) << 8);
    };
    const std::int32_t bands = word(1);
    if (bands < 1) {
      Add(file, 0, Format(Tr("the header's band count is %d: its glyphs draw nothing"), bands));
    }
    constexpr int kDirectoryBias = 29;
    if (words < 255 - kDirectoryBias + 1) {
      Add(file, 0,
          Format(Tr("%d words: the glyph directory needs %d"), words, 255 - kDirectoryBias + 1));
    }
    int outside = 0, first = 0;
    std::int32_t firstStart = 0, firstEnd = 0;
    for (int code = 33; code <= 255; ++code) {
      const std::int32_t start = word(code - kDirectoryBias);
      const std::int32_t end = word(code - kDirectoryBias + 1);
      if (start > end - 1) continue;  // no columns
      if (start >= 1 && end - 1 <= words) continue;
      if (outside++ == 0) first = code, firstStart = start, firstEnd = end - 1;
    }
    if (outside > 0) {
      Add(file, 0,
          Format(Tr("%d glyphs point outside the file's %d words, the first (code %d) at words "
                    "%d to %d"),
                 outside, words, first, firstStart, firstEnd));
    }
  }

  fs::path folder_;
  std::vector<ExamFinding> findings_;
};

}  // namespace

std::vector<ExamFinding> CheckExamFolder(const std::string& folder) {
  return Checker(folder).Run();
}

}  // namespace provarium
