// A view's context has the document's main context as parent: names resolve
// in the parent first, parent functions run in the parent, and PROGRAM
// values never cross between the two. These tests build the document, the
// main context and a view's context by hand over a recording platform.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "library/library.h"
#include "script/cell_pool.h"
#include "script/program_context.h"
#include "script/script_document.h"
#include "script/state_codes.h"
#include "support/recording_platform.h"
#include "support/scratch_folder.h"
#include "support/script_run.h"
#include "support/test_cells.h"

namespace varnel {
namespace {

using testing::RecordingPlatform;
using testing::RunText;
using testing::ScratchFolder;
using testing::ViewOwnerStub;

using Texts = std::vector<std::string>;

// Builds the contexts with their constructor instead of CreateContext, so no default program runs
// and both start without names. InMain and InView run a text in one of the two and give type and
// value as one string, such as "long 5", "NOT VALID" for a missing value or "error 17" for a
// failed run.
class ParentContextTest : public ::testing::Test {
 protected:
  ParentContextTest() { RegisterLibrary(); }

  std::string InMain(std::string_view text) { return RunText(main_, text); }
  std::string InView(std::string_view text) { return RunText(*view_, text); }

  // The texts of the message boxes shown since the last call.
  Texts Boxes() {
    // The copy is taken before the clear, so a test with two failing runs can check the box of one
    // without seeing the other.
    Texts texts = platform_.Texts();
    platform_.boxes.clear();
    return texts;
  }

