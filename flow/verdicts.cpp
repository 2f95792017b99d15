#include "flow/verdicts.h"

#include "runtime/keyboard.h"
#include "runtime/machine.h"
#include "runtime/music.h"
#include "presentation/verdict_tunes.h"

namespace provarium {

void ShowCorrectVerdict(Machine& machine) {
  machine.display.LocateCursor(23, 40);
  machine.display.PrintText("A resposta estava correcta ! ", true);
  for (const char* part : kRightAnswerTune)
    PlayMusic(machine, part);
}

void ShowWrongVerdict(Machine& machine) {
  machine.display.LocateCursor(23, 40);
  machine.display.PrintText("A resposta estava ERRADA ! ", true);
  PlayMusic(machine, kWrongAnswerTune);
}

void WaitForAnyKey(Machine& machine) {
  machine.display.SetTextColour(12);
  machine.display.LocateCursor(24, 20);
  machine.display.PrintText("Prima qualquer tecla para continuar.....", true);
  Text pressedKey;
  do {
    pressedKey = PollKey(machine);
    // Sleep until the next key arrives instead of polling an empty queue in a tight loop.
    if (pressedKey.empty()) AwaitKey(machine);
  } while (pressedKey.empty());
}

}  // namespace provarium
