#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <mutex>

#include "host/host.h"
#include "host/sdl/tone_synth.h"

namespace provarium {

// The speaker of the window and terminal hosts: SDL audio at 48000 Hz, signed 16-bit, mono,
// made in the audio callback by a ToneSynth. Needs no window.
//
// Without an audio device (none opens, or `mute`), it runs silent with the same timing: the
// synthesiser is moved on by the host clock instead of by the callback, so tunes take as long
// and the program waits on them the same way.
class SdlSpeaker {
 public:
  using Clock = std::function<Ticks()>;

  // `clock` is the host clock; the audio thread reads it too.
  SdlSpeaker(Clock clock, bool mute);
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  // True when the sound reaches an audio device.
  bool audible() const { return device_ != 0; }

  void QueueTone(const TonePart& part);
  // Parts the callback has not finished making yet.
  std::size_t TonePartsPending();
  // When the last queued part finishes, on the host clock; while parts are pending it always
  // lies ahead, so a wait on it cannot turn into a busy loop.
  Ticks ToneQueueEnd();
  void StopSound();
  // An 800 Hz tone for an eighth of a second, over the music; it does not wait.
  void Bell();

 private:
  static void SDLCALL Callback(void* speaker, Uint8* stream, int length);
  // Without a device: moves the synthesiser on to the sample the clock has reached.
  void Follow();
  bool OpenDevice();

  Clock clock_;
  std::mutex mutex_;  // guards what the callback shares: the synthesiser and the times below
  ToneSynth synth_;
  SDL_AudioDeviceID device_ = 0;
  bool audioStarted_ = false;
  Ticks origin_ = 0;  // without a device: the clock time of sample 0
  // With a device: when the callback last ran and the sample it began with.
  Ticks callbackTime_ = 0;
  std::uint64_t callbackSample_ = 0;
};

}  // namespace provarium