  // Declaration order matters here: the document keeps to the platform, the contexts to the
  // document, and the view to main_. Members go in reverse order, so the view is destroyed before
  // its parent.
  RecordingPlatform platform_;
  ScriptDocument document_{platform_};
  ProgramContext main_{nullptr, document_, document_};
  ViewOwnerStub viewOwner_{OwnerKind::TextView};
  // Held by pointer so that a test can destroy the view early and go on using main_.
  std::unique_ptr<ProgramContext> view_ =
      std::make_unique<ProgramContext>(&main_, viewOwner_, document_);
};

TEST_F(ParentContextTest, ViewReadsTheMainVariable) {
  EXPECT_EQ("long 5", InMain("m := 5"));
  EXPECT_EQ("long 6", InView("m + 1"));
  // An index of -1 means the name has no entry. The view used m without making a variable of its
  // own for it.
  EXPECT_EQ(-1, view_->FindVariable("m"));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ParentContextTest, ViewAssignsTheMainVariable) {
  InMain("m := 5");
  EXPECT_EQ("string s", InView("m := \"s\""));
  EXPECT_EQ("string s", InMain("m"));
  EXPECT_EQ(-1, view_->FindVariable("m"));
}

TEST_F(ParentContextTest, NameTheMainNeverMetBelongsToTheView) {
  EXPECT_EQ("long 3", InView("own := 3"));
  EXPECT_EQ(-1, main_.FindVariable("own"));
  // Index 0 is a valid entry, so the check is for zero or more.
  EXPECT_LE(0, view_->FindVariable("own"));
  EXPECT_EQ("long 3", InView("own"));
}

// Merely reading own in the main gives it an entry there, still without a value. Since the parent
// is searched first, that empty entry now hides the view's 3, and the view's next assignment lands
// in the main.
TEST_F(ParentContextTest, NameTheMainMeetsLaterResolvesInTheMainFromThenOn) {
  InView("own := 3");
  EXPECT_EQ("NOT VALID", InMain("own"));
  EXPECT_EQ("NOT VALID", InView("own"));
  EXPECT_EQ("long 4", InView("own := 4"));
  EXPECT_EQ("long 4", InMain("own"));
}

TEST_F(ParentContextTest, ViewReadsAndAssignsMainArrayElements) {
  InMain("a[3] := 4");
  EXPECT_EQ("long 8", InView("a[3] * 2"));
  EXPECT_EQ("NOT VALID", InView("a[4]"));
  EXPECT_EQ("long 9", InView("a[5000] := 9"));
  EXPECT_EQ("long 9", InMain("a[5000]"));
  EXPECT_EQ("long 4", InMain("a[3]"));
  EXPECT_EQ(-1, view_->FindArray("a"));
  int index = main_.FindArray("a");
  ASSERT_LE(0, index);
  // Index 5000 needs at least 5001 slots. The array grew beyond that, to 6144, while a[3] kept its
  // value.
  EXPECT_EQ(6144u, main_.arrays[index].slots.size());
}

TEST_F(ParentContextTest, MainFunctionSeesTheMainVariables) {
  InMain("k := 10; g(d) := {k + d}");
  EXPECT_EQ("long 11", InView("g(1)"));
  // The assignment in the view changes the main's k before the call, so g adds 1 to 20 instead of
  // 10.
  EXPECT_EQ("long 21", InView("k := 20; g(1)"));
  EXPECT_EQ(-1, view_->FindFunction("g"));
}

// The parameter d has the same name as a main variable holding 7. During the call it stands for
// 21, giving 42, and afterwards the main's 7 is back.
TEST_F(ParentContextTest, MainFunctionBindsItsParameterInTheMain) {
  InMain("h(d) := {d * 2}; d := 7");
  EXPECT_EQ("long 42", InView("h(21)"));
  EXPECT_EQ("long 7", InMain("d"));
}

// PUSH inside p uses the value stack of the context the function runs in. The view therefore finds
// nothing to pop, though it made the call, and the 5 waits on the main's stack.
TEST_F(ParentContextTest, MainFunctionRunsInTheMainContext) {
  InMain("p(v) := {PUSH(v)}");
  EXPECT_EQ("long 5", InView("p(5)"));
  EXPECT_EQ("NOT VALID", InView("POP(0)"));
  EXPECT_EQ("long 5", InMain("POP(0)"));
}

TEST_F(ParentContextTest, ViewHasItsOwnValueStack) {
  InView("PUSH(3)");
  // The main is asked first: with a shared stack this POP would take the 3 and the next check
  // would fail.
  EXPECT_EQ("NOT VALID", InMain("POP(0)"));
  EXPECT_EQ("long 3", InView("POP(0)"));
}

TEST_F(ParentContextTest, FunctionTheMainNeverMetBelongsToTheView) {
  EXPECT_EQ("long 2", InView("q(x) := {x + 1}; q(1)"));
  EXPECT_EQ(-1, main_.FindFunction("q"));
  EXPECT_LE(0, view_->FindFunction("q"));
}

// The broken text still leaves h known to the main, so the view's call resolves there and fails
// with state 17 instead of making a function h in the view. The # in a listing marks where the run
// stopped.
TEST_F(ParentContextTest, MainFunctionWhoseCallWasNeverClosedIsNotDefined) {
  EXPECT_EQ("error 4", InMain("h(1"));
  EXPECT_EQ(Texts{"Too many operators/beginning parentheses.\n\nh(1#\n"}, Boxes());
  EXPECT_EQ("error 17", InView("h(2)"));
  EXPECT_EQ(STATE_FUNCTION_NOT_DEFINED, document_.state);
  EXPECT_EQ(Texts{"Function not defined.\n\nh(2)#\n"}, Boxes());
}

// Unlike the unclosed call above, u(1) is complete. A known function without a body then gives NOT
// VALID quietly, in the view as in the main.
TEST_F(ParentContextTest, MainFunctionCalledButNeverDefinedGivesNotValid) {
  EXPECT_EQ("NOT VALID", InMain("u(1)"));
  EXPECT_EQ("NOT VALID", InView("u(2)"));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ParentContextTest, MainFunctionCalledWithAnotherArgumentCount) {
  InMain("w(x) := {x}");
  EXPECT_EQ("error 7", InView("w(1, 2)"));
  EXPECT_EQ(Texts{"Invalid number of arguments.\n\nw(1,2)#\n"}, Boxes());
}

TEST_F(ParentContextTest, BlockCannotBeGivenToAMainVariable) {
  InMain("m := 1");
  EXPECT_EQ("error 20", InView("m := {1}"));
  EXPECT_EQ(STATE_PROGRAM_TO_PARENT, document_.state);
  EXPECT_EQ(Texts{"Cannot give a PROGRAM type value to the parents variable.\n\n{m:=#{1}}\n"},
            Boxes());
  // The refusal comes before anything is stored, so the old value is still there.
  EXPECT_EQ("long 1", InMain("m"));
}

TEST_F(ParentContextTest, ViewVariableOfItsOwnHoldsABlock) {
  EXPECT_EQ("long 1", InView("own := {1}; EXECUTE(own)"));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ParentContextTest, BlockCannotBeReadFromAMainVariable) {
  InMain("b := {1}");
  EXPECT_EQ("error 21", InView("b"));
  EXPECT_EQ(STATE_PROGRAM_FROM_PARENT, document_.state);
  EXPECT_EQ(Texts{"Do not use a PROGRAM type value from the parents variable.\n\n{b#}\n"}, Boxes());
  // The block itself is unharmed: the main, which owns it, can still execute it.
  EXPECT_EQ("long 1", InMain("EXECUTE(b)"));
}

TEST_F(ParentContextTest, BlockCannotBeReadFromAMainArrayElement) {
  InMain("c[0] := {1}");
  EXPECT_EQ("error 21", InView("c[0]"));
  EXPECT_EQ(STATE_PROGRAM_FROM_PARENT, document_.state);
  EXPECT_EQ(Texts{"Do not use a PROGRAM type value from the parents variable.\n\n{c#[0]}\n"},
            Boxes());
}

// An element assignment is refused with state 21, where a plain variable gives 20. The element
// stays without a value.
TEST_F(ParentContextTest, BlockCannotBeGivenToAMainArrayElement) {
  InMain("c[0] := 1");
  EXPECT_EQ("error 21", InView("c[1] := {2}"));
  EXPECT_EQ(STATE_PROGRAM_FROM_PARENT, document_.state);
  EXPECT_EQ(Texts{"Do not use a PROGRAM type value from the parents variable.\n\n{c[1]:=#{2}}\n"},
            Boxes());
  EXPECT_EQ("NOT VALID", InMain("c[1]"));
}

TEST_F(ParentContextTest, BlockCannotBeReturnedByAMainFunction) {
  // The outer braces are the function's body and the inner ones a block that the body returns.
  // Called from the main, the same function gives that block as its value.
  InMain("q(x) := {{x}}");
  EXPECT_EQ("error 21", InView("q(1)"));
  EXPECT_EQ(STATE_PROGRAM_FROM_PARENT, document_.state);
  EXPECT_EQ(Texts{"Do not use a PROGRAM type value from the parents variable.\n\n{q#(1)}\n"},
            Boxes());
  EXPECT_EQ("program {x}", InMain("q(1)"));
}

// The view's variable own1 and the main's x both have index 0, so a listing
// made from the wrong tables shows the wrong name.
TEST_F(ParentContextTest, FailureInsideAMainFunctionListsItFromTheMainTables) {
  InView("own1 := 1");
  InMain("r(x) := {x / 0}");
  EXPECT_EQ("error 24", InView("r(1)"));
  // The innermost level is listed first: the main's body stopped at the division, then the view's
  // call that led there.
  EXPECT_EQ(Texts{"Invalid mathematical expression encountered.\n\n{x/#0}\n{r#(1)}\n"}, Boxes());
}

TEST_F(ParentContextTest, ViewListingNamesMainAndOwnVariables) {
  InView("own := 1");
  InMain("m := 0");
  // Both names are the first variable of their own context, so their indexes alone cannot tell
  // them apart. The listing must also know which context each one belongs to.
  EXPECT_EQ("error 24", InView("own / m"));
  EXPECT_EQ(Texts{"Invalid mathematical expression encountered.\n\n{own/#m}\n"}, Boxes());
}

TEST_F(ParentContextTest, ClearInTheViewLeavesTheMainNames) {
  InMain("m := 5; f(x) := {x}; a[0] := 1");
  InView("CLEAR(\"m\"); CLEAR(\"f(0)\"); CLEAR(\"a[0]\")");
  InView("CLEAR(\"\")");
  EXPECT_EQ("long 5", InMain("m"));
  EXPECT_EQ("long 2", InMain("f(2)"));
  EXPECT_EQ("long 1", InMain("a[0]"));
  EXPECT_TRUE(Boxes().empty());
}

// Calls look in the parent first, but GETFUNCDEF does not: a main function gives an empty string.
// The definition comes back without the spaces it was typed with.
TEST_F(ParentContextTest, GetFuncDefInTheViewKnowsOnlyItsOwnFunctions) {
  InMain("f(x) := {x}");
  EXPECT_EQ("string ", InView("GETFUNCDEF(\"f(0)\")"));
  EXPECT_EQ("string g(y):={y+1}", InView("g(y) := {y + 1}; GETFUNCDEF(\"g(0)\")"));
}

TEST_F(ParentContextTest, DestroyingTheViewLeavesTheMainIntact) {
  InMain("m := \"keep\"; a[0] := \"el\"; f(x) := {x}");
  InView("m := m + \"!\"; a[1] := \"e2\"; own := \"v\"; PUSH(\"p\"); g(y) := {y}");
  // Counted after the view's run, so that only the destruction can change the numbers.
  std::size_t variables = main_.variableNames.size();
  std::size_t functions = main_.functions.size();
  view_.reset();
  EXPECT_EQ(variables, main_.variableNames.size());
  EXPECT_EQ(functions, main_.functions.size());
  // This text was computed by a run in the view but belongs to the main's variable, so it must
  // outlive the view.
  EXPECT_EQ("string keep!", InMain("m"));
  EXPECT_EQ("string el", InMain("a[0]"));
  EXPECT_EQ("string e2", InMain("a[1]"));
  EXPECT_EQ("long 3", InMain("f(3)"));
  EXPECT_TRUE(Boxes().empty());
}

// Whatever a view holds of its own goes when it is destroyed; nothing of the
// main context goes with it.
TEST_F(ParentContextTest, DestroyingTheViewReleasesExactlyWhatItHeld) {
  InMain("m := \"main\"");
  std::uint32_t before = Pool().LiveCount();
  auto other = std::make_unique<ProgramContext>(&main_, viewOwner_, document_);
  // Covers a variable, an array element, stack entries including a block, a function, and n, which
  // takes its value from the main's m. Releasing too little would leave the live count above
  // before; releasing too much would endanger m.
  RunText(*other,
          "own := \"v\" + \"w\"; b[7] := \"x\" + \"\"; PUSH(own); PUSH({1 + 2}); "
          "g(y) := {y}; n := m");
  other.reset();
  EXPECT_EQ(before, Pool().LiveCount());
  EXPECT_EQ("string main", InMain("m"));
}

// Covers CreateContext, which also runs a default program in the new context. Each test sets the
// platform's executable directory first, because the program is looked for during creation.
class ContextCreationTest : public ::testing::Test {
 protected:
  ContextCreationTest() { RegisterLibrary(); }

