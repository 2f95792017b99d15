#include "runtime/item_reader.h"

#include "core/failure.h"

namespace provarium {
namespace {

constexpr int kEnd = SequentialFile::kEnd;

void Append(Text& item, int byte) {
  if (item.size() < kMaxItemLength) item.push_back(static_cast<char>(byte));
}

// After a CR, one LF right behind it belongs to the same line end.
void ConsumeLineFeedAfterReturn(SequentialFile& file) {
  int next = file.Next();
  if (next != '\n' && next != kEnd) file.PushBack(static_cast<std::uint8_t>(next));
}

// Everything up to the next double quote, unchanged, then the delimiter after it.
Text ReadQuoted(SequentialFile& file) {
  Text item;
  for (int byte = file.Next(); byte != '"'; byte = file.Next()) {
    if (byte == kEnd) return item;
    Append(item, byte);
  }
  int next = file.Next();
  while (next == ' ')
    next = file.Next();
  if (next == '\r') {
    ConsumeLineFeedAfterReturn(file);
  } else if (next != ',' && next != kEnd) {
    file.PushBack(static_cast<std::uint8_t>(next));  // starts the next item
  }
  return item;
}

// Up to a comma, a CR (with one LF after it) or the end; a lone LF, an LF CR pair and NUL
// bytes are dropped, as are leading blanks, tabs and LFs and trailing blanks.
Text ReadUnquoted(SequentialFile& file, int byte) {
  Text item;
  for (;; byte = file.Next()) {
    switch (byte) {
      case kEnd:
      case ',':
        break;
      case '\r':
        ConsumeLineFeedAfterReturn(file);
        break;
      case '\n': {
        int next = file.Next();
        if (next != '\r' && next != kEnd) file.PushBack(static_cast<std::uint8_t>(next));
        continue;
      }
      case '\0':
        continue;
      case ' ':
      case '\t':
        if (!item.empty()) Append(item, byte);
        continue;
      default:
        Append(item, byte);
        continue;
    }
    break;
  }
  std::size_t kept = item.find_last_not_of(' ');
  item.resize(kept == Text::npos ? 0 : kept + 1);
  return item;
}

// Line numbers of a file's bytes, counted once.
class LineCounter {
 public:
  explicit LineCounter(std::string_view bytes) : bytes_(bytes) {}
  // The line of the byte at `offset`; offsets asked for never go down.
  int LineAt(std::size_t offset) {
    for (; at_ < offset && at_ < bytes_.size(); ++at_) {
      const char byte = bytes_[at_];
      if (byte == '\n' || (byte == '\r' && (at_ + 1 >= bytes_.size() || bytes_[at_ + 1] != '\n')))
        ++line_;
    }
    return line_;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  int line_ = 1;
};

// Where an item read from `begin` has its text: past the blanks, tabs, NULs and LFs that the
// reader drops in front of it.
std::size_t TextStart(std::string_view bytes, std::size_t begin, std::size_t end) {
  while (begin < end && (bytes[begin] == ' ' || bytes[begin] == '\t' || bytes[begin] == '\0' ||
                         bytes[begin] == '\n'))
    ++begin;
  return begin;
}

}  // namespace

Text ReadItemFrom(SequentialFile& file) {
  int byte = file.Next();
  while (byte == ' ')
    byte = file.Next();
  if (byte == kEnd) throw Failure(ErrorCode::InputPastEndOfFile);
  if (byte == '"') return ReadQuoted(file);
  return ReadUnquoted(file, byte);
}

FileItems ReadFileItems(std::string_view bytes) {
  FileItems read;
  SequentialFile file(bytes);
  LineCounter lines(bytes);
  try {
    do {
      FileItem item;
      const auto start = static_cast<std::size_t>(file.offset());
      item.text = ReadItemFrom(file);
      item.end = static_cast<std::size_t>(file.offset());
      item.begin = TextStart(bytes, start, item.end);
      item.line = lines.LineAt(item.begin);
      item.endLine = lines.LineAt(item.end - 1);
      read.items.push_back(std::move(item));
    } while (!file.AtEnd());
  } catch (const Failure& failure) {
    read.failure = failure.code();
    read.failureLine = lines.LineAt(static_cast<std::size_t>(file.offset()));
  }
  return read;
}

}  // namespace provarium
