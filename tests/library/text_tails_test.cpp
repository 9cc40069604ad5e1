// Long texts share their tails with STRMID: every piece must still read as
// its own text, whatever happens to the text it was cut from.
#include <gtest/gtest.h>

#include <string>

#include "script/cell_pool.h"
#include "script/shared_text.h"
#include "support/script_run.h"

namespace varnel::testing {
namespace {

// s holds "0,1,2,...,2999," (13,890 characters), built by the program.
constexpr const char* NUMBERS =
    "s := \"\"; k := 0; WHILE({k < 3000}, {s := s + ANYTOS(\"%ld\", k) + \",\"; k := k + 1}); ";

// Each round reads the number before the first comma and rebinds s to the rest, so tails are cut
// from tails 3000 times.
TEST(TextTails, CuttingTheFrontOffAgainAndAgainGivesEveryPiece) {
  ScriptRun run;
  // 0 + 1 + ... + 2999 is 4498500 and nothing follows the last comma, hence 100 + 10 + 0.
  EXPECT_EQ(
      run.Run(std::string(NUMBERS) + "sum := 0; n := 0; p := FINDCHAR(s, \",\"); WHILE({p >= 0}, {"
                                     "sum := sum + ATOL(STRMID(s, 0, p)); n := n + 1; "
                                     "s := STRMID(s, p + 1, STRLEN(s)); p := FINDCHAR(s, \",\")}); "
                                     "(sum == 4498500) * 100 + (n == 3000) * 10 + STRLEN(s)"),
      "long 110");
}

TEST(TextTails, OutliveTheTextTheyWereCutFrom) {
  ScriptRun run;
  // s is 9999 spaces and an x. Dropping 100 characters twice leaves 9800 in u, where the count of
  // -1 takes all the rest. The sum is 980000000 + 98000 + 1.
  EXPECT_EQ(run.Run("s := ANYTOS(\"%10000s\", \"x\"); t := STRMID(s, 100, 100000); "
                    "u := STRMID(t, 100, -1); w := STRMID(u, 0, 9800); s := 0; t := 0; "
                    "STRLEN(u) * 100000 + STRLEN(w) * 10 + (STRMID(u, 9799, 5) == \"x\")"),
            "long 980098001");
  // Variables outlast a Run, so w can now lose u too. The code of x is 120, which leaves 98000 +
  // 0.
  EXPECT_EQ(run.Run("u := 0; STRLEN(w) * 10 + ASC(STRMID(w, 9799, 1)) - 120"), "long 98000");
}

TEST(TextTails, LeaveTheTextTheyWereCutFromAsItWas) {
  ScriptRun run;
  // Start plus 2147483647 does not fit in 32 signed bits, yet the cut must end with the text:
  // 13890 - 5000 is 8890. Offset 1000 in b is offset 5000 in s, where a begins.
  EXPECT_EQ(run.Run(std::string(NUMBERS) +
                    "a := STRMID(s, 5000, 2147483647); b := STRMID(s, 4000, 2147483647); "
                    "STRLEN(s) == 13890 && STRLEN(a) == 8890 && STRLEN(b) == 9890 && "
                    "STRMID(s, 0, 4) == \"0,1,\" && STRMID(b, 1000, 8890) == a && "
                    "b + \"!\" == STRMID(s, 4000, 9890) + \"!\""),
            "long 1");
}

TEST(TextTails, KnowTheirLengthAtEveryOffset) {
  ScriptRun run;
  // Steps of 97 take i from 0 to 13871, so the tails shrink from 13890 characters to 19.
  EXPECT_EQ(run.Run(std::string(NUMBERS) +
                    "bad := 0; i := 0; WHILE({i <= 13890}, {t := STRMID(s, i, 13890 - i); "
                    "IF(STRLEN(t) != 13890 - i || STRLEN(STRMID(t, 0, 1)) != (i < 13890), "
                    "{bad := bad + 1}, {0}); i := i + 97}); bad"),
            "long 0");
}

TEST(TextTails, GoBackToThePoolWithTheirLastReference) {
  ScriptRun run;
  EXPECT_EQ(run.Run(std::string(NUMBERS) + "k := 0"), "long 0");
  // Taken while s still holds its text, the one cell missing from the count at the end.
  const std::uint32_t before = Pool().LiveCount();
  // v is never assigned, so copying it makes the four variables NOT VALID and drops the pieces
  // they held.
  EXPECT_EQ(run.Run("a := STRMID(s, 10, 100000); b := STRMID(a, 10, 100000); "
                    "c := STRMID(b, 0, 100000); s := STRMID(c, 1, 100000); a := v; b := v; "
                    "c := v; s := v"),
            "NOT VALID");
  EXPECT_EQ(Pool().LiveCount(), before - 1) << "the text and all its pieces are gone";
}

TEST(TextTails, WalkingThroughALongTextCharacterByCharacterSeesEveryOne) {
  ScriptRun run;
  // The digits of 0 to 999 add up to 13500; three such runs plus 1000 * 1 + 1000 * 2 for the
  // thousands give 43500. The cut at n is empty and adds 0.
  EXPECT_EQ(run.Run(std::string(NUMBERS) +
                    "commas := 0; digits := 0; i := 0; n := STRLEN(s); WHILE({i < n}, {"
                    "c := STRMID(s, i, 1); IF(c == \",\", {commas := commas + 1}, "
                    "{digits := digits + ATOL(c)}); i := i + 1}); "
                    "(commas == 3000) * 10 + (digits == 43500) + STRLEN(STRMID(s, n, 1))"),
            "long 11");
}

// A long text that was counted once knows its length from then on.
TEST(TextTails, RememberTheLengthOfALongTextOnceCounted) {
  ScriptRun run;
  std::size_t length = 0;
  EXPECT_EQ(run.Run("s := ANYTOS(\"%5000s\", \"x\"); t := ANYTOS(\"%4000s\", \"x\"); "
                    "STRLEN(s) + STRLEN(t)"),
            "long 9000");
  EXPECT_TRUE(KnownTextLength(run.context.variableValues[run.context.FindVariable("s")], length));
  EXPECT_EQ(length, 5000u);
  EXPECT_FALSE(KnownTextLength(run.context.variableValues[run.context.FindVariable("t")], length))
      << "short texts are counted each time";
  EXPECT_EQ(run.Run("STRMID(s, 4999, 1) + STRMID(t, 3999, 7)"), "string xx");
}

// Short tails, and tails that would keep a far longer text alive, are
// copied instead of shared.
TEST(TextTails, ShareOnlyLongTailsOfTextsNotMuchLonger) {
  ScriptRun run;
  std::size_t length = 0;
  EXPECT_EQ(run.Run("s := ANYTOS(\"%100000s\", \"x\"); STRLEN(s)"), "long 100000");
  // Borrowed from the variable s, which keeps the text alive; only the three tails below are
  // released.
  const Handle text = run.context.variableValues[run.context.FindVariable("s")];
  const Handle longTail = NewTextTail(text, 50000, 100000);
  EXPECT_TRUE(KnownTextLength(longTail, length));
  EXPECT_EQ(length, 50000u);
  const Handle shortTail = NewTextTail(text, 99000, 100000);
  EXPECT_FALSE(KnownTextLength(shortTail, length));
  const Handle farTail = NewTextTail(longTail, 45000, 50000);
  // Asked before TextLength, because counting a text of 5000 characters can make its length known.
  EXPECT_FALSE(KnownTextLength(farTail, length)) << "5000 of 100000 characters";
  EXPECT_EQ(TextLength(farTail), 5000u);
  EXPECT_EQ(std::string(CellOf(farTail).text), std::string(4999, ' ') + "x");
  for (Handle h : {longTail, shortTail, farTail}) Release(h);
}

}  // namespace
}  // namespace varnel::testing
