#include "flow/question_screen.h"

#include "runtime/files.h"
#include "runtime/keyboard.h"
#include "runtime/machine.h"
#include "presentation/thick_frame.h"

namespace provarium {

namespace {

constexpr int kQuestionFile = 1;
// The listing stops for a key after this many items, so a long question can be read page by
// page before it scrolls away.
constexpr float kItemsPerPage = 24;

}  // namespace

void AskQuestion(Machine& machine, const Text& questionLabel, Text& userAnswer) {
  DisplaySurface& display = machine.display;
  display.ClearScreen();
  display.SetTextColour(15);
  display.LocateCursor(2, 32);
  display.PrintText("PERGUNTA N\xA7 ", false);
  display.PrintText(questionLabel, true);
  display.LocateCursor(3, 1);
  display.SetTextColour(14);

  const Text questionFileName = "perg_" + questionLabel + ".kpz";
  float linesShown = 0;
  OpenForReading(machine, questionFileName, kQuestionFile);
  do {
    const Text questionLine = ReadItem(machine, kQuestionFile);
    linesShown = linesShown + 1;
    display.PrintFormatted("&", {"   ", questionLine}, true);
    if (linesShown == kItemsPerPage) {
      PauseSeconds(machine, 0);
      linesShown = 0;
    }
  } while (!AtEndOfFile(machine, kQuestionFile));
  CloseAllFiles(machine);

  DrawThickFrame(machine, 1, 35, 639, 300, 12, 3);
  DrawThickFrame(machine, 29, 340, 550, 390, 13, 3);

  display.LocateCursor(23, 20);
  display.SetTextColour(10);
  userAnswer = InputLine(machine, "Qual a resposta correcta ");
  // Only a lone small letter is folded: the key's capitals then match either case typed.
  if (userAnswer == "a") userAnswer = "A";
  if (userAnswer == "b") userAnswer = "B";
  if (userAnswer == "c") userAnswer = "C";
  if (userAnswer == "d") userAnswer = "D";

  display.LocateCursor(23, 20);
  display.PrintText(Text(24, ' '), true);
}

}  // namespace provarium
