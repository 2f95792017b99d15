#include <gtest/gtest.h>

#include <string>

#include "flow/exam_driver.h"
#include "host/headless/headless_host.h"
#include "host/terminal/cell_classifier.h"
#include "runtime/machine.h"
#include "runtime/program_end.h"
#include "support/scratch_directory.h"
#include "terminal_test_support.h"

namespace provarium {
namespace {

// The characters of one row of the grid from `column` (from 0), `length` of them.
std::u32string RowText(const CellGrid& cells, int row, int column, int length) {
  std::u32string text;
  for (int c = column; c < column + length; ++c)
    text += cells[row * kTextColumns + c].character;
  return text;
}

// The question screen of a real exam on the headless host, as the terminal shows it: a file
// whose first item stands on row 3, under the question frame's top edge, and an answer that
// is no item, whose "Redo from start" the answer frame's bottom edge crosses.
class QuestionScreenCells : public ::testing::Test {
 protected:
  void SetUp() override {
    directory.Write("per.dat", "AAAAAAAAAAAAAAAAAAAA\r\n");
    for (int n = 1; n <= 20; ++n) {
      directory.Write("perg_" + std::to_string(n) + ".kpz",
                      std::string(kFirstItem) + "\r\nA) 3.5 MHz\r\n");
    }
    host.TypeWhenIdle("a,b\r");
    host.beforeWait = [this] {
      classifier.ClassifyAll(machine.display.pixels(), cells, kinds);
      if (RowText(cells, 24, 0, 15) == U"Redo from start") {
        redo = cells;
        redoSeen = true;
      } else if (!redoSeen) {
        question = cells;
      }
    };
    try {
      RunProgram(machine, [](Machine& m) { ExamDriver(m); });
    } catch (const HeadlessStall&) {
      // The script ends at the second prompt.
    }
    ASSERT_TRUE(redoSeen);
  }

  static constexpr const char* kFirstItem = "Pergunta de abertura qual e a frequencia dos 30 MHz?";
  testing::ScratchDirectory directory;
  HeadlessHost host;
  Machine machine{host};
  CellClassifier classifier{CodePage::Cp437(), BlockSet::Full};
  CellGrid cells{}, question{}, redo{};
  CellKinds kinds{};
  bool redoSeen = false;
};

TEST_F(QuestionScreenCells, TheFirstItemUnderTheFrameIsTextWithTheFrameAsItsOverline) {
  const std::string item = "Pergunta";
  for (std::size_t i = 0; i < item.size(); ++i) {
    EXPECT_EQ(question[2 * kTextColumns + 3 + static_cast<int>(i)],
              (TerminalCell{static_cast<char32_t>(item[i]), 14, 0, kOverline, 12}))
        << i;
  }
  // Every letter of the item reads as written; the blanks between words show the frame.
  const std::string first = kFirstItem;
  for (std::size_t i = 0; i < first.size(); ++i) {
    const TerminalCell& cell = question[2 * kTextColumns + 3 + static_cast<int>(i)];
    if (first[i] != ' ') {
      EXPECT_EQ(cell.character, static_cast<char32_t>(first[i])) << i;
    }
  }
  EXPECT_EQ(RowText(question, 3, 3, 10), U"A) 3.5 MHz");
  EXPECT_EQ(RowText(question, 22, 19, 26), U"Qual a resposta correcta ?");
}

TEST_F(QuestionScreenCells, RedoFromStartOnTheAnswerFramesEdgeIsText) {
  EXPECT_EQ(RowText(redo, 24, 0, 15), U"Redo from start");
  for (int column : {0, 5, 10}) {
    EXPECT_EQ(redo[24 * kTextColumns + column].foreground, 10) << column;
    EXPECT_EQ(redo[24 * kTextColumns + column].lines, kNoLine) << column;
  }
  EXPECT_EQ(RowText(redo, 25, 0, 26), U"Qual a resposta correcta ?");
}

}  // namespace
}  // namespace provarium
