// Bytes the terminal host sends: the whole screen of question 1 (header, listing, the two frames,
// the prompt) as a first picture, and the change one typed character makes; the title screen
// and the typed character again with the pictures as images (sixel by our encoder and by
// libchafa, kitty by libchafa, at xterm's 6x13 cells). Reported as counters.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "flow/exam_driver.h"

#include "codepage/glyphs.h"
#include "host/headless/headless_host.h"
#include "host/terminal/cell_classifier.h"
#include "host/terminal/terminal_graphics.h"
#include "host/terminal/terminal_output.h"
#include "runtime/machine.h"
#include "runtime/program_end.h"

namespace provarium {
namespace {

// The exam's own screens at question 1 of the bundled data: the answer prompt as the program
// first waits at it, and the same prompt once "b" has been typed.
struct QuestionScreens {
  Framebuffer title{};
  Framebuffer prompt{};
  Framebuffer typed{};
};

const QuestionScreens& RealQuestionScreens() {
  static const QuestionScreens screens = [] {
    QuestionScreens taken;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(PROVARIUM_DATA_DIR);
    HeadlessHost host;
    Machine machine(host);
    host.TypeWhenIdle("b");
    host.beforeWait = [&] {
      // Wait 1 is the title pause, 2 the empty answer prompt, 3 the prompt with "b".
      if (host.waitCount() == 1) taken.title = machine.display.pixels();
      if (host.waitCount() == 2) taken.prompt = machine.display.pixels();
      if (host.waitCount() == 3) taken.typed = machine.display.pixels();
    };
    try {
      RunProgram(machine, [](Machine& m) { ExamDriver(m); });
    } catch (const HeadlessStall&) {
      // No key is left after the "b": the run stops there, as intended.
    }
    std::filesystem::current_path(previous);
    return taken;
  }();
  return screens;
}

void WholeScreen(benchmark::State& state, ColourMode mode) {
  const QuestionScreens& screens = RealQuestionScreens();
  CellClassifier classifier(CodePage::Cp437(), BlockSet::Full);
  auto cells = std::make_unique<CellGrid>();
  std::string out;
  for (auto _ : state) {
    TerminalWriter writer(mode);
    out.clear();
    classifier.ClassifyAll(screens.prompt, *cells);
    writer.Draw(*cells, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}

void TypedCharacter(benchmark::State& state, ColourMode mode) {
  const QuestionScreens& screens = RealQuestionScreens();
  CellClassifier classifier(CodePage::Cp437(), BlockSet::Full);
  auto before = std::make_unique<CellGrid>();
  auto after = std::make_unique<CellGrid>();
  classifier.ClassifyAll(screens.prompt, *before);
  classifier.ClassifyAll(screens.typed, *after);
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

// What the terminal host sends for `pixels` after what it sent before, images and text.
class ImageTerminal {
 public:
  ImageTerminal(GraphicsProtocol protocol, bool chafa)
      : graphics_(protocol, 6, 13, chafa ? MakeChafaEncoder(protocol) : MakePaletteSixelEncoder()) {
  }

  std::string Show(const Framebuffer& pixels) {
    std::string out;
    classifier_.ClassifyAll(pixels, *cells_, *kinds_);
    if (writer_.Begin(out)) graphics_.Invalidate(out);
    for (std::size_t at = 0; at < cells_->size(); ++at) {
      if ((*kinds_)[at] != CellKind::Picture) continue;
      if (graphics_.Shows(static_cast<int>(at))) {
        (*cells_)[at].character = kImageCell;
      } else {
        (*kinds_)[at] = CellKind::Characters;
      }
    }
    std::vector<int> overdrawn;
    graphics_.Draw(pixels, *kinds_, out, overdrawn);
    writer_.ForgetCursor();
    if (graphics_.protocol() == GraphicsProtocol::Sixel) {
      for (int at : overdrawn)
        writer_.ShownAs(at, TerminalCell{U' ', 0, 0});
    }
    writer_.Draw(*cells_, out);
    return out;
  }

 private:
  CellClassifier classifier_{CodePage::Cp437(), BlockSet::Full};
  TerminalWriter writer_{ColourMode::TrueColour};
  TerminalGraphics graphics_;
  std::unique_ptr<CellGrid> cells_ = std::make_unique<CellGrid>();
  std::unique_ptr<CellKinds> kinds_ = std::make_unique<CellKinds>();
};

void TitleScreen(benchmark::State& state, GraphicsProtocol protocol, bool chafa) {
  const QuestionScreens& screens = RealQuestionScreens();
  std::string out;
  for (auto _ : state) {
    if (protocol == GraphicsProtocol::None) {
      CellClassifier classifier(CodePage::Cp437(), BlockSet::Full);
      CellGrid cells;
      classifier.ClassifyAll(screens.title, cells);
      TerminalWriter writer(ColourMode::TrueColour);
      out.clear();
      writer.Draw(cells, out);
    } else {
      ImageTerminal terminal(protocol, chafa);
      out = terminal.Show(screens.title);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}

void TypedCharacterWithImages(benchmark::State& state, GraphicsProtocol protocol, bool chafa) {
  const QuestionScreens& screens = RealQuestionScreens();
  std::string out;
  for (auto _ : state) {
    ImageTerminal terminal(protocol, chafa);
    terminal.Show(screens.prompt);
    out = terminal.Show(screens.typed);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}

BENCHMARK_CAPTURE(TitleScreen, characters, GraphicsProtocol::None, false);
BENCHMARK_CAPTURE(TitleScreen, sixel_own, GraphicsProtocol::Sixel, false);
BENCHMARK_CAPTURE(TitleScreen, sixel_chafa, GraphicsProtocol::Sixel, true);
BENCHMARK_CAPTURE(TitleScreen, kitty_chafa, GraphicsProtocol::Kitty, true);
BENCHMARK_CAPTURE(TypedCharacterWithImages, sixel_own, GraphicsProtocol::Sixel, false);
BENCHMARK_CAPTURE(TypedCharacterWithImages, kitty_chafa, GraphicsProtocol::Kitty, true);

BENCHMARK_CAPTURE(WholeScreen, truecolour, ColourMode::TrueColour);
BENCHMARK_CAPTURE(WholeScreen, palette256, ColourMode::Palette256);
BENCHMARK_CAPTURE(WholeScreen, ansi16, ColourMode::Ansi16);
BENCHMARK_CAPTURE(TypedCharacter, truecolour, ColourMode::TrueColour);
BENCHMARK_CAPTURE(TypedCharacter, ansi16, ColourMode::Ansi16);

}  // namespace
}  // namespace provarium
