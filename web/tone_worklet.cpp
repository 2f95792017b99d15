// The sound of the page, built as a WebAssembly module of its own for the audio worklet
// (tone_worklet.js): one ToneReplica, fed with the speaker's commands and asked for each block
// of samples. The worklet holds one instance of this module, so its state lives here.
#include <cstddef>
#include <cstdint>

#include "web/host/tone_replica.h"

namespace {

provarium::ToneReplica replica;
constexpr std::size_t kBlock = 128;
std::int16_t block[kBlock];
double runs[provarium::ToneReplica::kRunsKept * 3];

}  // namespace

extern "C" {

// A command of the speaker: kind 0 queue, 1 bell, 2 stop (ToneCommand::Kind).
void tone_receive(int kind, unsigned frequency, double length, double at) {
  replica.Receive(provarium::ToneCommand{static_cast<provarium::ToneCommand::Kind>(kind), frequency,
                                         static_cast<std::uint64_t>(length),
                                         static_cast<std::uint64_t>(at)});
}

// The next `count` samples (at most 128), signed 16-bit.
std::int16_t* tone_fill(int count) {
  const std::size_t made = count < 0 ? 0 : static_cast<std::size_t>(count);
  replica.Fill(block, made < kBlock ? made : kBlock);
  return block;
}

// 1 when everything applied has finished sounding and no command waits.
int tone_quiet() {
  return replica.Quiet() ? 1 : 0;
}

// The stretches of sound made so far as start, end and sign changes, three numbers each;
// returns how many.
int tone_runs() {
  int count = 0;
  for (const provarium::ToneReplica::SoundRun& run : replica.Runs()) {
    runs[count * 3] = static_cast<double>(run.start);
    runs[count * 3 + 1] = static_cast<double>(run.end);
    runs[count * 3 + 2] = run.signChanges;
    ++count;
  }
  return count;
}
double* tone_runs_data() {
  return runs;
}
double tone_late() {
  return static_cast<double>(replica.lateCommands());
}
}
