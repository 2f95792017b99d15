#include <gtest/gtest.h>

#include <new>
#include <string>

#include "core/failure.h"
#include "keyboard_fixture.h"
#include "runtime/failure_stop.h"
#include "runtime/keyboard.h"
#include "runtime/line_input.h"
#include "runtime/music.h"
#include "runtime/program_end.h"
#include "support/screen_text.h"

namespace provarium::testing {
namespace {

class ProgramEndTest : public KeyboardTest {};

// Bodies for RunProgram: each writes "abc" on row 3 first, so that the reports have a cursor
// in the middle of a row to start from.
void WriteAbc(Machine& machine) {
  machine.display.LocateCursor(3, 1);
  machine.display.PrintText("abc", false);
}
void FailsWithFileNotFound(Machine& machine) {
  WriteAbc(machine);
  throw Failure(ErrorCode::FileNotFound);
}
void PlaysABadTune(Machine& machine) {
  WriteAbc(machine);
  PlayMusic(machine, "C D X");
}
void QueuesKeysThenFails(Machine& machine) {
  WriteAbc(machine);
  machine.keyboard.Push(KeyEvent::Char('y'));
  throw Failure(ErrorCode::BadRecordNumber);
}
void Breaks(Machine& machine) {
  WriteAbc(machine);
  machine.keyboard.Push(KeyEvent::Char('y'));
  throw BreakStop();
}
void AsksForALine(Machine& machine) {
  WriteAbc(machine);
  InputLine(machine, "");
}
void EndsAtOnce(Machine& machine) {
  PlayMusic(machine, "MB CDEFGAB");
  EndProgram(machine);
}
void EndsWithStatus3(Machine& machine) {
  EndProgram(machine, 3);
}
void ReturnsNormally(Machine&) {}
void RunsOutOfMemory(Machine& machine) {
  WriteAbc(machine);
  throw std::bad_alloc();
}
void ThrowsSomethingUnexpected(Machine& machine) {
  WriteAbc(machine);
  throw 42;
}

constexpr Ticks kDelay = kTimerHz / 2;

TEST_F(ProgramEndTest, AFailureReportsOnANewLineWaitsForAKeyAndEndsWithStatus1) {
  host.KeyWhenIdle(KeyEvent::Char('x'));
  EXPECT_EQ(RunProgram(machine, FailsWithFileNotFound), 1);
  EXPECT_EQ(ScreenRow(machine.display, 3), "abc");
  EXPECT_EQ(ScreenRow(machine.display, 4),
            "File not found in module PROVA    at address 1000:0035");
  EXPECT_EQ(ScreenRow(machine.display, 5), "");
  EXPECT_EQ(ScreenRow(machine.display, 6), "Hit any key to return to system");
  EXPECT_TRUE(host.restored());
  // The short delay came before the key wait.
  EXPECT_EQ(host.Now(), kDelay);
}

TEST_F(ProgramEndTest, AnUnexpectedExceptionStopsAsAFailureWithStatus1) {
  const struct {
    void (*body)(Machine&);
    const char* report;
  } cases[] = {
      {RunsOutOfMemory, "Out of memory in module PROVA    at address 1000:0007"},
      {ThrowsSomethingUnexpected, "Internal error in module PROVA    at address 1000:0033"},
  };
  for (const auto& c : cases) {
    host.KeyWhenIdle(KeyEvent::Char('x'));
    EXPECT_EQ(RunProgram(machine, c.body), 1) << c.report;
    EXPECT_EQ(ScreenRow(machine.display, 4), c.report);
    EXPECT_EQ(ScreenRow(machine.display, 6), "Hit any key to return to system") << c.report;
    EXPECT_TRUE(host.restored()) << c.report;
  }
}

// The report on the screen is the exam's own; the line for standard error names the file.
TEST_F(ProgramEndTest, AFailureOfAFileLeavesALineNamingIt) {
  host.KeyWhenIdle(KeyEvent::Char('x'));
  EXPECT_EQ(RunProgram(machine,
                       [](Machine& m) {
                         WriteAbc(m);
                         throw Failure(ErrorCode::FileNotFound, "perg_2.kpz",
                                       "No such file or directory");
                       }),
            1);
  EXPECT_EQ(ScreenRow(machine.display, 4),
            "File not found in module PROVA    at address 1000:0035");
  EXPECT_EQ(machine.failureNote, "provarium: perg_2.kpz: No such file or directory");

  machine.failureNote.clear();
  host.KeyWhenIdle(KeyEvent::Char('x'));
  RunProgram(machine,
             [](Machine&) { throw Failure(ErrorCode::InputPastEndOfFile, "perg_3.kpz", ""); });
  EXPECT_EQ(machine.failureNote, "provarium: perg_3.kpz: Input past end of file");

  machine.failureNote.clear();
  host.KeyWhenIdle(KeyEvent::Char('x'));
  RunProgram(machine, FailsWithFileNotFound);
  EXPECT_EQ(machine.failureNote, "") << "a failure of no file leaves no line";
}

TEST_F(ProgramEndTest, AFailureFromTheMusicReportsIllegalFunctionCall) {
  host.KeyWhenIdle(KeyEvent::Char('x'));
  EXPECT_EQ(RunProgram(machine, PlaysABadTune), 1);
  EXPECT_EQ(ScreenRow(machine.display, 4),
            "Illegal function call in module PROVA    at address 1000:0005");
  EXPECT_TRUE(host.toneLog().empty());
}

TEST_F(ProgramEndTest, TheReportNamesEachFailureByItsNumber) {
  EXPECT_EQ(FailureReport(Failure(ErrorCode::InputPastEndOfFile)),
            "Input past end of file in module PROVA    at address 1000:003E");
  EXPECT_EQ(FailureReport(Failure(ErrorCode::PathFileAccessError)),
            "Path/File access error in module PROVA    at address 1000:004B");
}

TEST_F(ProgramEndTest, KeysQueuedBeforeAndDuringTheDelayDoNotEndTheStop) {
  host.KeyAt(kDelay / 2, KeyEvent::Char('z'));
  // No key comes after the delay: the stop must still be waiting when the script runs out.
  EXPECT_THROW(RunProgram(machine, QueuesKeysThenFails), HeadlessStall);
  EXPECT_FALSE(host.restored());
}

TEST_F(ProgramEndTest, ClosingTheWindowDuringTheFailureStopStillReportsFailure) {
  host.KeyWhenIdle(KeyEvent::CloseWindow());
  EXPECT_EQ(RunProgram(machine, FailsWithFileNotFound), 1);
  EXPECT_TRUE(host.restored());
}

TEST_F(ProgramEndTest, TheBreakStopWritesBreakAtTheCursorAndEndsWithStatus0) {
  host.KeyWhenIdle(KeyEvent::Char('x'));
  EXPECT_EQ(RunProgram(machine, Breaks), 0);
  EXPECT_EQ(ScreenRow(machine.display, 3), "abc*Break*");
  EXPECT_EQ(ScreenRow(machine.display, 4), "Hit any key to return to system");
  EXPECT_EQ(host.Now(), kDelay);
  EXPECT_TRUE(host.restored());
}

TEST_F(ProgramEndTest, CtrlBreakInTheLineInputTakesTheBreakStop) {
  host.TypeWhenIdle("no");
  host.KeyWhenIdle(KeyEvent::CtrlBreak());
  host.KeyWhenIdle(KeyEvent::Char('x'));
  EXPECT_EQ(RunProgram(machine, AsksForALine), 0);
  EXPECT_EQ(ScreenRow(machine.display, 3), "abc? no*Break*");
  EXPECT_EQ(ScreenRow(machine.display, 4), "Hit any key to return to system");
}

TEST_F(ProgramEndTest, EndProgramSilencesRestoresAndEndsWithoutAKeyWait) {
  EXPECT_EQ(RunProgram(machine, EndsAtOnce), 0);
  EXPECT_TRUE(host.restored());
  EXPECT_EQ(host.TonePartsPending(), 0u);
  EXPECT_EQ(host.waitCount(), 0);
  EXPECT_FALSE(machine.display.graphicsMode());
}

TEST_F(ProgramEndTest, TheStatusOfTheEndIsTheProgramsStatus) {
  EXPECT_EQ(RunProgram(machine, EndsWithStatus3), 3);
  HeadlessHost otherHost;
  Machine other(otherHost);
  EXPECT_EQ(RunProgram(other, ReturnsNormally), 0);
  EXPECT_TRUE(otherHost.restored());
}

}  // namespace
}  // namespace provarium::testing
