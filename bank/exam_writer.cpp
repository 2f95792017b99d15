#include "bank/exam_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bank/text_wrap.h"
#include "codepage/code_page.h"
#include "contract/exam_folder.h"
#include "core/messages.h"

namespace provarium {

namespace {

// Writes `bytes` as the whole file `path`, or throws with the system's reason: each write and
// the close are asked for their errno, so that a full disk says so (a stream's buffer, or
// a library's copy, would give back only "Input/output error").
void WriteFile(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  int error = fd < 0 ? errno : 0;
  while (error == 0 && !bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) error = errno;
    if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (fd >= 0 && close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    throw std::runtime_error(
        Format(Tr("cannot write %s: %s"), path.c_str(), SystemError(error).c_str()));
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  if (!in) {
    const int error = errno;
    throw std::runtime_error(
        Format(Tr("cannot read %s: %s"), path.c_str(), SystemError(error).c_str()));
  }
  return bytes.str();
}

}  // namespace

std::string ItemLine(std::string_view row) {
  const bool quoted = row.find(',') != std::string_view::npos ||
                      (!row.empty() && (row.front() == ' ' || row.front() == '\t'));
  std::string line = quoted ? "\"" + std::string(row) + "\"" : std::string(row);
  return line + "\r\n";
}

void WriteExamFiles(const DrawnExam& exam, const std::string& folder) {
  const CodePage& page = CodePage::Cp860();
  std::string key;
  for (std::size_t n = 0; n < exam.questions.size(); ++n) {
    const DrawnQuestion& drawn = exam.questions[n];
    std::string file;
    for (const std::string& row : QuestionRows(drawn.question->question, drawn.shownOptions())) {
      file += ItemLine(page.FromUtf8(row));
    }
    WriteFile(folder + "/" + QuestionFileName(static_cast<int>(n + 1)), file);
    key += std::string(1, drawn.keyLetter()) + "\r\n";
  }
  WriteFile(folder + "/" + std::string(kAnswerKeyFile), key);
}

void WriteExamFolder(const DrawnExam& exam, const std::string& folder,
                     const std::string& fontFolder) {
  WriteExamFiles(exam, folder);
  for (const std::string_view font : kExamFonts) {
    const std::string name(font);
    WriteFile(folder + "/" + name, ReadFile(fontFolder + "/" + name));
  }
}

}  // namespace provarium
