/*
 * Turns a music string into tone parts in a single left-to-right pass. The main loop takes one
 * command character at a time from the reader and either changes a setting or has the composer
 * append a tone or a silence. Reader, composer and loop share one working copy of the settings, so
 * a change affects only the notes after it. That copy replaces the caller's settings once the
 * whole string has been accepted; a bad command throws before then.
 */
#include "runtime/music_parser.h"

#include <array>
#include <cstdint>
#include <optional>

#include "core/failure.h"

namespace provarium {

namespace {

// The notes of octave 6 in hertz, C to B; lower octaves halve them.
constexpr std::array<std::uint32_t, 12> kTopOctave = {4186, 4435, 4699, 4978, 5274, 5588,
                                                      5920, 6272, 6645, 7040, 7459, 7902};
// Semitones above C of the note letters A to G.
constexpr std::array<int, 7> kLetterSemitone = {9, 11, 0, 2, 4, 5, 7};

constexpr int kTopOctaveNumber = 6;

[[noreturn]] void Illegal() {
  throw Failure(ErrorCode::IllegalFunctionCall);
}

std::uint32_t Frequency(int octave, int semitone) {
  const int shift = kTopOctaveNumber - octave;
  const std::uint32_t top = kTopOctave[static_cast<std::size_t>(semitone)];
  // Octave 6 needs its own return, since the rounding term below would shift by -1. Octave 4
  // shifts by 2: C gives (4186 + 2) >> 2 = 1047.
  if (shift == 0) return top;
  return (top + (1u << (shift - 1))) >> shift;  // to the nearest hertz, halves up
}

// A part of value v lasts v + floor(v/2) music ticks.
Ticks PartLength(int value) {
  return static_cast<Ticks>(value + value / 2) * kMusicTick;
}

// Reads a music string a character at a time: blanks and tabs are skipped anywhere, letters are
// taken as capitals.
class Reader {
 public:
  explicit Reader(const Text& text) : text_(text) {}

  // The next character, or -1 at the end.
  int Peek() {
    // Skipping moves the position itself, so Next and Accept can step over the peeked character
    // with one increment. It also lets blanks stand inside a number: "1 2" reads as 12.
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t'))
      ++at_;
    if (at_ == text_.size()) return -1;
    // Without the unsigned cast, a byte FFh could come out as -1 and pass for the end of the
    // string.
    const int c = static_cast<unsigned char>(text_[at_]);
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
  }
  int Next() {
    const int c = Peek();
    if (c >= 0) ++at_;
    return c;
  }
  bool Accept(int c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }

  // A number of 1 to 5 digits, optionally followed by ";".
  std::optional<int> Number() {
    if (!IsDigit(Peek())) return std::nullopt;
    int value = 0;
    int digits = 0;
    while (IsDigit(Peek())) {
      // The digit limit keeps the value at 99999 or less, so it cannot overflow before the range
      // check.
      if (++digits > 5) Illegal();
      value = value * 10 + (Next() - '0');
    }
    Accept(';');
    return value;
  }
  int Number(int low, int high) {
    std::optional<int> value = Number();
    if (!value || *value < low || *value > high) Illegal();
    return *value;
  }
  int Dots() {
    int dots = 0;
    while (Accept('.'))
      ++dots;
    return dots;
  }

 private:
  static bool IsDigit(int c) { return c >= '0' && c <= '9'; }

  const Text& text_;
  std::size_t at_ = 0;
};

class Composer {
 public:
  explicit Composer(MusicState& state) : state_(state) {}

  // The value of a note of `length` with `dots`: each dot adds half the previous addition.
  int Duration(int length, int dots) const {
    // Tempo 120 and length 4 give 96000 / 480 = 200; one dot makes it 300, two make it 350. The
    // halving reaches zero, so a long run of dots stays below twice the plain value.
    int value = 96000 / (state_.tempo * length);
    int addition = value;
    for (int i = 0; i < dots; ++i) {
      addition /= 2;
      value += addition;
    }
    return value;
  }