  // Default programs are looked for beside the executable.
  void WriteProgram(const std::string& name, const std::string& text) {
    scratch_.WriteFile("bin/" + name, text);
  }

  // Must be declared before directory_, whose initializer makes the folder in it.
  ScratchFolder scratch_;
  std::string directory_ = scratch_.MakeFolder("bin");
};

TEST_F(ContextCreationTest, MainContextRunsDefaultPrg) {
  WriteProgram("default.prg", "seven := 7; twice(x) := {x * 2}");
  RecordingPlatform platform;
  platform.executableDirectory = directory_;
  ScriptDocument document(platform);
  std::unique_ptr<ProgramContext> main = CreateContext(nullptr, document, document);
  EXPECT_EQ("long 14", RunText(*main, "twice(seven)"));
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(ContextCreationTest, ViewContextsRunTheirOwnDefaultPrograms) {
  // An empty program is enough to keep the main's creation from reporting a missing file.
  WriteProgram("default.prg", "");
  WriteProgram("defaultt.prg", "kind := \"text\"");
  WriteProgram("defaultg.prg", "kind := \"graphics\"");
  RecordingPlatform platform;
  platform.executableDirectory = directory_;
  ScriptDocument document(platform);
  std::unique_ptr<ProgramContext> main = CreateContext(nullptr, document, document);
  ViewOwnerStub textView(OwnerKind::TextView), graphicsView(OwnerKind::GraphicsView);
  std::unique_ptr<ProgramContext> text = CreateContext(main.get(), textView, document);
  std::unique_ptr<ProgramContext> graphics = CreateContext(main.get(), graphicsView, document);
  // Both programs assign the same name, yet neither value replaces the other, because the main
  // never met kind. Had it done so, both views would have written to the one main variable.
  EXPECT_EQ("string text", RunText(*text, "kind"));
  EXPECT_EQ("string graphics", RunText(*graphics, "kind"));
  EXPECT_EQ(-1, main->FindVariable("kind"));
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(ContextCreationTest, MissingDefaultProgramIsReportedAndTheContextWorks) {
  RecordingPlatform platform;
  platform.executableDirectory = directory_;
  ScriptDocument document(platform);
  std::unique_ptr<ProgramContext> main = CreateContext(nullptr, document, document);
  // The last place searched: beside the executable, where it belongs.
  EXPECT_EQ(Texts{"Could not open the file " + directory_ + "default.prg."}, platform.Texts());
  EXPECT_EQ("long 2", RunText(*main, "1 + 1"));
}

TEST_F(ContextCreationTest, FailingDefaultProgramIsReportedAndTheContextWorks) {
  WriteProgram("default.prg", "x := (");
  RecordingPlatform platform;
  platform.executableDirectory = directory_;
  ScriptDocument document(platform);
  std::unique_ptr<ProgramContext> main = CreateContext(nullptr, document, document);
  // A failure in a program file adds the program's name and line to the usual message and listing.
  // Creation still returns a usable context.
  EXPECT_EQ(Texts{"Too many operators/beginning parentheses.\n\nx:=(#\nIn the program default.prg, line 1.\n"}, platform.Texts());
  EXPECT_EQ("long 2", RunText(*main, "1 + 1"));
}

// Creates one context of each kind, so the main, text and graphics default programs must all be
// present and run: a missing or failing one would leave a box.
TEST_F(ContextCreationTest, ShippedDefaultProgramsRunWithoutMessages) {
  RecordingPlatform platform;
  platform.executableDirectory = VARNEL_RUNTIME_DIR;
  ScriptDocument document(platform);
  std::unique_ptr<ProgramContext> main = CreateContext(nullptr, document, document);
  ViewOwnerStub textView(OwnerKind::TextView), graphicsView(OwnerKind::GraphicsView);
  std::unique_ptr<ProgramContext> text = CreateContext(main.get(), textView, document);
  std::unique_ptr<ProgramContext> graphics = CreateContext(main.get(), graphicsView, document);
  EXPECT_TRUE(platform.boxes.empty());
}

}  // namespace
}  // namespace varnel
