// The headless platform: boxes on the error stream, answers from the input
// stream, Ctrl+C turned into the stop command at the next pump.
#include "headless/headless_platform.h"

#include <gtest/gtest.h>

#include <csignal>
#include <istream>
#include <sstream>
#include <string>
#include <utility>

#include "support/interrupted_input.h"

namespace varnel {
namespace {

// Runs a HeadlessPlatform over string streams, so that answers, error text and stops can be
// compared exactly. A test puts the typed lines in the input, calls ShowMessage or AskUserInput,
// and compares the returned answer with what was written to err. The interrupt tests set a stop
// command that counts its runs, then see whether a pump, RunPendingStop or a cancelled question
// runs it. RequestInterrupt is static and names no platform, so a test that makes a request also
// uses it up before ending.
struct Streams {
  explicit Streams(std::string input) : in(std::move(input)) {}
  std::istringstream in;
  std::ostringstream err;
  // Must stay the last member: members are initialised in declaration order, and the platform is
  // built on in and err.
  HeadlessPlatform platform{in, err, "/opt/varnel/bin/", "/home/u/a.vnl"};
};

TEST(HeadlessPlatform, OkBoxWritesTextAndReadsNothing) {
  Streams s("y\n");
  EXPECT_EQ(s.platform.ShowMessage("Done.", MessageButtons::Ok, MessageIcon::None, HELP_NONE),
            MessageAnswer::Ok);
  EXPECT_EQ(s.err.str(), "Done.\n");
  // The typed line is still in the stream after the box, which proves that an Ok box does not
  // consume an answer meant for a later question.
  std::string rest;
  std::getline(s.in, rest);
  EXPECT_EQ(rest, "y");
}

TEST(HeadlessPlatform, QuestionBoxesTakeOneLine) {
  struct Case {
    std::string input;
    bool yes;
  };
  // The first character of the first line decides. "yes please" is a yes, " y" is a no because the
  // blank comes first, and "\ny\n" is a no because the empty line is the answer. End of input
  // counts as a no, but a last line without a line break is still read.
  for (const Case& c :
       {Case{"y\n", true}, Case{"Y\n", true}, Case{"yes please\n", true}, Case{"y", true},
        Case{"Y\r\n", true}, Case{"n\n", false}, Case{"\n", false}, Case{"", false},
        Case{" y\n", false}, Case{"ok\n", false}, Case{"\ny\n", false}}) {
    Streams okCancel(c.input);
    EXPECT_EQ(okCancel.platform.ShowMessage("Stop?", MessageButtons::OkCancel,
                                            MessageIcon::Question, HELP_NONE),
              c.yes ? MessageAnswer::Ok : MessageAnswer::Cancel)
        << c.input;
    EXPECT_EQ(okCancel.err.str(), "Stop?\n");

    // Needs its own streams, since the box above has already taken the line.
    Streams yesNo(c.input);
    EXPECT_EQ(
        yesNo.platform.ShowMessage("Sure?", MessageButtons::YesNo, MessageIcon::Question, 0x202C),
        c.yes ? MessageAnswer::Yes : MessageAnswer::No)
        << c.input;
    EXPECT_EQ(yesNo.err.str(), "Sure?\n");
  }
}

TEST(HeadlessPlatform, BoxesAppearInOrderEachTakingItsOwnLine) {
  Streams s("n\ny\n");
  auto ask = [&](const char* text) {
    return s.platform.ShowMessage(text, MessageButtons::OkCancel, MessageIcon::Question, 0);
  };
  EXPECT_EQ(ask("first"), MessageAnswer::Cancel);
  // Takes no line although it stands between two questions: "n" answers first, "y" is still there
  // for second, and third meets the end of input and is cancelled.
  s.platform.ShowMessage("note", MessageButtons::Ok, MessageIcon::Stop, 0x2903);
  EXPECT_EQ(ask("second"), MessageAnswer::Ok);
  EXPECT_EQ(ask("third"), MessageAnswer::Cancel);
  EXPECT_EQ(s.err.str(), "first\nnote\nsecond\nthird\n");
}

TEST(HeadlessPlatform, UserInputTakesTheLineAsTyped) {
  struct Case {
    std::string input;
    bool ok;
    std::string typed;
  };
  // One carriage return before the line break is dropped, so "a\r\r\n" gives "a\r"; blanks stay.
  // An empty line is a valid answer and clears the text, while end of input returns false.
  for (const Case& c :
       {Case{"3.5\n", true, "3.5"}, Case{"  two words \n", true, "  two words "},
        Case{"dos\r\n", true, "dos"}, Case{"a\r\r\n", true, "a\r"}, Case{"\n", true, ""},
        Case{"last", true, "last"}, Case{"", false, "unchanged"}}) {
    Streams s(c.input);
    // A start value that no input line contains shows whether the call wrote to the string; on end
    // of input it must be left alone.
    std::string typed = "unchanged";
    EXPECT_EQ(s.platform.AskUserInput("Value of x:", typed), c.ok) << c.input;
    EXPECT_EQ(typed, c.typed) << c.input;
    EXPECT_EQ(s.err.str(), "Value of x:\n");
  }
}

TEST(HeadlessPlatform, KeepsDirectoryAndCommandLine) {
  Streams s("");
  EXPECT_EQ(s.platform.ExecutableDirectory(), "/opt/varnel/bin/");
  EXPECT_EQ(s.platform.CommandLine(), "/home/u/a.vnl");
}

TEST(HeadlessPlatform, InterruptRunsStopCommandOnceAtNextPump) {
  Streams s("");
  int stops = 0;
  s.platform.SetStopCommand([&] { ++stops; });
  s.platform.PumpMessages();
  EXPECT_EQ(stops, 0);
  HeadlessPlatform::RequestInterrupt();
  // A second request before the pump adds nothing: the two together give one stop. The request
  // alone must not run the command either, hence the 0 expected before the pump.
  HeadlessPlatform::RequestInterrupt();
  EXPECT_EQ(stops, 0);
  s.platform.PumpMessages();
  EXPECT_EQ(stops, 1);
  s.platform.PumpMessages();
  EXPECT_EQ(stops, 1);
}

TEST(HeadlessPlatform, InterruptFromSignalHandler) {
  Streams s("");
  int stops = 0;
  s.platform.SetStopCommand([&] { ++stops; });
  auto previous = std::signal(SIGINT, [](int) { HeadlessPlatform::RequestInterrupt(); });
  // The handler has finished when raise returns, so the previous one can be put back at once and
  // the request is already pending for the pump.
  std::raise(SIGINT);
  std::signal(SIGINT, previous);
  s.platform.PumpMessages();
  EXPECT_EQ(stops, 1);
}

// Ctrl+C while a box or dialog waits for its line, or just before it asks:
// the answer is Cancel (or No), and the stop command has run by then.
TEST(HeadlessPlatform, InterruptWhileAnAnswerIsAwaitedCancelsAndStops) {
  // With false, nothing in the test calls RequestInterrupt, so the one stop must come from reading
  // the interrupted input. With true, the request precedes the question, and the "y" waiting in
  // the stream must not be taken as the answer.
  for (const bool pendingBefore : {false, true}) {
    for (const MessageButtons buttons : {MessageButtons::OkCancel, MessageButtons::YesNo}) {
      testing::InterruptedInput input("");
      std::istream in(&input);
      std::istringstream waiting("y\n");
      std::ostringstream err;
      HeadlessPlatform platform(pendingBefore ? waiting : in, err, "", "");
      int stops = 0;
      platform.SetStopCommand([&] { ++stops; });
      if (pendingBefore) HeadlessPlatform::RequestInterrupt();
      const MessageAnswer answer = platform.ShowMessage("Sure?", buttons, MessageIcon::Question, 0);
      EXPECT_EQ(answer,
                buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel)
          << pendingBefore;
      EXPECT_EQ(stops, 1) << pendingBefore;
      EXPECT_EQ(err.str(), "Sure?\n");
    }
    testing::InterruptedInput input("");
    std::istream in(&input);
    std::istringstream waiting("typed\n");
    std::ostringstream err;
    HeadlessPlatform platform(pendingBefore ? waiting : in, err, "", "");
    int stops = 0;
    platform.SetStopCommand([&] { ++stops; });
    if (pendingBefore) HeadlessPlatform::RequestInterrupt();
    std::string typed = "unchanged";
    EXPECT_FALSE(platform.AskUserInput("Name?", typed)) << pendingBefore;
    EXPECT_EQ(typed, "unchanged");
    EXPECT_EQ(stops, 1) << pendingBefore;
    // The cancelled dialog has used up the request, so the stop cannot run a second time.
    EXPECT_FALSE(platform.RunPendingStop());
  }
}

// A line that came with Ctrl+C is the answer; the stop waits for the next
// pump, or for the end of the run, which asks for it once.
TEST(HeadlessPlatform, AnInterruptThatCameWithTheLineWaitsForThePump) {
  testing::InterruptedInput input("typed\n");
  std::istream in(&input);
  std::ostringstream err;
  HeadlessPlatform platform(in, err, "", "");
  int stops = 0;
  platform.SetStopCommand([&] { ++stops; });
  std::string typed;
  EXPECT_TRUE(platform.AskUserInput("Name?", typed));
  EXPECT_EQ(typed, "typed");
  EXPECT_EQ(stops, 0);
  // The first call finds the request left by the answered dialog and runs the command; the second
  // finds nothing, which keeps the count at 1.
  EXPECT_TRUE(platform.RunPendingStop());
  EXPECT_FALSE(platform.RunPendingStop());
  EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace varnel
