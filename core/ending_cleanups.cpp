#include "core/ending_cleanups.h"

#include <poll.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <mutex>
#include <stdexcept>

namespace provarium {

namespace {

// A place's life: free, taken while its routine is written, armed, running (in a handler),
// done. Only atomic operations move it, so a handler in any thread and the owner agree on
// who runs the routine: it runs at most once.
enum Phase : int { kFree, kTaking, kArmed, kRunning, kDone };

constexpr int kPlaces = 8;
struct Place {
  std::atomic<int> phase{kFree};
  std::atomic<CleanUpRoutine> routine{nullptr};
  std::atomic<unsigned> armedAs{0};  // larger is newer
};
Place places[kPlaces];
std::atomic<unsigned> lastArmed{0};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free &&
                  std::atomic<CleanUpRoutine>::is_always_lock_free,
              "the handlers need lock-free atomics");

// The actions that stood before ours, indexed by signal; a signal absent here was left alone.
struct sigaction previousAction[NSIG];
std::terminate_handler previousTerminate = nullptr;
std::once_flag installed;

// A stack of its own for the handlers, so a stack overflow (SIGSEGV on a full stack) still
// reaches them.
alignas(16) char handlerStack[64 * 1024];

// Signals whose default action ends the process, other than SIGKILL and SIGSTOP, which no
// handler can take. The stop signals (SIGTSTP, SIGTTIN, SIGTTOU) do not end it.
constexpr int kFixedSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// A fault raised by the processor itself: returning runs the faulting instruction again,
// which raises it again, now under the action that stood before, with its true details.
bool IsFaultFromTheProcessor(int signal, const siginfo_t* info) {
  return (signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL ||
          signal == SIGTRAP) &&
         info != nullptr && info->si_code > 0 && info->si_code != SI_KERNEL;
}

void OnEndingSignal(int signal, siginfo_t* info, void*) {
  const int savedErrno = errno;
  RunEndingCleanUps();
  // What stood before takes the signal: the default action ends the process by it once this
  // handler returns and the signal is no longer blocked.
  sigaction(signal, &previousAction[signal], nullptr);
  if (!IsFaultFromTheProcessor(signal, info)) raise(signal);
  errno = savedErrno;
}

[[noreturn]] void OnTerminate() {
  RunEndingCleanUps();
  // The library's own handler says which exception was not caught, now on a terminal that
  // is back as it was.
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

void Install() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
    stack_t own{};
    own.ss_sp = handlerStack;
    own.ss_size = sizeof handlerStack;
    sigaltstack(&own, nullptr);
  }
  std::vector<int> signals = EndingSignals();
  for (int signal : signals) {
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) != 0) continue;
    // Started with it ignored: the one who started the program wants it so.
    if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_sigaction = &OnEndingSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // Every other signal waits while the clean-ups run: they are not cut short halfway.
    sigfillset(&action.sa_mask);
    previousAction[signal] = before;
    sigaction(signal, &action, nullptr);
  }
  previousTerminate = std::set_terminate(&OnTerminate);
}

}  // namespace

std::vector<int> EndingSignals() {
  std::vector<int> signals(std::begin(kFixedSignals), std::end(kFixedSignals));
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
    signals.push_back(signal);
  return signals;
}

void InstallEndingHandlers() {
  std::call_once(installed, &Install);
}

EndingCleanUp::EndingCleanUp(CleanUpRoutine routine) : slot_(-1) {
  InstallEndingHandlers();
  for (int i = 0; i < kPlaces && slot_ < 0; ++i) {
    int expected = kFree;
    if (places[i].phase.compare_exchange_strong(expected, kTaking)) slot_ = i;
  }
  if (slot_ < 0) throw std::length_error("too many ending clean-ups");
  Place& place = places[slot_];
  place.routine.store(routine);
  place.armedAs.store(lastArmed.fetch_add(1) + 1);
  place.phase.store(kArmed);
}

EndingCleanUp::~EndingCleanUp() {
  Place& place = places[slot_];
  int expected = kArmed;
  if (!place.phase.compare_exchange_strong(expected, kTaking)) {
    // A handler in another thread is running it: the place is free once it is done.
    for (int i = 0; i < 1000 && place.phase.load() == kRunning; ++i)
      poll(nullptr, 0, 1);
  }
  place.routine.store(nullptr);
  place.phase.store(kFree);
}

void RunEndingCleanUps() {
  for (;;) {
    // The newest armed place first: what was set up last is undone first.
    int newest = -1;
    unsigned newestArmed = 0;
    for (int i = 0; i < kPlaces; ++i) {
      const unsigned armedAs = places[i].armedAs.load();
      if (places[i].phase.load() == kArmed && (newest < 0 || armedAs > newestArmed)) {
        newest = i;
        newestArmed = armedAs;
      }
    }
    if (newest < 0) break;
    int expected = kArmed;
    if (!places[newest].phase.compare_exchange_strong(expected, kRunning)) continue;
    places[newest].routine.load()();
    places[newest].phase.store(kDone);
  }
  // Another thread taken by a signal at the same moment may still be running one: the process
  // does not end before it is done (a bounded wait, should that thread itself be stuck).
  for (int wait = 0; wait < 1000; ++wait) {
    bool running = false;
    for (const Place& place : places)
      running = running || place.phase.load() == kRunning;
    if (!running) break;
    poll(nullptr, 0, 1);
  }
}

}  // namespace provarium
