#include "bank/exam_writer.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "bank/text_wrap.h"
#include "codepage/code_page.h"

namespace provarium {

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (!out) throw std::runtime_error("não consigo escrever " + path + ": " + std::strerror(errno));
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
    WriteFile(folder + "/perg_" + std::to_string(n + 1) + ".kpz", file);
    key += std::string(1, drawn.keyLetter()) + "\r\n";
  }
  WriteFile(folder + "/per.dat", key);
}

}  // namespace provarium

namespace provarium {

void WriteExamFolder(const DrawnExam& exam, const std::string& folder,
                     const std::string& fontFolder) {
  WriteExamFiles(exam, folder);
  for (const char* font : kExamFonts) {
    std::error_code error;
    std::filesystem::copy_file(std::filesystem::path(fontFolder) / font,
                               std::filesystem::path(folder) / font,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
      throw std::runtime_error(
          "não consigo copiar " + std::string(font) + ": " +
          (error == std::errc::no_space_on_device ? "disco cheio" : error.message()));
    }
  }
}

}  // namespace provarium