  void Note(std::uint32_t frequency, int value) {
    int sounding = value;
    int silent = 0;
    switch (state_.articulation) {
      case MusicState::Articulation::Normal:
        // A value of 200 sounds for 175 and is silent for 25. Both divisions round down, so the
        // two can add up to less than the value.
        sounding = value * 7 / 8;
        silent = value / 8;
        break;
      case MusicState::Articulation::Staccato:
        sounding = value * 3 / 4;
        silent = value / 4;
        break;
      case MusicState::Articulation::Legato:
        break;
    }
    Add(frequency, sounding < 1 ? 1 : sounding);
    Add(0, silent);
  }

  void Silence(int value) { Add(0, value); }

  std::vector<TonePart> TakeParts() { return std::move(parts_); }

 private:
  void Add(std::uint32_t frequency, int value) {
    const Ticks length = PartLength(value);
    // Zero lengths are dropped here, so legato notes leave no empty silence behind them.
    if (length > 0) parts_.push_back(TonePart{frequency, length});
  }

  MusicState& state_;
  std::vector<TonePart> parts_;
};

void Articulate(Reader& reader, MusicState& state) {
  switch (reader.Next()) {
    case 'N':
      state.articulation = MusicState::Articulation::Normal;
      break;
    case 'L':
      state.articulation = MusicState::Articulation::Legato;
      break;
    case 'S':
      state.articulation = MusicState::Articulation::Staccato;
      break;
    case 'F':
      state.foreground = true;
      break;
    case 'B':
      state.foreground = false;
      break;
    default:
      Illegal();
  }
}

void PlayLetter(int letter, Reader& reader, MusicState& state, Composer& composer) {
  int semitone = kLetterSemitone[static_cast<std::size_t>(letter - 'A')];
  // Accidentals stay inside the octave: there is no E#, F-, B# or C-.
  if (reader.Accept('#') || reader.Accept('+')) {
    // B# would also step past the last of the twelve table entries, and C- before the first.
    if (letter == 'E' || letter == 'B') Illegal();
    ++semitone;
  } else if (reader.Accept('-')) {
    if (letter == 'C' || letter == 'F') Illegal();
    --semitone;
  }
  int length = state.length;
  if (std::optional<int> given = reader.Number()) {
    if (*given < 1 || *given > 64) Illegal();
    length = *given;
  }
  const int dots = reader.Dots();
  composer.Note(Frequency(state.octave, semitone), composer.Duration(length, dots));
}

}  // namespace

std::vector<TonePart> ParseMusic(const Text& music, MusicState& state) {
  // Working on a copy is what leaves the caller's settings untouched when a command throws.
  MusicState next = state;
  Composer composer(next);
  Reader reader(music);
  for (int c = reader.Next(); c >= 0; c = reader.Next()) {
    if (c >= 'A' && c <= 'G') {
      PlayLetter(c, reader, next, composer);
      continue;
    }
    switch (c) {
      case 'L':
        next.length = reader.Number(1, 64);
        break;
      case 'P': {
        const int length = reader.Number(0, 64);
        const int dots = reader.Dots();
        if (length > 0) composer.Silence(composer.Duration(length, dots));
        break;
      }
      case 'O':
        next.octave = reader.Number(0, kTopOctaveNumber);
        break;
      case '<':
        if (next.octave > 0) --next.octave;
        break;
      case '>':
        if (next.octave < kTopOctaveNumber) ++next.octave;
        break;
      case 'T':
        next.tempo = reader.Number(32, 255);
        break;
      case 'N': {
        const int note = reader.Number(0, 84);
        const int value = composer.Duration(next.length, 0);
        if (note == 0) {
          composer.Silence(value);
        } else {
          // Notes count from 1 at C of octave 0: N37 gives octave 3, semitone 0, which is 523
          // hertz. No dots are read here, so a dot after the number is a bad command.
          composer.Note(Frequency((note - 1) / 12, (note - 1) % 12), value);
        }
        break;
      }
      case 'M':
        Articulate(reader, next);
        break;
      default:
        Illegal();
    }
  }
  std::vector<TonePart> parts = composer.TakeParts();
  state = std::move(next);
  return parts;
}

}  // namespace provarium
