#include "runtime/music.h"

#include "runtime/machine.h"
#include "runtime/music_parser.h"
#include "runtime/waiting.h"

namespace provarium {

namespace {

void ForgetEndedParts(Machine& machine) {
  std::deque<Ticks>& ends = machine.music.partEnds;
  const Ticks now = machine.host.Now();
  while (!ends.empty() && ends.front() <= now)
    ends.pop_front();
}

// Background music waits only while the tone queue is full, each time until its oldest part ends.
void WaitForRoom(Machine& machine) {
  Host& host = machine.host;
  ForgetEndedParts(machine);
  while (host.TonePartsPending() >= kBackgroundQueueParts) {
    const std::deque<Ticks>& ends = machine.music.partEnds;
    WaitForEvent(machine, ends.empty() ? host.ToneQueueEnd() : ends.front());
    ActOnPendingBreak(machine);
    ForgetEndedParts(machine);
  }
}

}  // namespace

void PlayMusic(Machine& machine, const Text& music) {
  Host& host = machine.host;
  MusicState& state = machine.music;
  TakeArrivedEvents(machine);
  ActOnPendingBreak(machine);
  ForgetEndedParts(machine);
  // The whole string is read before anything sounds, so a bad command stops the program
  // without half a tune.
  const std::vector<TonePart> parts = ParseMusic(music, state);
  for (const TonePart& part : parts) {
    if (!state.foreground) WaitForRoom(machine);
    host.QueueTone(part);
    state.partEnds.push_back(host.ToneQueueEnd());
  }
  if (!state.foreground) return;
  while (host.TonePartsPending() > 0) {
    WaitForEvent(machine, host.ToneQueueEnd());
    ActOnPendingBreak(machine);
  }
}

}  // namespace provarium
