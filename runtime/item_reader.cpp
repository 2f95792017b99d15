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

}  // namespace

Text ReadItemFrom(SequentialFile& file) {
  int byte = file.Next();
  while (byte == ' ')
    byte = file.Next();
  if (byte == kEnd) throw Failure(ErrorCode::InputPastEndOfFile);
  if (byte == '"') return ReadQuoted(file);
  return ReadUnquoted(file, byte);
}

}  // namespace provarium
