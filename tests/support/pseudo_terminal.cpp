#include "support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace provarium::testing {

PseudoTerminalPair OpenPseudoTerminal() {
  PseudoTerminalPair pair;
  pair.master = posix_openpt(O_RDWR | O_NOCTTY);
  if (pair.master < 0) return pair;
  grantpt(pair.master);
  unlockpt(pair.master);
  pair.slave = open(ptsname(pair.master), O_RDWR | O_NOCTTY);
  return pair;
}

void ResizePseudoTerminal(int master, int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master, TIOCSWINSZ, &size);
}

PseudoTerminal::PseudoTerminal(int columns, int rows) {
  const PseudoTerminalPair pair = OpenPseudoTerminal();
  master_ = pair.master;
  slave_ = pair.slave;
  EXPECT_GE(master_, 0);
  EXPECT_GE(slave_, 0);
  Resize(columns, rows);
  tcgetattr(slave_, &original_);
  reader_ = std::thread([this] { Drain(); });
}

PseudoTerminal::~PseudoTerminal() {
  StopReading();
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

void PseudoTerminal::Resize(int columns, int rows) {
  ResizePseudoTerminal(master_, columns, rows);
}

void PseudoTerminal::Type(const std::string& bytes) {
  ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

std::string PseudoTerminal::Output(const std::string& expected) {
  for (int i = 0; i < 100; ++i) {
    {
      std::lock_guard lock(mutex_);
      if (output_.find(expected) != std::string::npos) return output_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::lock_guard lock(mutex_);
  return output_;
}

void PseudoTerminal::ClearOutput() {
  std::lock_guard lock(mutex_);
  output_.clear();
}

bool PseudoTerminal::TermiosAsBefore() {
  termios now{};
  tcgetattr(slave_, &now);
  return now.c_iflag == original_.c_iflag && now.c_oflag == original_.c_oflag &&
         now.c_lflag == original_.c_lflag && now.c_cflag == original_.c_cflag;
}

termios PseudoTerminal::Current() {
  termios now{};
  tcgetattr(slave_, &now);
  return now;
}

void PseudoTerminal::StopReading() {
  stop_ = true;
  if (reader_.joinable()) reader_.join();
}

void PseudoTerminal::CloseMaster() {
  StopReading();
  close(master_);
  master_ = -1;
}

void PseudoTerminal::Drain() {
  char buffer[8192];
  while (!stop_) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, 20) <= 0) continue;
    ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) continue;
    std::lock_guard lock(mutex_);
    output_.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace provarium::testing
