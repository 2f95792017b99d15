#include "trainer/cuttable_tune.h"

#include "runtime/machine.h"
#include "runtime/music.h"
#include "runtime/waiting.h"
#include "trainer/trainer_keys.h"

namespace provarium {

void PlayCuttableTune(Machine& machine, std::initializer_list<const char*> music) {
  DiscardTypedKeys(machine);
  // Queued in the background, so that the wait below can watch the keys while it sounds.
  const bool foreground = machine.music.foreground;
  machine.music.foreground = false;
  for (const char* part : music)
    PlayMusic(machine, part);
  machine.music.foreground = foreground;
  const Ticks end = machine.host.ToneQueueEnd();
  while (machine.host.Now() < end) {
    const WaitOutcome outcome = WaitForEvent(machine, end);
    if (KeyWentDown(outcome)) {
      machine.host.StopSound();
      break;
    }
  }
  machine.music.partEnds.clear();
  ActOnPendingBreak(machine);
  DiscardTypedKeys(machine);
}

}  // namespace provarium
