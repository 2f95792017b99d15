// ReadItem over a 10 MB answer-key-like file of short lines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/headless/headless_host.h"
#include "runtime/files.h"
#include "runtime/machine.h"

namespace provarium {
namespace {

// A temporary directory holding the generated file, the current directory while it lives.
class GeneratedFile {
 public:
  static constexpr std::size_t kSize = 10 * 1000 * 1000;

  GeneratedFile() : previous_(std::filesystem::current_path()) {
    std::string pattern = std::filesystem::temp_directory_path() / "provarium-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    directory_ = pattern;
    std::filesystem::current_path(directory_);
    // Short lines as answer keys and question files hold them: single letters, short
    // unquoted texts, a quoted text with a comma, a line of blanks.
    const std::string lines[] = {"A\r\n",   "  Frequ\x88ncia de 14,2 MHz\r\n",
                                 "c\r\n",   "\"Sim, a antena\", 12 \r\n",
                                 "   \r\n", "Qual a pot\x88ncia?\r\n"};
    std::string bytes;
    for (std::size_t k = 0; bytes.size() < kSize; ++k)
      bytes += lines[k % std::size(lines)];
    std::ofstream("lines.txt", std::ios::binary).write(bytes.data(), bytes.size());
    size_ = bytes.size();
  }
  ~GeneratedFile() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(directory_);
  }
  std::size_t size() const { return size_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path directory_;
  std::size_t size_ = 0;
};

void ReadItemShortLines(benchmark::State& state) {
  GeneratedFile file;
  HeadlessHost host;
  Machine machine(host);
  std::size_t items = 0;
  for (auto _ : state) {
    OpenForReading(machine, "lines.txt", 1);
    while (!AtEndOfFile(machine, 1)) {
      Text item = ReadItem(machine, 1);
      benchmark::DoNotOptimize(item.data());
      ++items;
    }
    CloseAllFiles(machine);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
  state.counters["items"] =
      benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsRate);
}
BENCHMARK(ReadItemShortLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace provarium
