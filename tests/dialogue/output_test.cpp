// Tests for the buffered output: the decimal writer, the buffer's edge, and
// what happens when writes fail or come back partial.
#include "dialogue/output.h"

#include "dialogue/texts.h"

#include "dialogue/dialogue.h"
#include "dialogue/input.h"
#include "dialogue_run.h"
#include "interrupt_ticks.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace eulerkreis {
namespace {

TEST(Output, DecimalNumbersOfEveryWidth) {
  const Int128 big = static_cast<Int128>(INT64_MAX) * 4999;
  const auto maxInt128 = static_cast<Int128>(~static_cast<UInt128>(0) >> 1);
  struct Case {
    Int128 value;
    std::string_view text;
  };
  const std::vector<Case> cases = {
      {0, "0"},
      {7, "7"},
      {10, "10"},
      {99, "99"},
      {100, "100"},
      {-1, "-1"},
      {9999, "9999"},
      {10000, "10000"},
      {123456789, "123456789"},
      {INT64_MAX, "9223372036854775807"},
      {INT64_MIN, "-9223372036854775808"},
      {big, "46107636812237024259193"},
      {-big, "-46107636812237024259193"},
      {maxInt128, "170141183460469231731687303715884105727"},
      {-maxInt128 - 1, "-170141183460469231731687303715884105728"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(writtenText([&](Output &o) { o.putInt128(c.value); }), c.text);
    if (c.value >= INT64_MIN && c.value <= INT64_MAX) {
      EXPECT_EQ(writtenText([&](Output &o) {
                  o.putInt(static_cast<std::int64_t>(c.value));
                }),
                c.text);
    }
  }
  EXPECT_EQ(writtenText([](Output &o) { o.putEdgeLine(0, 1); }), "0 -> 1\n");
  EXPECT_EQ(writtenText([](Output &o) { o.putEdgeLine(4999, 10); }),
            "4999 -> 10\n");
  EXPECT_EQ(writtenText([](Output &o) { o.putEdgeLine(INT32_MIN, INT32_MAX); }),
            "-2147483648 -> 2147483647\n");
}

// Every length of number, at its edges: 10^k - 1, 10^k and 10^k + 1 of
// both signs, and random values of every magnitude, against the standard
// library's text. Also written straight into the buffer, packed one after
// another, as a row of the echo is.
TEST(Output, EveryLengthOfNumber) {
  std::vector<Int128> values;
  UInt128 power = 1;
  for (int k = 0; k <= 38; ++k) {
    for (UInt128 v : {power - 1, power, power + 1}) {
      values.push_back(static_cast<Int128>(v));
      values.push_back(-static_cast<Int128>(v));
    }
    power *= 10;
  }
  std::mt19937_64 rng(9);
  for (int k = 0; k < 20000; ++k)
    values.push_back(static_cast<std::int64_t>(rng()) >> (rng() % 64));
  auto text = [](Int128 v) {
    // Two halves below 10^18, each within the standard library's reach.
    const UInt128 magnitude =
        v < 0 ? UInt128{0} - static_cast<UInt128>(v) : static_cast<UInt128>(v);
    constexpr std::uint64_t kSplit = 1000000000000000000u;
    std::string digits;
    UInt128 m = magnitude;
    do {
      std::string part = std::to_string(static_cast<std::uint64_t>(m % kSplit));
      m /= kSplit;
      if (m != 0)
        part.insert(0, 18 - part.size(), '0');
      digits.insert(0, part);
    } while (m != 0);
    return (v < 0 ? "-" : "") + digits;
  };
  // One Output for all values: a fresh 1 MiB buffer per value makes the
  // sanitized run crawl.
  std::string sink;
  Output out(&sink);
  auto written = [&](auto put) {
    sink.clear();
    put();
    EXPECT_TRUE(out.flush());
    return sink;
  };
  std::string packed;
  std::string expectedPacked;
  Output direct(&packed);
  for (Int128 v : values) {
    SCOPED_TRACE(text(v));
    EXPECT_EQ(written([&] { out.putInt128(v); }), text(v));
    if (v < INT64_MIN || v > INT64_MAX)
      continue;
    const auto v64 = static_cast<std::int64_t>(v);
    EXPECT_EQ(written([&] { out.putInt(v64); }), std::to_string(v64));
    direct.putDirect(Output::kNumberRoom + 1, [&](char *at) {
      at = Output::writeInt(at, v64);
      *at++ = ',';
      return at;
    });
    expectedPacked += std::to_string(v64) + ",";
  }
  EXPECT_TRUE(direct.flush());
  EXPECT_EQ(packed, expectedPacked);
}

// Each piece at every offset up to the buffer's end: a writer that takes
// one byte too few overruns the buffer (which ASan reports) or loses one.
TEST(Output, PiecesAcrossTheBuffersEdge) {
  // The longest trail line there is: 27 bytes.
  const std::vector<std::string> lines = {"4999 -> 4998\n",
                                          "-2147483648 -> -2147483648\n"};
  for (std::size_t gap = 0; gap <= 40; ++gap) {
    SCOPED_TRACE(gap);
    const std::string before(Output::kCapacity - gap, 'x');
    EXPECT_EQ(writtenText([&](Output &o) {
                o.put(before);
                o.putEdgeLine(4999, 4998);
                o.putEdgeLine(INT32_MIN, INT32_MIN);
              }),
              before + lines[0] + lines[1]);
    EXPECT_EQ(writtenText([&](Output &o) {
                o.put(before);
                o.putInt128(-static_cast<Int128>(INT64_MAX) * INT64_MAX);
              }),
              before + "-85070591730234615847396907784232501249");
    // A single byte, then a number, each where the buffer is full.
    EXPECT_EQ(writtenText([&](Output &o) {
                o.put(before);
                o.put('#');
                o.putInt(-7);
              }),
              before + "#-7");
    const std::string text(3 * Output::kCapacity + gap, 'a');
    EXPECT_EQ(writtenText([&](Output &o) {
                o.put(before);
                o.put(text);
              }),
              before + text);
  }
}

int devFull() {
  int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  EXPECT_GE(fd, 0);
  return fd;
}

// Only the very last write fails: the run must still end with status 2,
// also when it ends on an input failure, whose message then would tell
// of output that never arrived.
TEST(Output, FailedFinalWriteIsAFailure) {
  for (const char *input : {"0\nn\n", "3\n1\nx\n"}) {
    SCOPED_TRACE(input);
    int fd = devFull();
    std::ostringstream err;
    int status = 0;
    {
      Output out(fd);
      Input in(input); // in memory: nothing is written before the end
      status = runDialogue(in, out, err);
    }
    ::close(fd);
    EXPECT_EQ(status, kExitOutput);
    EXPECT_EQ(err.str(),
              errorLine(text::kDialogue,
                        text::fill(text::kOutputUnwritable, {text::kNoSpace})));
  }
}

// Standard output fails while input keeps coming: the dialogue stops at
// the next read instead of reading all of it.
TEST(Output, FailedWriteStopsTheDialogueAtTheNextRead) {
  std::array<int, 2> in{};
  ASSERT_EQ(::pipe(in.data()), 0);
  std::atomic<std::size_t> fed{0};
  constexpr std::size_t kPasses = 2'000'000; // 8 MB of "0\ny\n"
  std::thread feeder([&] {
    const std::string chunk = [] {
      std::string c;
      for (int k = 0; k < 1024; ++k)
        c += "0\ny\n";
      return c;
    }();
    for (std::size_t k = 0; k < kPasses / 1024; ++k) {
      if (::write(in[1], chunk.data(), chunk.size()) !=
          static_cast<ssize_t>(chunk.size()))
        break;
      fed += chunk.size();
    }
    ::close(in[1]);
  });
  int fd = devFull();
  std::ostringstream err;
  int status = 0;
  {
    Output out(fd);
    Input input(in[0], out);
    status = runDialogue(input, out, err);
  }
  // Let the feeder run into the closed pipe.
  std::signal(SIGPIPE, SIG_IGN);
  ::close(in[0]);
  feeder.join();
  ::close(fd);
  EXPECT_EQ(status, kExitOutput);
  EXPECT_LT(fed.load(), std::size_t{1} << 20) << "read on after the failure";
}

// A slow reader on a small pipe and a timer that interrupts the blocked
// writes: they come back partial, and the rest must follow from where each
// one stopped.
TEST(Output, PartialWritesGoOnWhereTheyStopped) {
  std::array<int, 2> p{};
  ASSERT_EQ(::pipe(p.data()), 0);
  ::fcntl(p[1], F_SETPIPE_SZ, 4096);
  constexpr std::int32_t kLines = 40'000;
  std::string expected;
  for (std::int32_t k = 0; k < kLines; ++k)
    expected += std::to_string(k) + " -> " + std::to_string(k + 1) + "\n";

  std::string got;
  std::thread reader([&] {
    // The ticks are for the writer: a tick ending this read early would end
    // the reading and leave the writer blocked for good.
    support::InterruptTicks::blockInThisThread();
    std::array<char, 1500> buf{};
    for (;;) {
      ssize_t n = ::read(p[0], buf.data(), buf.size());
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0)
        break;
      got.append(buf.data(), static_cast<std::size_t>(n));
      ::usleep(200);
    }
  });
  int interruptions = 0;
  {
    support::InterruptTicks ticks(500);
    Output out(p[1]);
    for (std::int32_t k = 0; k < kLines; ++k)
      out.putEdgeLine(k, k + 1);
    EXPECT_TRUE(out.flush());
    interruptions = ticks.count();
  }
  ::close(p[1]);
  reader.join();
  ::close(p[0]);
  EXPECT_GT(interruptions, 0) << "no write was interrupted";
  EXPECT_EQ(got, expected);
}

} // namespace
} // namespace eulerkreis
