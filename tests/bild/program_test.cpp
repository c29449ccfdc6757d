// Tests for the command line and the outputs as a whole: help, version and
// errors; --svg and --graph; and a crafted input trying to put markup or
// script into the page.
#include "bild/program.h"

#include "bild/markup.h"
#include "bild/svg.h"

#include "checks.h"
#include "dialogue_run.h"
#include "interrupt_ticks.h"
#include "page_markup.h"

#include "bild/texts.h"
#include "dialogue/command_line.h"
#include "dialogue/failure.h"
#include "dialogue/page.h"
#include "dialogue/whole_number.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

namespace eulerkreis::bild {
namespace {

struct Outcome {
  int status{};
  std::string out;
  std::string err;
};

Outcome run(const std::vector<std::string> &args, const std::string &stdinText,
            OutputStream output = {}) {
  Outcome r;
  r.status = runBild(
      args,
      [&](std::string &text) {
        text = stdinText;
        return 0;
      },
      r.out, r.err, output);
  return r;
}

std::string readFileText(const std::string &name) {
  std::string text;
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return "(not readable)";
  EXPECT_EQ(readAll(fd, text), 0);
  ::close(fd);
  return text;
}

const std::string kTriangle = "3\n1\n1\n1\nn\n";
const std::string kTwoGraphs = "3\n1\n1\n1\ny\n4\n1\n0\n0\n1\n0\n1\nn\n";
// The picture program's error line for `message`.
std::string errorOf(const std::string &message) {
  return errorLine(text::kPicture, message);
}

// The same with the hint where help is.
std::string hinted(const std::string &message) {
  return errorOf(text::fill(text::kHelpHint, {message, text::kPicture}));
}

std::string unknown(const std::string &shown) {
  return hinted(text::fill(text::kUnknownArgument, {shown}));
}

std::string fileError(std::string_view form, const std::string &name,
                      std::string_view words) {
  return errorOf(text::fill(form, {quoteLine(name), words}));
}

TEST(CommandLine, Errors) {
  struct Case {
    const char *name;
    std::vector<std::string> args;
    std::string input;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"unknown option", {"--frob"}, kTriangle, unknown("\"--frob\"")},
      {"unknown short option", {"-x"}, kTriangle, unknown("\"-x\"")},
      {"control characters escaped",
       {"-\x1b]0;pwned\x07"},
       kTriangle,
       unknown(R"("-\x1b]0;pwned\x07")")},
      {"long argument cut",
       {"--" + std::string(60, 'a')},
       kTriangle,
       unknown("\"--" + std::string(38, 'a') + "\"...")},
      {"two files",
       {"a.txt", "b.txt"},
       kTriangle,
       hinted(text::fill(text::kSecondFile, {"\"b.txt\""}))},
      {"--graph without number",
       {"--graph"},
       kTriangle,
       hinted(std::string(text::kGraphNeedsNumber))},
      {"--graph 0",
       {"--graph", "0"},
       kTriangle,
       errorOf(text::fill(text::kGraphNeedsPositive, {"\"0\""}))},
      {"--graph x",
       {"--graph", "x"},
       kTriangle,
       errorOf(text::fill(text::kGraphNeedsPositive, {"\"x\""}))},
      {"--graph beyond the input",
       {"--graph", "3"},
       kTwoGraphs,
       errorOf(text::fill(text::kGraphBeyondInput,
                          {"3", text::fill(text::kOnlyGraphs, {"2"})}))},
      {"--graph beyond one graph",
       {"--graph", "2"},
       kTriangle,
       errorOf(
           text::fill(text::kGraphBeyondInput, {"2", text::kOnlyOneGraph}))},
      {"--svg with two graphs",
       {"--svg"},
       kTwoGraphs,
       errorOf(text::fill(text::kSvgNeedsOneGraph, {"2"}))},
      {"file missing",
       {"/nonexistent/haus.txt"},
       "",
       fileError(text::kFileUnreadable, "/nonexistent/haus.txt",
                 text::kNoSuchFile)},
      {"file is a directory",
       {"/"},
       "",
       fileError(text::kFileUnreadable, "/", text::kIsDirectory)},
      {"bad input names its line",
       {},
       "3\n1\nx\n",
       errorOf(
           text::fill(text::kAtLine,
                      {"3", text::fill(text::kNotAWholeNumber,
                                       {entryPromptName(0, 2), "\"x\""})}))},
      {"graph too large",
       {"-"},
       "61\n",
       errorOf(text::fill(
           text::kAtLine,
           {"1", text::fill(text::kTooManyVertices, {"61", "60"})}))},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Outcome r = run(c.args, c.input);
    EXPECT_EQ(r.status, kExitInput);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  // Standard input that cannot be read, as a closed or faulty descriptor.
  Outcome unreadable;
  unreadable.status = runBild({}, [](std::string & /*text*/) { return EIO; },
                              unreadable.out, unreadable.err, {});
  EXPECT_EQ(unreadable.status, kExitInput);
  EXPECT_EQ(unreadable.err,
            errorOf(text::fill(text::kStdinUnreadable, {describeErrno(EIO)})));
  EXPECT_EQ(unreadable.out, "");
}

TEST(CommandLine, HelpAndVersion) {
  for (const char *arg : {"--help", "-h"}) {
    SCOPED_TRACE(arg);
    // Help wins over everything else on the line, as the input is not read,
    // and is written even to a terminal.
    Outcome r = run({"--svg", arg, "/nonexistent"}, "", OutputStream{true});
    EXPECT_EQ(r.status, kExitOk);
    EXPECT_EQ(r.out, text::kPictureHelp);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(support::printableTextProblem(r.out, true), "");
    // Every exit status, in the dialogue's words.
    const std::string_view dialogue = helpText();
    const std::string_view statuses =
        dialogue.substr(dialogue.find("Rückgabewert:\n"));
    for (std::string_view line :
         {statuses.substr(0, statuses.find("  2 ")),
          statuses.substr(statuses.find("  3 "),
                          statuses.find('\n', statuses.find("  3 ")) + 1 -
                              statuses.find("  3 "))})
      EXPECT_NE(r.out.find(line), std::string::npos) << line;
    EXPECT_NE(r.out.find("  2  Standardausgabe nicht schreibbar"),
              std::string::npos);
  }
  Outcome r = run({"--version"}, "");
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.out, "eulerkreis-bild " EULERKREIS_VERSION "\n");
  EXPECT_EQ(r.out, text::fill(text::kVersionLine,
                              {text::kPicture, EULERKREIS_VERSION}));
  EXPECT_EQ(r.err, "");
}

