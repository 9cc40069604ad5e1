// Execute and Compute Expression on documents, the views' programs, the
// stop request from inside the pump, and the guards of the document's
// commands.
#include <gtest/gtest.h>

#include <filesystem>

#include "document_fixture.h"
#include "script/state_codes.h"

namespace varnel::testing {
namespace {

using ExecutionTest = DocumentFixture;

// With n = 3 the main program runs both views: Table prints the squares 1, 4 and 9, and Summary
// adds them to 14. The expected list also fixes the window order that other tests index by: in a
// table document Windows()[0] is the main input, [1] is Summary and [2] is Table, the reverse of
// the view indices in doc.ini.
TEST_F(ExecutionTest, ExecuteFillsTheViewsFromTheMainInput) {
  WriteTableDocument("3");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  // Counts the calls besides keeping the last value, so that a repeated notification would show up
  // and not just a wrong final state.
  struct Toolbar : DocumentObserver {
    void RunningChanged(bool running) override {
      shownRunning = running;
      ++changes;
    }
    bool shownRunning = false;
    int changes = 0;
  } toolbar;
  workspace.SetObserver(&toolbar);
  document->Execute();
  EXPECT_EQ(0, document->state);
  EXPECT_EQ((std::vector<std::string>{"9999:Main Input - doc.vnl|3", "1:Summary - doc.vnl|sum 14",
                                      "0:Table - doc.vnl|1\r\n4\r\n9\r\n"}),
            Describe(*document));
  // Texts()[0] is evaluated only when the expectation fails, and then there is at least one box,
  // so indexing an empty list cannot happen here.
  EXPECT_TRUE(platform.boxes.empty()) << platform.Texts()[0];
  EXPECT_FALSE(document->Executing());
  EXPECT_EQ(0, workspace.RunningCount());
  // One change to running and one back to idle, for a run that also starts two view programs.
  EXPECT_EQ(2, toolbar.changes);
  EXPECT_FALSE(toolbar.shownRunning);
  // The observer is a local of this test while the workspace belongs to the fixture and outlives
  // it, so it is detached before it goes out of scope. The second run below is therefore not
  // counted.
  workspace.SetObserver(nullptr);

  // A second run adds to what the windows show.
  document->Execute();
  EXPECT_EQ("1\r\n4\r\n9\r\n1\r\n4\r\n9\r\n", document->Windows()[2]->WindowText());
}

// Starting a run does not clear the windows. A view's text stays until its own program prints, and
// the print is then appended.
TEST_F(ExecutionTest, WindowsWhoseProgramsDidNotRunKeepTheirText) {
  WriteTableDocument("2");
  // doc.vs1 holds the saved contents of [Window1], which is the window on view 0, Table. It comes
  // back as Windows()[2], not [1].
  folder.WriteFile("doc.vs1", "restored");
  // A main program that never calls EXECVIEWTEMPLATES, so neither view's program runs. The file is
  // replaced again below with the document still open, which works because Execute reads the main
  // program anew.
  folder.WriteFile("main.prg", "1");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  document->Windows()[1]->SetWindowText("typed");
  document->Execute();
  EXPECT_EQ("typed", document->Windows()[1]->WindowText());
  EXPECT_EQ("restored", document->Windows()[2]->WindowText());
  // Output goes on after the text the window holds.
  folder.WriteFile("main.prg", "nl := CHR(10); n := 1; EXECVIEWTEMPLATES(0)");
  document->Execute();
  EXPECT_EQ("typedsum 1", document->Windows()[1]->WindowText());
  EXPECT_EQ("restored1\r\n", document->Windows()[2]->WindowText());
}

TEST_F(ExecutionTest, EditsOfTheMainInputWindowAreRun) {
  WriteTableDocument("3");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  // Execute takes the text from the window into mainInput before it runs, so GETCONFIG(0) yields 2
  // and not the 3 from the file: 1 + 4 gives "sum 5".
  document->Windows()[0]->SetWindowText("2");
  document->Execute();
  EXPECT_EQ("2", document->mainInput);
  EXPECT_EQ("sum 5", document->Windows()[1]->WindowText());
}

// With no main program given, the fixture writes no MainProgramFileName, and the main input is
// itself run as the program. The view then sees the x it set.
TEST_F(ExecutionTest, WithoutMainProgramTheMainInputRuns) {
  Document* document = OpenWithViews("x := 6 * 7; EXECVIEWTEMPLATES(0)", {"PRINT(x)"});
  ASSERT_NE(nullptr, document);
  document->Execute();
  EXPECT_EQ("42", document->Windows()[1]->WindowText());
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(ExecutionTest, AMissingMainProgramIsToldAndTheMainInputRuns) {
  folder.WriteFile("t.tml", "[Description]\nMainProgramFileName=gone.prg\n");
  // The main input is broken on purpose: its compile error in the second box proves that it was
  // run after the main program could not be opened.
  folder.WriteFile("doc.vnl", "1 +");
  folder.WriteFile("doc.ini", "[Description]\nTemplateFile=t.tml\n");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  document->Execute();
  ASSERT_EQ(2u, platform.boxes.size());
  EXPECT_NE(std::string::npos, platform.boxes[0].text.find("Could not open the file "));
  EXPECT_NE(std::string::npos, platform.boxes[0].text.find("gone.prg."));
  EXPECT_EQ("Operand expected.\n\n1+#\nIn the main input.\n", platform.boxes[1].text);
  EXPECT_EQ(MessageIcon::Stop, platform.boxes[1].icon);
  // The help topic of an error report is a base number plus the state code, so each state leads to
  // a topic of its own.
  EXPECT_EQ(HELP_ERROR_REPORT + STATE_OPERAND_EXPECTED, platform.boxes[1].helpContext);
}

TEST_F(ExecutionTest, AViewWithoutProgramFileRunsItsSetupText) {
  WriteTableDocument("2");
  // Has to follow WriteTableDocument, which writes the file. The template still names summary.prg,
  // unlike in the next test, where the name itself is empty.
  std::filesystem::remove(folder.Root() / "summary.prg");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  // The setup text runs as the view's program in the same way a file would, and so sees the main
  // program's n.
  TextWindow(*document, 1).configText = "PRINTF(\"setup ran with n=%ld\", n)";
  document->Execute();
  EXPECT_EQ("setup ran with n=2", document->Windows()[1]->WindowText());
  // The search fell back to the empty default0.prg beside the executable.
  EXPECT_TRUE(platform.boxes.empty());
}

// An empty ProgramFileName goes to default0.prg at once, wherever the
// document was named from: named bare on the command line, the document
// file itself was once found and run as the view's program.
TEST_F(ExecutionTest, AViewOfNoProgramFileRunsItsSetupTextWhateverTheCommandLine) {
  folder.WriteFile("t.tml",
                   "[Description]\nNoOfViews=1\nMainProgramFileName=main.prg\n"
                   "[View0]\nTitleText=Out\nProgramFileName=\n");
  folder.WriteFile("main.prg", "EXECVIEWTEMPLATES(0)");
  // Main input and setup text print different words, so the window tells which of the two was run
  // as the view's program.
  folder.WriteFile("doc.vnl", "PRINT(\"the main input ran\")");
  folder.WriteFile("doc.ini",
                   "[Description]\nNoOfWindows=1\nTemplateFile=t.tml\n[Window0]\nWindowType=0\n");
  // doc.vw0 holds the setup text of [Window0]. That window still ends up at Windows()[1], because
  // the main input window comes first even though doc.ini does not list it.
  folder.WriteFile("doc.vw0", "PRINT(\"the setup text ran\")");
  for (const std::string commandLine : {"doc.vnl", "", "doc.vnl --save"}) {
    platform.commandLine = commandLine;
    Document* document = Open("doc.vnl");
    ASSERT_NE(nullptr, document);
    document->Execute();
    // PRINT writes a string with its quotes, hence the escaped quotes here. PRINTF with %s or %ld,
    // as in the table programs, writes none.
    EXPECT_EQ("\"the setup text ran\"", document->Windows()[1]->WindowText()) << commandLine;
    EXPECT_TRUE(platform.boxes.empty()) << commandLine << ": " << platform.Texts()[0];
    // Closes the document so that the next command line meets a fresh one with an empty window.
    // The boxes are not cleared between the rounds, so a message from any round would fail the
    // test.
    workspace.CloseDocument(*document);
  }
}

// A template kept in a folder of its own, away from its documents, brings
// its main program and its views' programs from beside it.
TEST_F(ExecutionTest, ProgramsBesideAMovedTemplateAreFound) {
  // Template and document lie in sibling folders and doc.ini names the template by the path
  // returned here. A search beside the document alone would find neither main.prg nor out.prg.
  const std::string templatePath =
      folder.WriteFile("templates/t.tml",
                       "[Description]\nNoOfViews=1\nMainProgramFileName=main.prg\n"
                       "[View0]\nTitleText=Out\nProgramFileName=out.prg\n");
  folder.WriteFile("templates/main.prg", "x := 6 * 7; EXECVIEWTEMPLATES(0)");
  folder.WriteFile("templates/out.prg", "PRINT(x)");
  folder.WriteFile("docs/doc.vnl", "");
  folder.WriteFile("docs/doc.ini", "[Description]\nNoOfWindows=1\nTemplateFile=" + templatePath +
                                       "\n[Window0]\nWindowType=0\n");
  folder.WriteFile("docs/doc.vw0", "");
  Document* document = Open("docs/doc.vnl");
  ASSERT_NE(nullptr, document);
  document->Execute();
  EXPECT_EQ("42", document->Windows()[1]->WindowText());
  EXPECT_TRUE(platform.boxes.empty()) << platform.Texts()[0];
}

// The error in v1 ends the whole run, not just that view: v2 prints nothing and the main program
// does not reach its SETCONFIG, which is why mainInput is still empty. The single box shows that
// the main program does not report the same failure again.
TEST_F(ExecutionTest, AFailingViewIsReportedOnceAndStopsTheViewsAfterIt) {
  Document* document = OpenWithViews("", {"PRINT(\"a\")", "PRINT(\"b\"); 1 + ", "PRINT(\"c\")"},
                                     "EXECVIEWTEMPLATES(0); SETCONFIG(\"after\")");
  ASSERT_NE(nullptr, document);
  document->Execute();
  EXPECT_EQ(STATE_OPERAND_EXPECTED, document->state);
  EXPECT_EQ((std::vector<std::string>{
                "Operand expected.\n\nprint(\"b\");1+#\nIn the program v1.prg, line 1.\n"}),
            platform.Texts());
  EXPECT_EQ("\"a\"", document->Windows()[1]->WindowText());
  EXPECT_EQ("", document->Windows()[3]->WindowText());
  EXPECT_EQ("", document->mainInput);
}

// ABORT keeps what was printed before it and shows its own text with no line on where it happened.
// Table stays empty because the views run in window order, and Summary's window comes before
// Table's.
TEST_F(ExecutionTest, AnAbortInAViewEndsTheRunWithItsTextAlone) {
  WriteTableDocument("2");
  folder.WriteFile("summary.prg", "PRINT(\"shown\"); ABORT(\"Stopped here.\"); PRINT(\"never\")");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  document->Execute();
  EXPECT_EQ(STATE_PROGRAM_ABORT, document->state);
  EXPECT_EQ((std::vector<std::string>{"Stopped here."}), platform.Texts());
  EXPECT_EQ(HELP_SEND_MESSAGE, platform.boxes[0].helpContext);
  EXPECT_EQ("\"shown\"", document->Windows()[1]->WindowText());
  EXPECT_EQ("", document->Windows()[2]->WindowText());
}

TEST_F(ExecutionTest, ExecuteChosenDuringTheRunOffersToStopIt) {
  // The loop has no end of its own, so the test can finish only if the stop request works.
  folder.WriteFile("doc.vnl", "i := 0; WHILE({1}, {i := i + 1})");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  bool asking = false;
  // The first question is answered with Cancel and the run goes on; a later pump asks again, and
  // Ok stops it. That is why the question is expected twice before the stop message.
  platform.boxAnswers = {MessageAnswer::Cancel, MessageAnswer::Ok};
  platform.onPump = [&] {
    // The run is in its main program by the third pump.
    if (!document->Executing() || asking || platform.pumpCount < 3) return;
    // Set around the nested Execute so that a pump inside it does not ask once more. It is reset
    // afterwards, since the second question is wanted.
    asking = true;
    document->Execute();
    asking = false;
  };
  document->Execute();
  EXPECT_EQ(STATE_USER_STOPPED, document->state);
  const std::string question =
      "The program is still executing the template.\nDo you want to stop it?";
  EXPECT_EQ((std::vector<std::string>{question, question, "User stopped execution."}),
            platform.Texts());
  EXPECT_EQ(MessageButtons::OkCancel, platform.boxes[0].buttons);
  EXPECT_FALSE(document->Executing());
}

// The stop arrives while default.prg is running, yet it has to end the main program too. If the
// request were dropped between the two, the endless main input would run on.
TEST_F(ExecutionTest, AStopWhileTheDefaultProgramRunsEndsTheRun) {
  folder.WriteFile("default.prg", "i := 0; WHILE({i < 10000}, {i := i + 1})");
  folder.WriteFile("doc.vnl", "WHILE({1}, {0})");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  platform.boxAnswers = {MessageAnswer::Ok};
  bool asked = false;
  // Pumps are counted from here because the count may already have risen while the document was
  // opened. The run's own first pump is before + 1, so before + 2 is the first one that passes the
  // check below.
  const int before = platform.pumpCount;
  platform.onPump = [&] {
    // The run's first pump is Execute's own; the next are the default
    // program's.
    if (!document->Executing() || platform.pumpCount < before + 2 || asked) return;
    asked = true;
    document->Execute();
  };
  document->Execute();
  EXPECT_EQ(STATE_USER_STOPPED, document->state);
  EXPECT_EQ("User stopped execution.", platform.boxes.back().text);
  EXPECT_EQ(2u, platform.boxes.size());
}

// A stop chosen in the run's very first pump, before the new main context
// runs its default program, is not forgotten by that program's compile; a
// stop left over from the last run does not end the next one.
TEST_F(ExecutionTest, AStopAsTheRunBeginsEndsItBeforeAnyProgram) {
  folder.WriteFile("default.prg", "d := 1");
  // The program leaves a file behind as its first act, so whether the file exists tells if the
  // main input ran at all.
  folder.WriteFile("doc.vnl", "OPENFILE(\"ran\", \"w\"); 0");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  platform.boxAnswers = {MessageAnswer::Ok};
  bool asked = false;
  platform.onPump = [&] {
    if (!document->Executing() || asked) return;
    asked = true;
    document->Execute();
  };
  document->Execute();
  EXPECT_EQ(STATE_USER_STOPPED, document->state);
  EXPECT_EQ("User stopped execution.", platform.boxes.back().text);
  EXPECT_EQ(2u, platform.boxes.size());
  EXPECT_FALSE(std::filesystem::exists(folder.Path("ran")));
  EXPECT_FALSE(document->Executing());

  // Without the callback nobody asks for a stop in the second run, so ending with state 0 and the
  // file written shows that the earlier request was cleared.
  platform.onPump = nullptr;
  document->Execute();
  EXPECT_EQ(0, document->state);
  EXPECT_TRUE(std::filesystem::exists(folder.Path("ran")));
}

TEST_F(ExecutionTest, ComputeExpressionSeesTheMainProgramsVariables) {
  folder.WriteFile("doc.vnl", "answer := 6 * 7");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  auto& mainInput = TextWindow(*document, 0);
  // A single answer is enough: the first call below is turned away before it prompts, so the
  // answer is still there for the call after Execute.
  platform.inputAnswers = {"answer"};
  mainInput.ComputeExpression();  // never executed: nothing to run in
  EXPECT_TRUE(platform.prompts.empty());
  EXPECT_EQ((std::vector<std::string>{"The main program has not run yet: choose Execute first."}),
            platform.statusTexts);

  document->Execute();
  mainInput.ComputeExpression();
  EXPECT_EQ((std::vector<std::string>{"The program returned:\n42"}), platform.Texts());
  EXPECT_EQ(
      (std::vector<std::string>{"Enter a program the return value of which will be displayed."}),
      platform.prompts);
}

// Chosen in the main input window while the document runs, Compute
// Expression is refused as in every other window, and the run goes on
// marked as running until it is stopped.
TEST_F(ExecutionTest, ComputeExpressionIsRefusedWhileTheDocumentRuns) {
  folder.WriteFile("doc.vnl", "WHILE({1}, {1})");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  // Answers are ready in case a prompt did open. The test then fails on the recorded prompts.
  platform.inputAnswers = {"1", "1"};
  platform.boxAnswers = {MessageAnswer::Ok};
  std::vector<bool> executing;
  platform.onPump = [&] {
    // The vector doubles as a once-only switch: it is empty until the first command below has been
    // tried, and later pumps return here.
    if (!document->Executing() || !executing.empty() || platform.pumpCount < 3) return;
    TextWindow(*document, 0).ComputeExpression();
    executing.push_back(document->Executing());
    // Goes straight to the document and past the window's command, so both ways in are shown to
    // refuse and to leave the running mark alone.
    document->ComputeExpressionInMainContext();
    executing.push_back(document->Executing());
    // Execute during a run asks whether to stop it, and the Ok answer is what ends the endless
    // main input.
    document->Execute();
  };
  document->Execute();
  EXPECT_EQ((std::vector<bool>{true, true}), executing);
  EXPECT_TRUE(platform.prompts.empty());
  EXPECT_EQ((std::vector<std::string>{
                "Another program is still running.", "Another program is still running.",
                "The program is still executing the template.\nDo you want to stop it?",
                "User stopped execution."}),
            platform.Texts());
  EXPECT_EQ(STATE_USER_STOPPED, document->state);
  EXPECT_FALSE(document->Executing());
}

// Program output, restored contents and SETCONFIG's own change aside, only
// what the user types marks the document modified.
TEST_F(ExecutionTest, ARunsOutputIsNoChangeOfTheUsers) {
  WriteTableDocument("3");
  // doc.vs2 belongs to [Window2], the Summary view, which is Windows()[1]. Restoring it must leave
  // the document unmodified, as checked right after opening.
  folder.WriteFile("doc.vs2", "restored");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  EXPECT_FALSE(document->Modified());
  document->Execute();
  EXPECT_EQ("1\r\n4\r\n9\r\n", document->Windows()[2]->WindowText());
  document->ClearAll();
  EXPECT_FALSE(document->Modified());
  // Type() enters text through the edit control as a user would, whereas the run's output and
  // ClearAll before it left the flag alone. ClearAll also emptied the window, so "typed" is its
  // whole text.
  auto& edit = dynamic_cast<MemoryEditControl&>(TextWindow(*document, 1).Edit());
  edit.Type("typed");
  EXPECT_EQ("typed", document->Windows()[1]->WindowText());
  EXPECT_TRUE(document->Modified());
}

// A run that ends inside another run's pump leaves the outer one marked
// and counted; the flag goes only when the run that set it ends.
TEST_F(ExecutionTest, ANestedRunLeavesTheOuterOneRunning) {
  folder.WriteFile("doc.vnl", "");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  {
    // The braces set the order in which the scopes end: the inner one goes at once, the outer one
    // at the end of the block. The checks between them see a document whose nested run is over but
    // whose own run is not.
    const Document::RunScope outer(*document);
    { const Document::RunScope inner(*document); }
    EXPECT_TRUE(document->Executing());
    EXPECT_EQ(1, workspace.RunningCount());
  }
  EXPECT_FALSE(document->Executing());
  EXPECT_EQ(0, workspace.RunningCount());
}

// The workbench follows the documents by what they tell: every change of
// the executing or modified flag, of the title and of the windows, once, as
// it happens.
TEST_F(ExecutionTest, TheObserverIsToldOfEveryChangeOnce) {
  // Writes each notification as a word into one list, so the final comparison checks order and
  // repetition as well as content.
  struct Log : DocumentObserver {
    void ExecutingChanged(Document& document) override {
      events.emplace_back(document.Executing() ? "executing" : "idle");
    }
    void ModifiedChanged(Document& document) override {
      events.emplace_back(document.Modified() ? "modified" : "unmodified");
    }
    void TitleChanged(Document& document) override {
      events.push_back("title " + document.Title());
    }
    void WindowsChanged(Document& document) override {
      events.push_back("windows " + std::to_string(document.Windows().size()));
    }
    void RunningChanged(bool running) override {
      events.emplace_back(running ? "running" : "all idle");
    }
    std::vector<std::string> events;
  } log;
  WriteTableDocument("2");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  // Attached after opening, so the log starts with the run and holds nothing from loading the
  // document.
  workspace.SetObserver(&log);
  document->Execute();
  auto& edit = dynamic_cast<MemoryEditControl&>(TextWindow(*document, 1).Edit());
  edit.Type("x");
  edit.Type("y");  // modified already
  // Saving under the same name clears the modified flag but brings no title event. Saving as
  // other.vnl next changes the title and, with the flag already clear, adds no second
  // "unmodified".
  EXPECT_TRUE(document->Save(folder.Path("doc.vnl")));
  EXPECT_TRUE(document->Save(folder.Path("other.vnl")));
  // A fourth window, on a view that already has one. Opening it reports the new count and does not
  // mark the document modified.
  document->OpenViewWindow(0);
  workspace.SetObserver(nullptr);
  EXPECT_EQ((std::vector<std::string>{"executing", "running", "idle", "all idle", "modified",
                                      "unmodified", "title other.vnl", "windows 4"}),
            log.events);
}

TEST_F(ExecutionTest, ComputeExpressionInAViewRunsInItsContext) {
  WriteTableDocument("2");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  TextView& summary = TextWindow(*document, 1);
  summary.ComputeExpression();
  EXPECT_TRUE(platform.prompts.empty());  // its program never ran
  EXPECT_EQ((std::vector<std::string>{"This view's program has not run yet: the main program "
                                      "runs it with EXECVIEWTEMPLATES."}),
            platform.statusTexts);
  document->Execute();
  // The first answer mixes both contexts: s = 1 + 4 = 5 comes from the view's program and n = 2
  // from the main program, which makes 7. The second shows that an error in a typed expression is
  // reported without a line naming a program.
  platform.inputAnswers = {"s + n", "1 +"};
  summary.ComputeExpression();
  summary.ComputeExpression();
  EXPECT_EQ((std::vector<std::string>{"The program returned:\n7", "Operand expected.\n\n1+#\n"}),
            platform.Texts());
}

// A view run twice in a row goes on after what its first run printed, also
// when the window has not shown that yet, and after the user's edits.
TEST_F(ExecutionTest, ARunAgainKeepsWhatTheLastRunPrinted) {
  Document* document =
      OpenWithViews("", {"PRINT(k)"}, "k := 1; EXECVIEWTEMPLATES(0); k := 2; EXECVIEWTEMPLATES(0)");
  ASSERT_NE(nullptr, document);
  document->Execute();
  EXPECT_EQ("12", document->Windows()[1]->WindowText());
  // Changes the control directly, so the next run has to pick up the control's present text and
  // not a copy kept from the last output.
  TextWindow(*document, 1).Edit().SetText("typed ");
  document->Execute();
  EXPECT_EQ("typed 12", document->Windows()[1]->WindowText());
}

// ONUPDATE stores a program that runs later in the view's context. The first view prints "u2 " and
// not "u1 " because k is looked up when UPDATEVIEWS runs, after it became 2.
TEST_F(ExecutionTest, ViewsCanBeDrivenAgainAfterTheRun) {
  Document* document =
      OpenWithViews("",
                    {"ONUPDATE({PRINTF(\"u%ld \", k)}); redraw := {PRINT(\"r\")}",
                     "ONUPDATE({PRINT(k); 1 + \"x\"})"},
                    "k := 1; EXECVIEWTEMPLATES(0); k := 2; UPDATEVIEWS(0); UPDATEVIEWS(0);"
                    "FORALLVIEWS(\"redraw\"); FORALLVIEWS(\"Redraw\")");
  ASSERT_NE(nullptr, document);
  document->Execute();
  // The second view's failing on-update program stops the first UPDATEVIEWS
  // and the main program.
  EXPECT_EQ(STATE_INVALID_TYPE, document->state);
  EXPECT_EQ("u2 ", document->Windows()[1]->WindowText());
  EXPECT_EQ("2", document->Windows()[2]->WindowText());
  EXPECT_EQ(1u, platform.boxes.size());
  // The view whose on-update program failed no longer holds one afterwards.
  EXPECT_EQ(NO_CELL, TextWindow(*document, 2).OnUpdateProgram());
}

// The name is matched with its case, so "Redraw" finds nothing, and the second view's redraw is a
// number, not a program, and is passed over. Neither counts as an error: the state stays 0 and the
// first view prints one "r" and one "u".
TEST_F(ExecutionTest, ForAllViewsRunsOnlyExactlyNamedPrograms) {
  Document* document = OpenWithViews(
      "", {"redraw := {PRINT(\"r\")}; ONUPDATE({PRINT(\"u\")})", "redraw := 5"},
      "EXECVIEWTEMPLATES(0); FORALLVIEWS(\"redraw\"); FORALLVIEWS(\"Redraw\"); UPDATEVIEWS(0)");
  ASSERT_NE(nullptr, document);
  document->Execute();
  EXPECT_EQ(0, document->state);
  EXPECT_EQ("\"r\"\"u\"", document->Windows()[1]->WindowText());
  EXPECT_EQ("", document->Windows()[2]->WindowText());
}

TEST_F(ExecutionTest, AnotherExecuteForgetsTheViewsContexts) {
  WriteTableDocument("2");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  document->Execute();
  // The first run has to leave a context behind, or the null check at the end would prove nothing.
  ASSERT_NE(nullptr, TextWindow(*document, 1).ViewContext());
  // A main program that drives the views without running their programs
  // first finds nothing to run in them.
  folder.WriteFile("main.prg", "UPDATEVIEWS(0); FORALLVIEWS(\"x\")");
  document->Execute();
  EXPECT_EQ(0, document->state);
  EXPECT_EQ(nullptr, TextWindow(*document, 1).ViewContext());
}

// The program reads its own source as the main input and replaces it with a longer text. The
// window follows, and unlike printed output the change marks the document modified.
TEST_F(ExecutionTest, MainInputFunctionsReadAndReplaceIt) {
  folder.WriteFile("doc.vnl", "SETCONFIG(GETCONFIG(0) + \"; 2\")");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  document->Execute();
  EXPECT_EQ("SETCONFIG(GETCONFIG(0) + \"; 2\"); 2", document->mainInput);
  EXPECT_EQ(document->mainInput, document->Windows()[0]->WindowText());
  EXPECT_TRUE(document->Modified());
}

// Commands that would pull the document away from under its running
// program are refused with a message while it runs.
TEST_F(ExecutionTest, GuardsRefuseWhileTheProgramRuns) {
  WriteTableDocument("1");
  folder.WriteFile("other.vnl", "");
  Document* document = Open("doc.vnl");
  Document* other = Open("other.vnl");
  ASSERT_NE(nullptr, document);
  ASSERT_NE(nullptr, other);
  // Written after opening and picked up by Execute. SENDMSG at its end puts "running" last in the
  // list of boxes, which shows that the refused commands did not cut the run short.
  folder.WriteFile("main.prg", "nl := CHR(10); n := 1; EXECVIEWTEMPLATES(0); SENDMSG(\"running\")");
  std::vector<bool> answers;
  platform.onPump = [&] {
    // Tries the commands in one pump of the run; once answers has entries, later pumps do nothing.
    if (!document->Executing() || !answers.empty()) return;
    answers.push_back(document->CanClose());
    answers.push_back(document->CanCloseFrame());
    answers.push_back(document->CanChangeTemplate());
    answers.push_back(workspace.CanQuit());
    answers.push_back(TextWindow(*document, 1).CanPrint());
    document->ClearAll();
    TextWindow(*document, 1).ComputeExpression();
    // Adds no message: the expected list holds a single refusal to clear, the one for the running
    // document.
    other->ClearAll();  // another document's run does not guard this one
  };
  document->Execute();
  EXPECT_EQ((std::vector<bool>{false, false, false, false, false}), answers);
  EXPECT_EQ((std::vector<std::string>{
                "Do not close the document while the main template is still executing.",
                "Do not close any windows while the main template is still executing.",
                "Do not change the template while the main template is still executing.",
                "Do not quit the program while the main template of one of the documents is "
                "still executing.",
                "Do not use printing while a program is still executing.",
                "Do not clear the views while the main template is still executing.",
                "Another program is still running.", "running"}),
            platform.Texts());
  EXPECT_EQ(MessageIcon::Stop, platform.boxes[0].icon);
  EXPECT_EQ("1\r\n", document->Windows()[2]->WindowText());
  // The same questions are answered with yes once the run has ended, so the refusal depends on the
  // running state alone.
  EXPECT_TRUE(document->CanClose());
  EXPECT_TRUE(workspace.CanQuit());
}

// The main input window keeps its "2" because it holds the user's input, not output. The windows
// stay open and only the views' text goes.
TEST_F(ExecutionTest, ClearAllEmptiesTheOutputWindowsOnly) {
  WriteTableDocument("2");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  document->Execute();
  document->ClearAll();
  EXPECT_EQ((std::vector<std::string>{"9999:Main Input - doc.vnl|2", "1:Summary - doc.vnl|",
                                      "0:Table - doc.vnl|"}),
            Describe(*document));
}

// The last line of a report names the program of the template that failed,
// and for a program file the line holding the failing call: the innermost
// one in that file, also when the failure itself lay in a function another
// program defined.
TEST_F(ExecutionTest, AReportEndsNamingTheProgramThatFailed) {
  struct Case {
    const char* what;
    std::string mainProgram;
    std::vector<std::string> views;
    const char* lastLine;
  };
  const Case cases[] = {
      {"main program, evaluation",
       "x := 1;\r\ny := 2;\r\nz := SIN(\"a\")",
       {},
       "In the program main.prg, line 3."},
      {"main program, compile", "x := 1;\r\n\r\ny := (2", {}, "In the program main.prg, line 3."},
      {"main program, in a block over several lines",
       "i := 0;\r\nWHILE({i < 3}, {\r\n  i := i + 1;\r\n  IF(i == 2, {LOG(\"x\")}, {0})\r\n})",
       {},
       "In the program main.prg, line 4."},
      {"view, in a function of the main program",
       "f(x) := {\r\nSIN(x)};\r\nEXECVIEWTEMPLATES(0)",
       {"PRINT(1);\r\nPRINT(f(\"a\"))"},
       "In the program v0.prg, line 2."},
      {"a text EXECUTE compiles",
       "x := 1;\r\nEXECUTE(\"y := (2\")",
       {},
       "In the program main.prg, line 2."},
      {"view's setup text", "EXECVIEWTEMPLATES(0)", {""}, "In the setup text of V0."},
      {"on-update program",
       "EXECVIEWTEMPLATES(0); UPDATEVIEWS(0)",
       {"ONUPDATE({1 + \"x\"})"},
       "In the on-update program of V0."},
      {"function of FORALLVIEWS",
       "EXECVIEWTEMPLATES(0); FORALLVIEWS(\"redraw\")",
       {"redraw := {1 + \"x\"}"},
       "In the function redraw of V0."},
  };
  for (const Case& c : cases) {
    // Each case expects exactly one box, so those of the case before are dropped first.
    platform.boxes.clear();
    Document* document = OpenWithViews("", c.views, c.mainProgram);
    ASSERT_NE(nullptr, document) << c.what;
    // An empty program text stands for the setup text case: v0.prg is then empty and the view runs
    // configText, here with an error in it. The check for no views comes first because views[0]
    // would not exist.
    if (!c.views.empty() && c.views[0].empty()) TextWindow(*document, 1).configText = "1 +";
    document->Execute();
    ASSERT_EQ(1u, platform.boxes.size()) << c.what;
    const std::string& report = platform.boxes[0].text;
    // The leading line break makes the comparison cover a whole line, so extra words in front of
    // the expected text would not pass.
    const std::string expectedEnd = std::string("\n") + c.lastLine + "\n";
    // An assertion and not an expectation: with a shorter report the unsigned subtraction below
    // would wrap and substr would throw.
    ASSERT_GE(report.size(), expectedEnd.size()) << c.what;
    EXPECT_EQ(expectedEnd, report.substr(report.size() - expectedEnd.size())) << c.what << ":\n"
                                                                              << report;
    workspace.CloseDocument(*document);
  }
}

// The failing call is on the second line, but the report says just "In the main input.", without
// the line number a program file gets. The # in the program text marks the place of the failure,
// right after sin.
TEST_F(ExecutionTest, TheMainInputNamesNoLine) {
  folder.WriteFile("doc.vnl", "x := 1;\r\nSIN(\"a\")");
  Document* document = Open("doc.vnl");
  ASSERT_NE(nullptr, document);
  document->Execute();
  ASSERT_EQ(1u, platform.boxes.size());
  EXPECT_EQ("Invalid type.\n\n{x:=1;sin#(\"a\")}\nIn the main input.\n", platform.boxes[0].text);
}

}  // namespace
}  // namespace varnel::testing
