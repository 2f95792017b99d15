#include "flow/review_screen.h"

#include "flow/screen_layout.h"
#include "runtime/key_wait.h"
#include "runtime/machine.h"

namespace provarium {

namespace {

constexpr char kEsc = 27;

void PrintRows(DisplaySurface& display, int row, const std::vector<Text>& rows) {
  for (const Text& text : rows) {
    display.LocateCursor(row++, 1);
    display.PrintFormatted("&", {Text(kRowLead, ' '), text}, false);
  }
}

// Drawn like the question screen: the same header, listing and question frame; below it a
// second frame holds the two answers and the explanation.
void ShowOne(Machine& machine, int number, const ReviewQuestion& question, const Text& given) {
  DisplaySurface& display = machine.display;
  display.ClearScreen();
  display.SetTextColour(15);
  display.LocateCursor(kHeaderRow, kReviewHeaderColumn);
  // "REVISÃO - PERGUNTA Nº" in code page 860: Ã is 8Eh, º A7h.
  display.PrintText("REVIS\x8EO - PERGUNTA N\xA7 " + std::to_string(number), true);
  display.SetTextColour(14);
  PrintRows(display, kListingFirstRow, question.rows);

  display.SetTextColour(15);
  display.LocateCursor(kReviewGivenRow, kReviewGivenColumn);
  display.PrintText("A sua resposta: [ " + given + " ]", false);
  display.SetTextColour(10);
  std::vector<Text> right = question.rightOption;
  if (!right.empty()) right.front() = "Resposta certa: " + right.front();
  PrintRows(display, kReviewRightRow, right);
  display.SetTextColour(11);
  PrintRows(display, kReviewRightRow + static_cast<int>(right.size()) + 1, question.explanation);

  // The frames go over the text, as on the question screen, so the blanks before each row do
  // not cut them.
  DrawFrame(machine, kQuestionFrame);
  DrawFrame(machine, kReviewFrame);
  display.SetTextColour(12);
  display.LocateCursor(kReviewPromptRow, kReviewPromptColumn);
  display.PrintText("Prima qualquer tecla para continuar, Esc para terminar", false);
}

}  // namespace

void ShowReview(Machine& machine, const std::vector<ReviewQuestion>& questions,
                const GivenAnswers& givenAnswers) {
  for (std::size_t k = 0; k < questions.size() && k + 1 < givenAnswers.size(); ++k) {
    const Text& given = givenAnswers[k + 1];
    if (given == questions[k].rightAnswer) continue;
    ShowOne(machine, static_cast<int>(k + 1), questions[k], given);
    if (WaitForKey(machine) == Text(1, kEsc)) return;
  }
}

}  // namespace provarium