// -o writes the page to a file, whole or not at all; without it a page is
// not written to a terminal.
TEST(CommandLine, OutputFile) {
  const std::string dir =
      ::testing::TempDir() + "bild-output-" + std::to_string(::getpid());
  ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
  const std::string page = dir + "/haus.html";

  Outcome toStdout = run({}, kTriangle);
  ASSERT_EQ(toStdout.status, kExitOk) << toStdout.err;
  Outcome toFile = run({"-o", page, "-"}, kTriangle, OutputStream{true});
  EXPECT_EQ(toFile.status, kExitOk) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(readFileText(page), toStdout.out);

  // A bad input leaves the file as it was.
  Outcome bad = run({"-o", page}, "3\n1\nx\n");
  EXPECT_EQ(bad.status, kExitInput);
  EXPECT_EQ(readFileText(page), toStdout.out);

  // The terminal gets the page only when asked for it with -o -.
  Outcome refused = run({}, kTriangle, OutputStream{true});
  EXPECT_EQ(refused.status, kExitInput);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, hinted(std::string(text::kPageToTerminal)));
  Outcome forced = run({"-o", "-"}, kTriangle, OutputStream{true});
  EXPECT_EQ(forced.status, kExitOk);
  EXPECT_EQ(forced.out, toStdout.out);

  struct Case {
    const char *name;
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"-o without a name",
       {"-o"},
       kExitInput,
       hinted(std::string(text::kOutputNeedsName))},
      {"folder missing",
       {"-o", dir + "/nix/haus.html"},
       kExitOutput,
       fileError(text::kFileUnwritable, dir + "/nix/haus.html",
                 text::kNoSuchFile)},
      {"a folder",
       {"-o", dir},
       kExitOutput,
       fileError(text::kFileUnwritable, dir, text::kIsDirectory)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Outcome r = run(c.args, kTriangle);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  // Nothing left behind but the page.
  EXPECT_EQ(::unlink(page.c_str()), 0);
  EXPECT_EQ(::rmdir(dir.c_str()), 0);
}

// A terminal on standard output is refused before the input is touched:
// whatever the input would have said (a graph, a file that is not there,
// too few graphs for --graph), the refusal is all that comes, and standard
// input is not read.
TEST(CommandLine, TerminalRefusedBeforeReading) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--svg"},
      {"-"},
      {"--graph", "2", "-"},
      {"--svg", "--graph", "1", "/nicht/da/haus.txt"},
      {"/nicht/da/haus.txt"},
  };
  for (const auto &args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    int reads = 0;
    Outcome r;
    r.status = runBild(
        args,
        [&](std::string &text) {
          ++reads;
          text = kTriangle;
          return 0;
        },
        r.out, r.err, OutputStream{true});
    EXPECT_EQ(r.status, kExitInput);
    EXPECT_EQ(r.err, hinted(std::string(text::kPageToTerminal)));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(reads, 0);
  }
}

