// The ending clean-ups (host/ending_cleanups.h), tested beside the terminal, their first user.
// Each case ends a process of its own: a death test in the "threadsafe" style runs it in a
// fresh run of this program, so the handlers it installs are its own and none stand from an
// earlier test. The clean-ups write to standard error, which the death test reads.
#include "core/ending_cleanups.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <thread>

namespace provarium {
namespace {

void WriteA() {
  [[maybe_unused]] ssize_t ignored = write(STDERR_FILENO, "a", 1);
}
void WriteB() {
  [[maybe_unused]] ssize_t ignored = write(STDERR_FILENO, "b", 1);
}

// Arms a, then b: the newest, b, runs first.
#define ARM_BOTH                \
  EndingCleanUp first(&WriteA); \
  EndingCleanUp second(&WriteB)

class EndingCleanUps : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(EndingCleanUps, EveryEndingSignalRunsThemOnceNewestFirstThenEndsByIt) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU,
                     SIGPROF, SIGSYS, SIGABRT, SIGSEGV, SIGRTMIN, SIGRTMAX}) {
    EXPECT_EXIT(
        {
          // As a program started with the default action (this one may have inherited some
          // ignored).
          std::signal(signal, SIG_DFL);
          ARM_BOTH;
          kill(getpid(), signal);
          pause();
        },
        ::testing::KilledBySignal(signal), "^ba$")
        << "signal " << signal;
  }
}

bool EndedByTheFault(int status) {
#if defined(__SANITIZE_ADDRESS__)
  return status != 0;  // the sanitizer's own handler, chained after ours, ends it
#else
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV;
#endif
}

TEST_F(EndingCleanUps, AFaultOfTheProcessorRunsThemAndStillEndsByTheFault) {
  EXPECT_EXIT(
      {
        ARM_BOTH;
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile int*>(page) = 1;
      },
      EndedByTheFault, "^ba");
}

TEST_F(EndingCleanUps, TwoSignalsAtOnceRunThemOnce) {
  EXPECT_EXIT(
      {
        sigset_t both;
        sigemptyset(&both);
        sigaddset(&both, SIGINT);
        sigaddset(&both, SIGTERM);
        sigprocmask(SIG_BLOCK, &both, nullptr);
        ARM_BOTH;
        kill(getpid(), SIGTERM);
        kill(getpid(), SIGINT);
        sigprocmask(SIG_UNBLOCK, &both, nullptr);
        pause();
      },
      [](int status) {
        return WIFSIGNALED(status) && (WTERMSIG(status) == SIGINT || WTERMSIG(status) == SIGTERM);
      },
      "^ba$");
}

TEST_F(EndingCleanUps, ADisarmedOneDoesNotRun) {
  EXPECT_EXIT(
      {
        EndingCleanUp first(&WriteA);
        { EndingCleanUp second(&WriteB); }
        raise(SIGTERM);
      },
      ::testing::KilledBySignal(SIGTERM), "^a$");
}

TEST_F(EndingCleanUps, ASignalIgnoredAtTheStartStaysIgnored) {
  EXPECT_EXIT(
      {
        signal(SIGHUP, SIG_IGN);
        ARM_BOTH;
        raise(SIGHUP);
        raise(SIGTERM);
      },
      ::testing::KilledBySignal(SIGTERM), "^ba$");
}

void OwnHandler(int) {
  [[maybe_unused]] ssize_t ignored = write(STDERR_FILENO, "p", 1);
  _exit(7);
}

TEST_F(EndingCleanUps, AHandlerInPlaceBeforeGetsTheSignalAfterThem) {
  EXPECT_EXIT(
      {
        signal(SIGUSR1, &OwnHandler);
        ARM_BOTH;
        raise(SIGUSR1);
      },
      ::testing::ExitedWithCode(7), "^bap$");
}

TEST_F(EndingCleanUps, AHandlerInstalledFirstOfAllKeepsALaterDefaultSeekerOut) {
  // A library that takes a signal only where it finds the default action (as SDL does for
  // SIGINT and SIGTERM) finds ours.
  InstallEndingHandlers();
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_NE(now.sa_handler, SIG_DFL);
}

TEST_F(EndingCleanUps, AnUncaughtExceptionRunsThemBeforeTheLibrarySaysWhichItWas) {
  EXPECT_EXIT(
      {
        ARM_BOTH;
        std::thread([] { throw std::runtime_error("lost exception"); }).join();
      },
      ::testing::KilledBySignal(SIGABRT), "^ba.*lost exception");
}

TEST_F(EndingCleanUps, RunningThemByHandRunsEachOnce) {
  EXPECT_EXIT(
      {
        ARM_BOTH;
        RunEndingCleanUps();
        RunEndingCleanUps();
        raise(SIGTERM);
      },
      ::testing::KilledBySignal(SIGTERM), "^ba$");
}

}  // namespace
}  // namespace provarium
