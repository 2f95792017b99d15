// Bytes the terminal host sends: a whole question-like screen (header, ten rows of text, the two
// frames) as a first picture, and the change one typed character makes. Reported as counters.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "host/headless/headless_host.h"
#include "host/terminal/cell_classifier.h"
#include "host/terminal/terminal_output.h"
#include "platform/machine.h"
#include "presentation/display/glyphs.h"
#include "presentation/thick_frame.h"

namespace provarium {
namespace {

void DrawQuestionScreen(Machine& machine) {
  DisplaySurface& display = machine.display;
  display.SetGraphicsMode();
  display.SetTextColour(15);
  display.LocateCursor(2, 32);
  display.PrintText("PERGUNTA N\xA7 7", true);
  display.SetTextColour(14);
  display.LocateCursor(3, 1);
  for (int line = 1; line <= 10; ++line) {
    display.PrintText(
        "   " + std::to_string(line) + ") Qual a potencia maxima permitida na faixa dos 2 metros?",
        true);
  }
  float x1 = 1, y1 = 35, x2 = 639, y2 = 300, red = 12, three = 3;
  DrawThickFrame(machine, x1, y1, x2, y2, red, three);
  float ax1 = 29, ay1 = 340, ax2 = 550, ay2 = 390, magenta = 13;
  DrawThickFrame(machine, ax1, ay1, ax2, ay2, magenta, three);
  display.SetTextColour(10);
  display.LocateCursor(23, 20);
  display.PrintText("Qual a resposta correcta ? ", false);
  display.MarkCursor(false);
}

void WholeScreen(benchmark::State& state, ColourMode mode) {
  HeadlessHost host;
  auto machine = std::make_unique<Machine>(host);
  DrawQuestionScreen(*machine);
  CellClassifier classifier(kGlyphs, BlockSet::Full);
  auto cells = std::make_unique<CellGrid>();
  std::string out;
  for (auto _ : state) {
    TerminalWriter writer(mode);
    out.clear();
    classifier.ClassifyAll(machine->display.pixels(), *cells);
    writer.Draw(*cells, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}

void TypedCharacter(benchmark::State& state, ColourMode mode) {
  HeadlessHost host;
  auto machine = std::make_unique<Machine>(host);
  DrawQuestionScreen(*machine);
  CellClassifier classifier(kGlyphs, BlockSet::Full);
  auto before = std::make_unique<CellGrid>();
  auto after = std::make_unique<CellGrid>();
  classifier.ClassifyAll(machine->display.pixels(), *before);
  // The line input echoes the character over its cursor mark and marks the next cell.
  DisplaySurface& display = machine->display;
  display.MarkCursor(false);
  display.WriteByte('B');
  display.MarkCursor(false);
  classifier.ClassifyAll(display.pixels(), *after);
  std::string out;
  for (auto _ : state) {
    TerminalWriter writer(mode);
    std::string first;
    writer.Draw(*before, first);
    out.clear();
    writer.Draw(*after, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}

BENCHMARK_CAPTURE(WholeScreen, truecolour, ColourMode::TrueColour);
BENCHMARK_CAPTURE(WholeScreen, palette256, ColourMode::Palette256);
BENCHMARK_CAPTURE(WholeScreen, ansi16, ColourMode::Ansi16);
BENCHMARK_CAPTURE(TypedCharacter, truecolour, ColourMode::TrueColour);
BENCHMARK_CAPTURE(TypedCharacter, ansi16, ColourMode::Ansi16);

}  // namespace
}  // namespace provarium