// A read or write interrupted before a byte moved (a resized terminal, a
// job stopped and resumed) is tried again, not taken for an error; a write
// cut short goes on from where it stopped.
TEST(CommandLine, InterruptedReadsAndWritesGoOn) {
  using namespace std::chrono_literals;
  std::array<int, 2> p{};
  ASSERT_EQ(::pipe(p.data()), 0);
  ::fcntl(p[1], F_SETPIPE_SZ, 4096);
  std::string page;
  for (int k = 0; page.size() < (1u << 18); ++k)
    page += std::to_string(k) + '\n';
  std::string got;
  std::thread reader([&] {
    support::InterruptTicks::blockInThisThread();
    std::array<char, 1500> buf{};
    for (ssize_t n; (n = ::read(p[0], buf.data(), buf.size())) > 0;) {
      got.append(buf.data(), static_cast<std::size_t>(n));
      std::this_thread::sleep_for(200us);
    }
  });
  {
    support::InterruptTicks ticks(500);
    EXPECT_EQ(writeAll(p[1], page), 0);
    EXPECT_GT(ticks.count(), 0) << "no write was interrupted";
  }
  ::close(p[1]);
  reader.join();
  ::close(p[0]);
  EXPECT_EQ(got, page);

  ASSERT_EQ(::pipe(p.data()), 0);
  std::thread feeder([&] {
    support::InterruptTicks::blockInThisThread();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(::write(p[1], kTriangle.data(), kTriangle.size()),
              static_cast<ssize_t>(kTriangle.size()));
    ::close(p[1]);
  });
  std::string text;
  {
    support::InterruptTicks ticks(1000);
    EXPECT_EQ(readAll(p[0], text), 0);
    EXPECT_GT(ticks.count(), 0) << "no read was interrupted";
  }
  feeder.join();
  ::close(p[0]);
  EXPECT_EQ(text, kTriangle);
}

// A file saved with a byte-order mark reads as one without, in both forms.
TEST(CommandLine, ByteOrderMark) {
  for (const std::string &input :
       {kTriangle, std::string(text::kCountPrompt) + "3\n"}) {
    SCOPED_TRACE(input);
    Outcome plain = run({}, input);
    Outcome marked = run({}, "\xEF\xBB\xBF" + input);
    EXPECT_EQ(marked.status, plain.status);
    EXPECT_EQ(marked.err, plain.err);
    EXPECT_EQ(marked.out, plain.out);
  }
  EXPECT_EQ(run({}, kTriangle).status, kExitOk);
}

TEST(CommandLine, FileDashAndDoubleDash) {
  Outcome fromStdin = run({}, kTriangle);
  ASSERT_EQ(fromStdin.status, kExitOk) << fromStdin.err;
  EXPECT_EQ(run({"-"}, kTriangle).out, fromStdin.out);
  // After "--" a name that looks like an option is a file.
  Outcome r = run({"--", "--svg"}, kTriangle);
  EXPECT_EQ(r.err,
            fileError(text::kFileUnreadable, "--svg", text::kNoSuchFile));
}

std::size_t countOf(const std::string &text, const std::string &what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + 1))
    ++count;
  return count;
}

