#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "host/host.h"
#include "trainer/trainer_keys.h"

namespace provarium {

struct Machine;

// The keys a screen takes, offered to a host that shows keys to tap (the page on a phone), and
// the taps on the screen itself. The keyboard does the same as ever.
namespace offer {
inline OfferedKey Key(const char* label, char character) {
  return {label, KeyEvent::Char(static_cast<std::uint8_t>(character))};
}
inline OfferedKey Scan(const char* label, std::uint8_t scanCode) {
  return {label, KeyEvent::Extended(scanCode)};
}
inline OfferedKey Continue() {
  return Key("Continuar", kEnterKey);
}
inline OfferedKey Confirm() {
  return Key("Confirmar", kEnterKey);
}
inline OfferedKey Erase() {
  return Key("Apagar", kBackspaceKey);
}
inline OfferedKey Leave(const char* label = "Sair") {
  return Key(label, kEscKey);
}
}  // namespace offer

// Offers `keys` for the screen on show, replacing those offered before.
void OfferKeys(Machine& machine, std::initializer_list<OfferedKey> keys);
// The letters A to D, Apagar and Confirmar, then `more`: what a question takes.
void OfferAnswerKeys(Machine& machine, const std::vector<OfferedKey>& more);
// A press anywhere on the screen is `key`, for a screen that waits for any key; presses on
// the areas marked after this still go to theirs.
void TapAnywhere(Machine& machine, char key);
// Waits for any key, a press anywhere on the screen or the one key offered, called `label`.
TrainerKey WaitAnyKey(Machine& machine, const char* label);

}  // namespace provarium
