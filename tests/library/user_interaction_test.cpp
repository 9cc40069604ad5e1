// GETUSERINPUT and ASKUSERYESNO against a platform that answers from queues.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_run.h"

namespace varnel::testing {
namespace {

TEST(GetUserInput, ShowsThePromptAndReturnsTheTextTyped) {
  ScriptRun run;
  run.platform.inputAnswers.push_back("12");
  // The script joins the line break into the prompt, which must reach the platform unchanged; ATOL
  // shows that the answer comes back as text.
  EXPECT_EQ(run.Run("ATOL(GETUSERINPUT(\"How many?\" + CHR(13) + CHR(10) + \"(1 to 99)\"))"),
            "long 12");
  ASSERT_EQ(run.platform.prompts.size(), 1u);
  EXPECT_EQ(run.platform.prompts[0], "How many?\r\n(1 to 99)");
  EXPECT_TRUE(run.platform.boxes.empty());
}

TEST(GetUserInput, GivesTheEmptyTextOnCancelAndForAnEmptyBox) {
  ScriptRun run;
  // No value stands for a cancelled box, the empty string for one confirmed without typing. A
  // script gets the same empty text for both.
  run.platform.inputAnswers.push_back(std::nullopt);
  run.platform.inputAnswers.push_back("");
  EXPECT_EQ(run.Run("GETUSERINPUT(\"a\")"), "string ");
  EXPECT_EQ(run.Run("GETUSERINPUT(\"\")"), "string ");
  // The second call shows that an empty prompt is still asked.
  EXPECT_EQ(run.platform.prompts.size(), 2u);
}

TEST(GetUserInput, KeepsTheTextUpToANulByte) {
  ScriptRun run;
  // The explicit size of 5 keeps the bytes after the NUL in the answer; built from the literal
  // alone, the string would already end at ab.
  run.platform.inputAnswers.push_back(std::string("ab\0cd", 5));
  EXPECT_EQ(run.Run("GETUSERINPUT(\"a\")"), "string ab");
}

TEST(GetUserInput, RefusesANumberAsPrompt) {
  ScriptRun run;
  // The type is checked before the platform is called, so no prompt is recorded.
  EXPECT_EQ(run.Run("GETUSERINPUT(5)"), "error 10");
  EXPECT_TRUE(run.platform.prompts.empty());
}

TEST(AskUserYesNo, AsksAYesNoQuestionWithTheQuestionIcon) {
  ScriptRun run;
  run.platform.boxAnswers.push_back(MessageAnswer::Yes);
  // Yes must come back as a nonzero value, which makes IF choose 1 over 2.
  EXPECT_EQ(run.Run("IF(ASKUSERYESNO(\"Draw the axes?\"), 1, 2)"), "long 1");
  ASSERT_EQ(run.platform.boxes.size(), 1u);
  EXPECT_EQ(run.platform.boxes[0].text, "Draw the axes?");
  EXPECT_EQ(run.platform.boxes[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(run.platform.boxes[0].icon, MessageIcon::Question);
  EXPECT_EQ(run.platform.boxes[0].helpContext, HELP_NONE);
}

TEST(AskUserYesNo, GivesZeroForEveryOtherAnswer) {
  for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel, MessageAnswer::Ok}) {
    // A fresh run for each answer keeps its queue and boxes apart from the others.
    ScriptRun run;
    run.platform.boxAnswers.push_back(answer);
    EXPECT_EQ(run.Run("ASKUSERYESNO(\"q\")"), "long 0");
  }
  ScriptRun run;
  EXPECT_EQ(run.Run("ASKUSERYESNO(1.5)"), "error 10");
  // The failure's report is the only box: the question was never asked.
  EXPECT_EQ(run.platform.Texts(),
            std::vector<std::string>{"Invalid type.\n\n{askuseryesno#(1.5)}\n"});
}

}  // namespace
}  // namespace varnel::testing