TEST(Svg, OneGraphWithTheWholeTrail) {
  Outcome r = run({"--svg", "--graph", "2"}, kTwoGraphs);
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_TRUE(r.out.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<svg xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_TRUE(r.out.ends_with("</svg>\n"));
  EXPECT_NE(r.out.find("<title>Graph 2</title>"), std::string::npos);
  EXPECT_EQ(r.out.find("<script"), std::string::npos);
  // The path 0-1-2-3: three edges walked, numbered 1 to 3, none left.
  EXPECT_EQ(countOf(r.out, "class=\"kante gegangen\""), 3U);
  for (const char *nr : {"data-nr=\"1\"", "data-nr=\"2\"", "data-nr=\"3\""})
    EXPECT_EQ(countOf(r.out, nr), 1U) << nr;
  EXPECT_EQ(countOf(r.out, "class=\"knoten ungerade start\""), 1U);
  EXPECT_EQ(countOf(r.out, "class=\"knoten ungerade ende\""), 1U);
}

TEST(Page, OneSectionPerGraph) {
  Outcome r = run({}, kTwoGraphs);
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(countOf(r.out, "<section class=\"graph\""), 2U);
  Outcome second = run({"--graph", "2"}, kTwoGraphs);
  EXPECT_EQ(countOf(second.out, "<section class=\"graph\""), 1U);
  EXPECT_NE(second.out.find("id=\"graph-2\""), std::string::npos);
}

void checkPageIsOurs(const std::string &page) {
  EXPECT_EQ(support::pageMarkupProblem(page), "");
  EXPECT_NE(
      page.find("Content-Security-Policy\" content=\"default-src 'none';"),
      std::string::npos);
}

TEST(Page, CraftedInputStaysOutside) {
  const std::string markup =
      "<script>alert('x')</script><img src=x onerror=alert(1)>"
      "\"><svg onload=alert(2)>&amp;</style>";
  struct Case {
    const char *name;
    std::string input;
  };
  // One edge as `eulerkreis | tee` saves it; it ends in two line breaks
  // after the question.
  const std::string edgeSession = support::runDialogueOn("2\n1\nn\n").out;
  const std::vector<Case> cases = {
      // The answer line and everything after it are text the dialogue
      // reads but never shows.
      {"typed, in the answer and after it",
       "3\n1\n1\n1\n" + markup + "\n" + markup},
      {"typed, bad entry", "3\n1\n" + markup + "\n"},
      // A session's prompts run together and are skipped up to the echo.
      {"session, in the prompt line and after the question",
       std::string(text::kCountPrompt) + markup +
           edgeSession.substr(edgeSession.find(text::kMatrixHeading),
                              edgeSession.size() - 2 -
                                  edgeSession.find(text::kMatrixHeading)) +
           markup + "\n"},
      {"session, in the matrix", std::string(text::kCountPrompt) +
                                     std::string(text::kMatrixHeading) +
                                     "[[0, 1], [1, " + markup + "]]\n"},
      {"file name", "3\n1\n1\n1\nn\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args;
    if (std::string(c.name) == "file name")
      args = {markup};
    Outcome r = run(args, c.input);
    for (const char *piece : {"alert", "<img", "onerror", "onload", "<svg on"})
      EXPECT_EQ(r.out.find(piece), std::string::npos) << piece;
    if (r.status != kExitOk) {
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(countOf(r.err, "\n"), 1U) << r.err;
      continue;
    }
    checkPageIsOurs(r.out);
  }
}

// No text of the input reaches markup (only digits and fixed German do),
// so the escaping is tested at the writers, with each special character.
TEST(Markup, TextEscapedWhereverItIsWritten) {
  struct Case {
    const char *name;
    std::string text;
    std::string escaped;
  };
  const std::vector<Case> cases = {
      {"plain", "Knoten 3", "Knoten 3"},
      {"tag and quotes", "<a title=\"x\">&",
       "&lt;a title=&quot;x&quot;&gt;&amp;"},
      {"apostrophe would end a single-quoted value", "' onfocus='x",
       "&#39; onfocus=&#39;x"},
      {"a reference stays text", "&amp;", "&amp;amp;"},
      {"control characters replaced", "a\x1b b\x7f", "a&#xfffd; b&#xfffd;"},
      {"line break and umlauts kept", "Größe\nStraße", "Größe\nStraße"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(escaped(c.text), c.escaped);
    std::string svg = "<g>";
    appendText(svg, "marke", {1.5, 2}, c.text);
    EXPECT_EQ(svg, R"(<g><text class="marke" x="1.5" y="2.0">)" + c.escaped +
                       "</text>");
  }
}

// Coordinates in tenths, never "-0.0": a drawing compared as text must not
// change with the sign of a rounding error.
TEST(Markup, CoordinatesInTenths) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "0.0"},      {-0.0, "0.0"},   {-0.04, "0.0"},  {0.04, "0.0"},
      {-0.05, "-0.1"}, {12.34, "12.3"}, {12.36, "12.4"}, {-7.5, "-7.5"},
  };
  for (const auto &[value, text] : cases)
    EXPECT_EQ(coordinate(value), text) << value;
  // Against printf's rounding of the same tenths, over the drawing's range
  // and beyond.
  for (double value = -20000; value < 20000; value += 0.0137) {
    std::array<char, 32> want{};
    const double tenths = std::round(value * 10);
    std::snprintf(want.data(), want.size(), "%.1f",
                  tenths == 0 ? 0.0 : tenths / 10);
    ASSERT_EQ(coordinate(value), want.data()) << value;
  }
}

TEST(Page, EveryFormOfGraphIsWellFormed) {
  // Odd entries, a part apart, no vertex, a stuck walk and a plain one.
  const std::string input =
      "4\n1\n1\n1\n3\n0\n0\ny\n"
      "6\n1\n1\n0\n0\n1\n0\n0\n0\n0\n1\n1\n-2\n1\n0\n1\ny\n"
      "0\ny\n1\ny\n2\n2\nn\n";
  Outcome r = run({}, input);
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(countOf(r.out, "<section class=\"graph\""), 5U);
  checkPageIsOurs(r.out);
  // German as it is written, in UTF-8, and no control character.
  EXPECT_NE(r.out.find("Schritt für Schritt"), std::string::npos);
  EXPECT_NE(r.out.find("Knöpfen"), std::string::npos);
  EXPECT_EQ(r.out.find("fuer"), std::string::npos);
  EXPECT_EQ(support::printableTextProblem(r.out, true), "");
}

} // namespace
} // namespace eulerkreis::bild
