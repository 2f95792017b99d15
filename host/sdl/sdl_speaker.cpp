#include "host/sdl/sdl_speaker.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace provarium {

namespace {

constexpr std::uint32_t kBellFrequency = 800;
constexpr Ticks kBellLength = kTimerHz / 8;
// About 21 ms a buffer: short enough for the program to hear the end of a tune promptly.
constexpr Uint16 kBufferSamples = 1024;
// While parts are pending, the end of the queue lies at least this far ahead.
constexpr Ticks kLeastWait = kTimerHz / 500;

}  // namespace

SdlSpeaker::SdlSpeaker(Clock clock, bool mute) : clock_(std::move(clock)) {
  origin_ = clock_();
  if (mute) return;
  if (!OpenDevice()) {
    std::fprintf(stderr, "provarium: no audio device (%s): running without sound\n",
                 SDL_GetError());
  }
}

bool SdlSpeaker::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  audioStarted_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = ToneSynth::kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &SdlSpeaker::Callback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the hardware takes, so the callback always
  // makes exactly this format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) return false;
  callbackTime_ = clock_();
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

SdlSpeaker::~SdlSpeaker() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlSpeaker::Callback(void* speaker, Uint8* stream, int length) {
  auto& self = *static_cast<SdlSpeaker*>(speaker);
  std::lock_guard lock(self.mutex_);
  self.callbackTime_ = self.clock_();
  self.callbackSample_ = self.synth_.position();
  self.synth_.Fill(reinterpret_cast<std::int16_t*>(stream),
                   static_cast<std::size_t>(length) / sizeof(std::int16_t));
}

void SdlSpeaker::Follow() {
  if (device_ != 0) return;
  const Ticks now = clock_();
  if (now < origin_) return;
  const std::uint64_t reached = ToneSynth::SamplesOf(now - origin_);
  if (reached > synth_.position()) synth_.Skip(reached - synth_.position());
}

void SdlSpeaker::QueueTone(const TonePart& part) {
  std::lock_guard lock(mutex_);
  Follow();
  synth_.Queue(part);
}

std::size_t SdlSpeaker::TonePartsPending() {
  std::lock_guard lock(mutex_);
  Follow();
  return synth_.PartsPending();
}

Ticks SdlSpeaker::ToneQueueEnd() {
  std::lock_guard lock(mutex_);
  Follow();
  const Ticks now = clock_();
  const std::uint64_t end = synth_.QueueEnd();
  if (device_ == 0) return std::max(now, origin_ + ToneSynth::TicksOf(end));
  // The callback makes samples at the pace they play: the last one comes as far after the
  // last callback as it lies after that callback's first sample.
  const Ticks estimate = callbackTime_ + ToneSynth::TicksOf(end - std::min(end, callbackSample_));
  if (synth_.PartsPending() == 0) return std::max(now, estimate);
  return std::max(estimate, now + kLeastWait);
}

void SdlSpeaker::StopSound() {
  std::lock_guard lock(mutex_);
  Follow();
  synth_.Stop();
}

void SdlSpeaker::Bell() {
  std::lock_guard lock(mutex_);
  Follow();
  synth_.Bell(kBellFrequency, kBellLength);
}

}  // namespace provarium
