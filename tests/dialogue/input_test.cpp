// Tests for line input through a real pipe, fed in small pieces with
// pauses, as a terminal or a slow producer delivers it.
#include "dialogue/input.h"

#include "dialogue/dialogue.h"
#include "dialogue/output.h"
#include "dialogue/page.h"
#include "dialogue/texts.h"
#include "dialogue_run.h"
#include "interrupt_ticks.h"
#include "page_pieces.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace eulerkreis {
namespace {

using support::entryPrompt;

using namespace std::chrono_literals;

// Writes `pieces` into the pipe `p` one by one, each once the reader has
// taken everything before it, so that each piece comes with a read of its
// own; then closes the writing end.
std::thread feed(std::array<int, 2> p, std::vector<std::string> pieces) {
  return std::thread([p, pieces = std::move(pieces)] {
    support::InterruptTicks::blockInThisThread();
    for (const std::string &piece : pieces) {
      for (int waiting = 0;
           ::ioctl(p[0], FIONREAD, &waiting) == 0 && waiting > 0;)
        std::this_thread::sleep_for(100us);
      std::this_thread::sleep_for(2ms);
      if (::write(p[1], piece.data(), piece.size()) !=
          static_cast<ssize_t>(piece.size()))
        break;
    }
    ::close(p[1]);
  });
}

TEST(Input, LinesSplitAcrossReads) {
  struct Case {
    const char *name;
    std::vector<std::string> pieces;
    std::vector<std::string> lines;
    bool lastEnded = true; // whether the last line had a line ending
  };
  const std::vector<Case> cases = {
      {"number split", {"12", "34\n", "5", "\n"}, {"1234", "5"}},
      {"line ending alone", {"7", "\n", "\n"}, {"7", ""}},
      {"CR LF split between reads", {"y\r", "\n", "3\r", "\n"}, {"y", "3"}},
      {"CR LF in one read", {"y\r\n3\r\n"}, {"y", "3"}},
      {"lone CR stays", {"y\r", "n\n", "a\rb\n"}, {"y\rn", "a\rb"}},
      {"CR at the very end stays", {"y\r"}, {"y\r"}, false},
      {"last line without ending", {"1\n", "2"}, {"1", "2"}, false},
      {"byte-order mark skipped",
       {"\xEF\xBB\xBF"
        "5\n",
        "1\n"},
       {"5", "1"}},
      {"byte-order mark alone is no line", {"\xEF\xBB\xBF"}, {}},
      {"byte-order mark then its own read", {"\xEF\xBB\xBF", "7\n"}, {"7"}},
      {"byte-order mark on a later line stays",
       {"1\n", "\xEF\xBB\xBF"
               "2\n"},
       {"1", "\xEF\xBB\xBF"
             "2"}},
      {"long line in many reads",
       std::vector<std::string>(300, std::string(1000, '5')),
       {std::string(300'000, '5')},
       false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::array<int, 2> p{};
    ASSERT_EQ(::pipe(p.data()), 0);
    std::thread feeder = feed(p, c.pieces);
    std::string sink;
    Output out(&sink);
    Input in(p[0], out);
    std::vector<std::string> lines;
    std::string line;
    bool lastEnded = true;
    while (in.readLine([&](std::string_view piece) { line += piece; })) {
      lines.push_back(line);
      line.clear();
      lastEnded = in.lineEnded();
    }
    EXPECT_EQ(in.error(), 0);
    EXPECT_EQ(lastEnded, c.lastEnded);
    feeder.join();
    ::close(p[0]);
    EXPECT_EQ(lines, c.lines);
  }
}

// A read interrupted before any byte came (a resized terminal, a job
// stopped and resumed) is tried again, not taken for an error.
TEST(Input, InterruptedReadsAreTriedAgain) {
  std::array<int, 2> p{};
  ASSERT_EQ(::pipe(p.data()), 0);
  std::thread feeder([&p] {
    support::InterruptTicks::blockInThisThread();
    std::this_thread::sleep_for(50ms);
    ASSERT_EQ(::write(p[1], "5\n", 2), 2);
    std::this_thread::sleep_for(50ms);
    ::close(p[1]);
  });
  std::string sink;
  Output out(&sink);
  std::vector<std::string> lines;
  int interruptions = 0;
  int error = -1;
  {
    support::InterruptTicks ticks(1000);
    Input in(p[0], out);
    std::string line;
    while (in.readLine([&](std::string_view piece) { line += piece; }))
      lines.push_back(std::exchange(line, {}));
    error = in.error();
    interruptions = ticks.count();
  }
  feeder.join();
  ::close(p[0]);
  EXPECT_GT(interruptions, 0) << "no read was interrupted";
  EXPECT_EQ(error, 0);
  EXPECT_EQ(lines, std::vector<std::string>{"5"});
}

// Reads from `fd` until what was read ends with `tail`; fails after a few
// seconds without progress (a prompt that never came).
bool readUntil(int fd, std::string &screen, const std::string &tail) {
  while (screen.size() < tail.size() ||
         screen.compare(screen.size() - tail.size(), tail.size(), tail) != 0) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 5000) != 1)
      return false;
    std::array<char, 4096> buf{};
    ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n <= 0)
      return false;
    screen.append(buf.data(), static_cast<std::size_t>(n));
  }
  return true;
}

// Each line is typed only once its prompt is on the screen: a prompt left
// in the buffer before a blocking read stalls the conversation.
TEST(Input, EveryPromptIsOutBeforeTheReadBlocks) {
  std::array<int, 2> in{};
  std::array<int, 2> out{};
  ASSERT_EQ(::pipe(in.data()), 0);
  ASSERT_EQ(::pipe(out.data()), 0);
  int status = -1;
  std::ostringstream err;
  std::thread program([&] {
    {
      Output output(out[1]);
      Input input(in[0], output);
      status = runDialogue(input, output, err);
    }
    ::close(out[1]);
  });
  const std::string expected = support::caseFile("triangle.out");
  const std::vector<std::pair<std::string, std::string>> turns = {
      {std::string(text::kCountPrompt), "3"},
      {entryPrompt(0, 1), "1"},
      {entryPrompt(0, 2), "1"},
      {entryPrompt(1, 2), "1"},
      {std::string(text::kClosingQuestion), "n"},
  };
  std::string screen;
  for (const auto &[prompt, answer] : turns) {
    ASSERT_TRUE(readUntil(out[0], screen, prompt))
        << "no prompt \"" << prompt << "\" after:\n"
        << screen;
    const std::string line = answer + "\n";
    ASSERT_EQ(::write(in[1], line.data(), line.size()),
              static_cast<ssize_t>(line.size()));
  }
  ::close(in[1]);
  program.join();
  std::array<char, 4096> buf{};
  for (ssize_t n; (n = ::read(out[0], buf.data(), buf.size())) > 0;)
    screen.append(buf.data(), static_cast<std::size_t>(n));
  ::close(in[0]);
  ::close(out[0]);
  EXPECT_EQ(status, kExitOk) << err.str();
  EXPECT_EQ(screen, expected);
}

} // namespace
} // namespace eulerkreis
