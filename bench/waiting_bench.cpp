#include <benchmark/benchmark.h>

#include <string>

#include "host/headless/headless_host.h"
#include "runtime/keyboard.h"
#include "runtime/line_input.h"
#include "runtime/machine.h"
#include "runtime/music.h"
#include "runtime/music_parser.h"

namespace provarium {
namespace {

// Reading the longest tune of the exam into its parts.
void BM_ParseVerdictTune(benchmark::State& state) {
  for (auto _ : state) {
    MusicState music;
    benchmark::DoNotOptimize(ParseMusic("L12 E E- E E- E <B >D C <A", music));
  }
}
BENCHMARK(BM_ParseVerdictTune);

// A full 255-character line typed key by key and taken with Enter: the cost of the line
// editor's echo, cursor mark and waits per key.
void BM_InputLineFullLine(benchmark::State& state) {
  const std::string line(255, 'x');
  for (auto _ : state) {
    state.PauseTiming();
    HeadlessHost host;
    Machine machine(host);
    machine.display.SetGraphicsMode();
    host.TypeWhenIdle(line + "\r");
    state.ResumeTiming();
    benchmark::DoNotOptimize(InputLine(machine, "Q"));
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_InputLineFullLine)->Unit(benchmark::kMicrosecond);

// A whole tune in the foreground: the wait is one blocking call on the tone queue.
void BM_PlayTuneForeground(benchmark::State& state) {
  HeadlessHost host;
  Machine machine(host);
  for (auto _ : state)
    PlayMusic(machine, "P6 C E A B P5 E A- B >C");
  state.counters["waits_per_tune"] = benchmark::Counter(static_cast<double>(host.waitCount()) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlayTuneForeground);

}  // namespace
}  // namespace provarium
