//===- interrupt_ticks.cpp - Blocked calls interrupted by a timer -------===//
#include "interrupt_ticks.h"

#include <atomic>
#include <pthread.h>

namespace eulerkreis::support {
namespace {

// Shared by all instances and not reset: one that starts at 7 and finds 12 now counts 5.
std::atomic<int> ticks{0};
void countTick(int /*signal*/) { ++ticks; }

} // namespace

InterruptTicks::InterruptTicks(suseconds_t period) : before_(ticks.load()) {
  struct sigaction action {};
  action.sa_handler = countTick;
  ::sigemptyset(&action.sa_mask);
  action.sa_flags = 0; // no SA_RESTART: a blocked call returns early
  ::sigaction(SIGALRM, &action, &old_);
  // Interval first, then first delay; a zero delay would leave the timer off.
  itimerval tick{{0, period}, {0, period}};
  ::setitimer(ITIMER_REAL, &tick, nullptr);
}

InterruptTicks::~InterruptTicks() {
  // A zero delay stops the timer before the old action returns; by default a later SIGALRM would
  // end the process.
  itimerval stop{};
  ::setitimer(ITIMER_REAL, &stop, nullptr);
  ::sigaction(SIGALRM, &old_, nullptr);
}

int InterruptTicks::count() const { return ticks.load() - before_; }

void InterruptTicks::blockInThisThread() {
  sigset_t set;
  ::sigemptyset(&set);
  ::sigaddset(&set, SIGALRM);
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

} // namespace eulerkreis::support
