#include "flow/verdicts.h"

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/music.h"

namespace provarium {

void ShowCorrectVerdict(Machine& machine) {
  machine.display.LocateCursor(23, 40);
  machine.display.PrintText("A resposta estava correcta ! ", true);
  PlayMusic(machine, "L12 E E- E E- E <B >D C <A");
  PlayMusic(machine, "P6 C E A B P5 E A- B >C");
}

void ShowWrongVerdict(Machine& machine) {
  machine.display.LocateCursor(23, 40);
  machine.display.PrintText("A resposta estava ERRADA ! ", true);
  PlayMusic(machine, "g");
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
