#include "flow/exam_driver.h"

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/program_end.h"

namespace provarium {

// A demonstration screen until the exam itself lands.
void ExamDriver(Machine& machine) {
  DisplaySurface& display = machine.display;
  display.ClearScreen();
  display.SetGraphicsMode();
  for (int ring = 1; ring <= 8; ++ring) {
    display.DrawBox(1.0f + ring, 1.0f + ring, 640.0f - ring, 480.0f - ring, 12, 0xFFFF);
  }
  display.LocateCursor(10, 30);
  display.PrintText("Provarium - demonstra\x87ao", true);
  display.LocateCursor(12, 25);
  display.SetTextColour(14);
  display.PrintText("Prima qualquer tecla para sair", true);
  while (PollKey(machine).empty()) AwaitKey(machine);
  EndProgram(machine);
}

}  // namespace provarium
