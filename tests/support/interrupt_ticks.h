//===- interrupt_ticks.h - Blocked calls interrupted by a timer ---------===//
//
// A terminal being resized or a job being stopped and resumed interrupts
// whatever read or write the program is blocked in: the call returns early
// with EINTR, or with part of its bytes. While an InterruptTicks lives, a
// timer sends SIGALRM every `period` microseconds to a handler installed
// without SA_RESTART, so that every blocking call of the test may come
// back like that. Threads that must not be interrupted (a test's own
// feeder or reader) call blockInThisThread first.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <csignal>
#include <sys/time.h>

namespace eulerkreis::support {

class InterruptTicks {
public:
  explicit InterruptTicks(suseconds_t period);
  ~InterruptTicks();
  InterruptTicks(const InterruptTicks &) = delete;
  InterruptTicks &operator=(const InterruptTicks &) = delete;

  // The ticks handled since this one started.
  [[nodiscard]] int count() const;

  static void blockInThisThread();

private:
  struct sigaction old_ {};
  int before_ = 0;
};

} // namespace eulerkreis::support
