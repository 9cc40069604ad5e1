// Listings of compiled programs: precedence and parentheses, calls, array
// elements, the marker, and programs that cannot be listed.
#include "script/program_listing.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cctype>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "script/builtin_table.h"
#include "script/cell_pool.h"
#include "script/parser.h"
#include "script/program_building.h"
#include "script/program_context.h"
#include "script/script_document.h"
#include "script/script_limits.h"
#include "script/state_codes.h"
#include "script/value_text.h"
#include "support/recording_platform.h"
#include "support/test_cells.h"

namespace varnel {
namespace {

using TextViewOwner = testing::ViewOwnerStub;

using testing::OwnedCell;

using testing::NewToken;

// Builds a compiled program from its postfix list written as words:
//   12  -3  2.5  "text"     literals (strings without blanks)
//   x  x&                   variable token, variable reference
//   a[]  a[]&               array token, array reference
//   f(2  f(2&               call of user function f with 2 arguments, its reference
//   sin(                    call of a named builtin
//   + - * / >= ... -- := ;  operators; :=[] and :=() are the element and
//                           function assignments
//   ^x ^a[] ^f(1            the parent context's variable, array, function
//   { ... }                 a nested block
//   <file> <nv>             a file value, the NOT VALID value
//   ?op                     a tokenizer-only cell that no program holds
class PostfixBuilder {
 public:
  // Building enters names in this context's tables, or in its parent's, and the cells hold just
  // their indexes. A program must therefore be listed with the same context it was built with.
  explicit PostfixBuilder(ProgramContext& context) : context_(context) {}

  // The words are split at white space, and the whole list counts as one block without braces of
  // its own. Callers own the program returned and put it in an OwnedCell.
  Handle Build(const std::string& words) {
    std::istringstream in(words);
    std::vector<std::string> list;
    for (std::string word; in >> word;) list.push_back(word);
    std::size_t next = 0;
    return BuildBlock(list, next);
  }

 private:
  // The position is shared by reference, so a nested call leaves it just behind its own "}". In "{
  // 1 } 2" the inner call takes "1" and "}", and the outer one goes on with "2". A block also ends
  // when the words run out.
  Handle BuildBlock(const std::vector<std::string>& words, std::size_t& next) {
    std::vector<Handle> elements;
    while (next < words.size()) {
      const std::string& word = words[next++];
      if (word == "}") break;
      elements.push_back(word == "{" ? BuildBlock(words, next) : Element(word));
    }
    return NewProgram(elements.data(), static_cast<std::uint32_t>(elements.size()));
  }

  // The order of the tests decides what a word is: special words and strings first, then numbers,
  // then operators, and whatever remains is a name.
  Handle Element(std::string word) {
    if (word == "<file>") {
      const Handle h = NewToken(TYPE_FILE, 0);
      // The cell was made as a bare token, so its file is set to null by hand; no real file is
      // needed for a listing.
      CellOf(h).file = nullptr;
      return h;
    }
    if (word == "<nv>") return NOT_VALID_HANDLE;
    if (word == "?op") return NewToken(TOKEN_OPERATOR, 0);
    if (word.front() == '"') return NewString(word.substr(1, word.size() - 2));
    // A '-' starts a number if a digit follows it; otherwise "-" and "--" go on to the operator
    // lookup.
    if (std::isdigit(static_cast<unsigned char>(word.front())) ||
        (word.size() > 1 && word.front() == '-' &&
         std::isdigit(static_cast<unsigned char>(word[1])))) {
      // A point or an 'e' makes the number a double, so 1e8 is a double and 12 a long.
      if (word.find_first_of(".e") != std::string::npos) return NewDouble(std::stod(word));
      return NewLong(std::stoi(word));
    }
    const int row = OperatorRow(word);
    if (row >= 0) return NewToken(TOKEN_BUILTIN, row);
    return Name(word);
  }

  static int OperatorRow(const std::string& word) {
    // These two spellings belong to this builder, so they are matched here and not by a name in
    // the table.
    if (word == ":=[]") return BUILTIN_ASSIGN_ELEMENT;
    if (word == ":=()") return BUILTIN_DEFINE_FUNCTION;
    // The search stops before the named functions, which Name looks up by their parenthesis. Whole
    // words are compared, so "--" cannot match "-".
    for (int row = 0; row < FIRST_NAMED_BUILTIN; ++row) {
      if (word == Builtin(row).name) return row;
    }
    return -1;
  }

  // Takes the marks off from the outside in: "^grid[]&" loses its '^', then its '&', and what is
  // left ends in "[]" and names the array grid. The '&' has to go first, or the ending would not
  // be recognised.
  Handle Name(std::string word) {
    const bool parent = word.front() == '^';
    if (parent) word.erase(0, 1);
    const bool reference = word.back() == '&';
    if (reference) word.pop_back();
    // A '^' word needs a context that has a parent, since the pointer is followed without a check.
    ProgramContext& table = parent ? *context_.Parent() : context_;

    if (word.size() > 2 && word.substr(word.size() - 2) == "[]") {
      word.resize(word.size() - 2);
      // Looked up before it is added, here and for functions and variables, so repeated words
      // share one index, as both uses of x in "x& x 1 +" must.
      int index = table.FindArray(word);
      if (index < 0) index = table.AddArray(word);
      if (parent) return NewToken(Kind(reference, REF_PARENT_ARRAY, TOKEN_PARENT_ARRAY), index);
      return NewToken(Kind(reference, REF_ARRAY, TOKEN_ARRAY), index);
    }
    const std::size_t paren = word.find('(');
    if (paren != std::string::npos) {
      const std::string name = word.substr(0, paren);
      const std::string count = word.substr(paren + 1);
      // No count after the parenthesis means a built-in, which is looked up in upper case: "sin("
      // becomes SIN.
      if (count.empty()) {
        std::string upper = name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return NewToken(TOKEN_BUILTIN, FindBuiltin(upper));
      }
      int index = table.FindFunction(name);
      if (index < 0) index = table.AddFunction(name);
      // The count goes into the function's table entry and not into the token. If a program writes
      // the same name with two counts, the later one holds for both calls.
      table.functions[index].argCount = std::stoi(count);
      // The parent's functions have a call token alone here, so a '&' on such a word has no
      // effect.
      if (parent) return NewToken(TOKEN_PARENT_FUNCTION, index);
      return NewToken(Kind(reference, REF_FUNCTION, TOKEN_FUNCTION), index);
    }
    int index = table.FindVariable(word);
    if (index < 0) index = table.AddVariable(word);
    if (parent) return NewToken(Kind(reference, REF_PARENT_VARIABLE, TOKEN_PARENT_VARIABLE), index);
    return NewToken(Kind(reference, REF_VARIABLE, TOKEN_VARIABLE), index);
  }

  static std::int16_t Kind(bool reference, std::int16_t referenceKind, std::int16_t tokenKind) {
    return reference ? referenceKind : tokenKind;
  }

  ProgramContext& context_;
};

// Lists programs built by hand from postfix words, either in the main context or in a view's
// context with the main as parent. Each listing uses the context that built the program.
class ProgramListingTest : public ::testing::Test {
 protected:
  std::optional<std::string> List(const std::string& postfix, int mark = 0) {
    // The program is released when this function returns; the listing is a string of its own and
    // outlives it.
    OwnedCell program(PostfixBuilder(main_).Build(postfix));
    return ListProgram(program.get(), mark, main_);
  }
  std::optional<std::string> ListInView(const std::string& postfix, int mark = 0) {
    OwnedCell program(PostfixBuilder(viewContext_).Build(postfix));
    return ListProgram(program.get(), mark, viewContext_);
  }
  // Both contexts report into the same document. Tests that check several failures set the state
  // back to STATE_OK in between, so that each check sees its own failure.
  int State() const { return document_.state; }

  testing::RecordingPlatform platform_;
  ScriptDocument document_{platform_};
  ProgramContext main_{nullptr, document_, document_};
  TextViewOwner view_;
  // Comes after main_ and view_, which it refers to.
  ProgramContext viewContext_{&main_, view_, document_};
};

// The postfix text is what gets built and the listing what gets compared. The source text is not
// compiled; it names the case when a check fails.
struct ListingCase {
  const char* source;  // what the program was written as
  const char* postfix;
  const char* listing;
};

TEST_F(ProgramListingTest, OperatorsGetParenthesesOnlyWhereNeeded) {
  // Operators of equal rank group from the left, so a-b-c needs nothing on the left and a-(b-c)
  // keeps its parentheses on the right. They are dropped on the right too where regrouping is
  // harmless, as in a*(b*c) and a+(b-c), but kept in a*(b/c). Comparisons share one rank: (a == b)
  // <= c loses its parentheses, a < (b < c) does not.
  const ListingCase cases[] = {
      {"x := a + b * c; PRINT((a - b) - (c - d))", "x& a b c * + := ; a b - c d - - print(",
       "{x:=a+b*c;print(a-b-(c-d))}"},
      {"f(x) := {-(x + 1)}", "x& f(1& { x 1 + -- } :=()", "{f(x):={-(x+1)}}"},
      {"a[i+1] := 2.5", "i 1 + a[]& 2.5 :=[]", "{a[i+1]:=2.5}"},
      {"-(-a)", "a -- --", "{-(-a)}"},
      {"-a", "a --", "{-a}"},
      {"-a * b", "a -- b *", "{-a*b}"},
      {"-(a * b)", "a b * --", "{-(a*b)}"},
      {"a - (b - c)", "a b c - -", "{a-(b-c)}"},
      {"(a - b) - c", "a b - c -", "{a-b-c}"},
      {"a * (b * c)", "a b c * *", "{a*b*c}"},
      {"a / (b * c)", "a b c * /", "{a/(b*c)}"},
      {"a / (b / c)", "a b c / /", "{a/(b/c)}"},
      {"a + (b + c)", "a b c + +", "{a+b+c}"},
      {"a + (b - c)", "a b c - +", "{a+b-c}"},
      {"(a + b) * c", "a b + c *", "{(a+b)*c}"},
      {"a * (b + c)", "a b c + *", "{a*(b+c)}"},
      {"(a + b) * (c - d)", "a b + c d - *", "{(a+b)*(c-d)}"},
      {"a < b && c < d", "a b < c d < &&", "{a<b&&c<d}"},
      {"(a || b) == c", "a b || c ==", "{(a||b)==c}"},
      {"a >= (b != c)", "a b c != >=", "{a>=(b!=c)}"},
      {"a < (b < c)", "a b c < <", "{a<(b<c)}"},
      {"a == (b > c)", "a b c > ==", "{a==(b>c)}"},
      {"(a == b) <= c", "a b == c <=", "{a==b<=c}"},
      {"a && (b && c)", "a b c && &&", "{a&&b&&c}"},
      {"a || (b || c)", "a b c || ||", "{a||b||c}"},
      {"a || (b && c)", "a b c && ||", "{a||(b&&c)}"},
      {"a && (b || c)", "a b c || &&", "{a&&(b||c)}"},
      {"a * (b / c)", "a b c / *", "{a*(b/c)}"},
      {"a - (b + c)", "a b c + -", "{a-(b+c)}"},
      {"(a * b) / c", "a b * c /", "{a*b/c}"},
      {"x := (y := 1)", "x& y& 1 := :=", "{x:=(y:=1)}"},
      {"x := a && b", "x& a b && :=", "{x:=a&&b}"},
      {"2 - -3", "2 -3 -", "{2--3}"},
      {"a - -b", "a b -- -", "{a--b}"},
      {"x := 1; y := 2", "x& 1 := ; y& 2 :=", "{x:=1;y:=2}"},
  };
  for (const ListingCase& c : cases) {
    EXPECT_EQ(List(c.postfix), c.listing) << c.source;
  }
  // A successful listing must leave the document's state alone.
  EXPECT_EQ(State(), STATE_OK);
}

TEST_F(ProgramListingTest, LiteralsCallsAndElements) {
  // Names come out in lower case while strings keep theirs. Doubles get their short form, so 1E8
  // reads 1e+08. A call needs no parentheses of its own as an operand, as in -sin(x) and g(1,2)*3.
  const ListingCase cases[] = {
      {"", "", "{}"},
      {"{}", "{ }", "{{}}"},
      {"{1 + 2}", "{ 1 2 + }", "{{1+2}}"},
      {"1;", "1 ;", "{1;}"},
      {"1; 2", "1 ; 2", "{1;2}"},
      {"2.5 + 1E8", "2.5 1e8 +", "{2.5+1e+08}"},
      {"\"AbC\"", "\"AbC\"", "{\"AbC\"}"},
      {"MIN(a, b)", "a b min(", "{min(a,b)}"},
      {"SIN(COS(x))", "x cos( sin(", "{sin(cos(x))}"},
      {"IF(a < b, {1}, {2})", "a b < { 1 } { 2 } if(", "{if(a<b,{1},{2})}"},
      {"WINDOWEXT(1, 2, 3, 4)", "1 2 3 4 windowext(", "{windowext(1,2,3,4)}"},
      {"g(1, 2) * 3", "1 2 g(2 3 *", "{g(1,2)*3}"},
      {"-SIN(x)", "x sin( --", "{-sin(x)}"},
      {"a[i]", "i a[]", "{a[i]}"},
      {"a[a[1]] + 1", "1 a[] a[] 1 +", "{a[a[1]]+1}"},
      {"-a[1]", "1 a[] --", "{-a[1]}"},
      {"f(x, y) := {x + y}", "x& y& f(2& { x y + } :=()", "{f(x,y):={x+y}}"},
      {"s := \"a\" + \"b\"", "s& \"a\" \"b\" + :=", "{s:=\"a\"+\"b\"}"},
      {"WHILE({i < 3}, {i := i + 1})", "{ i 3 < } { i& i 1 + := } while(",
       "{while({i<3},{i:=i+1})}"},
  };
  for (const ListingCase& c : cases) {
    EXPECT_EQ(List(c.postfix), c.listing) << c.source;
  }
  EXPECT_EQ(State(), STATE_OK);
}

TEST_F(ProgramListingTest, ParentNamesComeFromTheParentTables) {
  // Makes shared index 0 in the main, the same index own gets in the view, so a lookup in the
  // wrong table would show the wrong name.
  main_.AddVariable("shared");
  EXPECT_EQ(ListInView("own& ^shared 1 + := ; 1 ^grid[]& 2 :=[] ; 3 ^g(1"),
            "{own:=shared+1;grid[1]:=2;g(3)}");
  // The array and the function went to other tables of the main, and own went to the view.
  EXPECT_EQ(main_.variableNames.size(), 1u);
  EXPECT_EQ(viewContext_.variableNames, std::vector<std::string>{"own"});
  EXPECT_EQ(State(), STATE_OK);
}

TEST_F(ProgramListingTest, UserFunctionsTakeTheirArgumentCountFromTheirTable) {
  // The same name in the parent and in the view: each call counts by its own table.
  main_.functions[main_.AddFunction("h")].argCount = 2;
  // The parent's call takes the two entries 1 and 2, the view's call just the 3.
  EXPECT_EQ(ListInView("1 2 ^h(2 3 h(1 +"), "{h(1,2)+h(3)}");
}

TEST_F(ProgramListingTest, MarkerFollowsTheMarkedElementsOwnText) {
  // Marks count the elements of the outer program from 1, and 0 asks for none: in "a b + c *" mark
  // 5 is the '*'. A nested block counts as one element, whatever it holds. Some literals are split
  // after \xFF because a hex escape would also swallow a following b or c, which are hex digits.
  const struct {
    const char* postfix;
    int mark;
    const char* listing;
  } cases[] = {
      {"x& 1 :=", 1, "{x\xFF:=1}"},       // a name
      {"x& 12 :=", 2, "{x:=12\xFF}"},     // a number
      {"\"s\" 1 +", 1, "{\"s\"\xFF+1}"},  // a string
      {"x sin(", 2, "{sin\xFF(x)}"},      // a call: after the name
      {"1 2 g(2", 3, "{g\xFF(1,2)}"},
      {"a b +", 3,
       "{a+\xFF"
       "b}"},  // an operator: between its operands
      {"a b c + *", 4,
       "{a*(b+\xFF"
       "c)}"},
      {"a b + c *", 5,
       "{(a+b)*\xFF"
       "c}"},
      {"a --", 2, "{-a}"},  // a unary minus shows none
      {"1 ;", 2, "{1;}"},   // nor does a ';'
      {"i a[]", 2, "{a\xFF[i]}"},
      {"{ 1 } { 2 } 1 if(", 2, "{if({1},{2}\xFF,1)}"},  // a block: after its brace
      {"a b +", 0, "{a+b}"},
      {"a b +", 4, "{a+b}"},  // past the end marks nothing
      {"a b +", -2, "{a+b}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(List(c.postfix, c.mark), c.listing) << c.postfix << " @" << c.mark;
  }
}

TEST_F(ProgramListingTest, MarkerOffsetIsKnownEvenWhenAStringHoldsItsByte) {
  // The string holds the marker's own byte at offset 2, so searching the text for it would stop
  // too early. The real marker follows the x: brace, quote, byte, quote, plus and x fill offsets 0
  // to 5, which puts it at 6.
  OwnedCell program(PostfixBuilder(main_).Build("\"\xFF\" x +"));
  const std::optional<MarkedListing> listing = ListProgramMarked(program.get(), 2, main_);
  ASSERT_TRUE(listing.has_value());
  EXPECT_EQ(listing->text, "{\"\xFF\"+x\xFF}");
  EXPECT_EQ(listing->markerAt, 6u);

  const std::optional<MarkedListing> unmarked = ListProgramMarked(program.get(), 0, main_);
  ASSERT_TRUE(unmarked.has_value());
  // With no mark the offset is the length of the text, one past its last character.
  EXPECT_EQ(unmarked->markerAt, unmarked->text.size());
}

TEST_F(ProgramListingTest, FilesAndNotValidValuesLeaveNoText) {
  // Such a value adds no entry for operators to use, which is why "<nv> 1 +" fails in a later
  // test.
  EXPECT_EQ(List("<file> 1"), "{1}");
  EXPECT_EQ(List("<nv> 1 ; <file>"), "{1;}");
  EXPECT_EQ(State(), STATE_OK);
}

TEST_F(ProgramListingTest, EntriesLeftOverAreWrittenTopmostFirst) {
  // Both numbers are still waiting at the end, and 2 is on top, so it is written first. In the
  // second program the finished statement stays in front of the leftovers.
  EXPECT_EQ(List("1 2"), "{21}");
  EXPECT_EQ(List("x& 1 := ; a b"), "{x:=1;ba}");
}

TEST_F(ProgramListingTest, OperatorsThatFindTooFewEntriesFail) {
  // Each list is at least one entry short for its last operator: g wants two arguments and finds
  // one, and the element assignment finds a value but no index. In two of the lists the entry is
  // missing because a file or a NOT VALID value leaves none.
  const char* cases[] = {
      "1 +",   "+",        "--",        ";",     "a[]",         "1 min(",
      "1 g(2", "<nv> 1 +", "<file> --", "x& :=", "a[]& 2 :=[]",
  };
  for (const char* postfix : cases) {
    // Each failure starts from a fresh state, so none is left over from the list before.
    document_.state = STATE_OK;
    EXPECT_EQ(List(postfix), std::nullopt) << postfix;
  }
}

TEST_F(ProgramListingTest, ABlockThatCannotBeListedIsAnInvalidTypeAsAValue) {
  // The '+' has one operand, so the block has no listing, and as a value it therefore has no text
  // either.
  OwnedCell program(PostfixBuilder(main_).Build("1 +"));
  EXPECT_EQ(FormatValue(program.get(), nullptr, main_), std::nullopt);
  EXPECT_EQ(State(), STATE_INVALID_TYPE);

  document_.state = STATE_OK;
  // The same broken block, now nested: the outer program treats it as a value, so the whole
  // listing fails with the same state.
  EXPECT_EQ(List("{ 1 + } 2"), std::nullopt);
  EXPECT_EQ(State(), STATE_INVALID_TYPE);
}

TEST_F(ProgramListingTest, ElementsWithoutTextFailWithTheirState) {
  EXPECT_EQ(List("1 ?op"), std::nullopt);
  EXPECT_EQ(State(), STATE_INVALID_TYPE);

  document_.state = STATE_OK;
  // A cell that is not a program at all is refused with the same state.
  OwnedCell notAProgram(NewLong(3));
  EXPECT_EQ(ListProgram(notAProgram.get(), 0, main_), std::nullopt);
  EXPECT_EQ(State(), STATE_INVALID_TYPE);
}

TEST_F(ProgramListingTest, LongProgramsListCompletely) {
  // 20000 statements "x:=x+1;": 100000 elements.
  std::string postfix;
  std::string expected = "{";
  // The expected text grows along with the program, so a listing cut short or missing a statement
  // anywhere would differ.
  for (int i = 0; i < 20000; ++i) {
    postfix += "x& x 1 + := ; ";
    expected += "x:=x+1;";
  }
  expected += "}";
  EXPECT_EQ(List(postfix), expected);
}

TEST_F(ProgramListingTest, DeepExpressionsListWithoutRecursion) {
  // 1+1+...+1 and 1-(1-(...)) nest 50000 operators deep.
  std::string leftChain = "1";
  std::string rightChain;
  std::string leftText = "{1";
  std::string rightText = "{";
  // With 2 in place of 50000, the right chain is "1 1 1 - -" and its text "{1-(1-1)}": one
  // parenthesis fewer than there are operators. The left chain, "1 1 + 1 +", needs none.
  for (int i = 0; i < 50000; ++i) {
    leftChain += " 1 +";
    leftText += "+1";
    rightChain += "1 ";
    rightText += "1-(";
  }
  rightChain += "1";
  rightText.resize(rightText.size() - 1);  // the innermost operand needs none
  rightText += "1";
  for (int i = 0; i < 50000; ++i) rightChain += " -";
  // Starts at 1 because the innermost opening parenthesis was taken off again, which leaves 49999
  // to close.
  for (int i = 1; i < 50000; ++i) rightText += ")";
  leftText += "}";
  rightText += "}";
  EXPECT_EQ(List(leftChain), leftText);
  EXPECT_EQ(List(rightChain), rightText);
}

// Leaves only about `room` bytes of machine stack to the code under test.
class StackRoom {
 public:
  // Raises the stack reserve until about room bytes are left above it. With 8192 KiB left and a
  // room of 64 KiB, the reserve becomes 8128 KiB. If less than room is left, the reserve is 0.
  explicit StackRoom(std::size_t room) : saved_(Limits().stackReserve) {
    pthread_attr_t attributes;
    void* base = nullptr;
    std::size_t size = 0;
    pthread_getattr_np(pthread_self(), &attributes);
    // Gives the lowest address of this thread's stack. The stack grows down towards it, so the
    // distance from the present frame to base is what is still free.
    pthread_attr_getstack(&attributes, &base, &size);
    pthread_attr_destroy(&attributes);
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    const std::size_t left = here - reinterpret_cast<std::uintptr_t>(base);
    Limits().stackReserve = left > room ? left - room : 0;
  }
  // Limits() is shared by the whole process, so the old reserve has to come back before other code
  // runs.
  ~StackRoom() { Limits().stackReserve = saved_; }

 private:
  std::size_t saved_;
};

TEST_F(ProgramListingTest, NestingBeyondTheStackIsOutOfMemory) {
  Handle program = NewProgram(nullptr, 0);
  // Each round wraps the block made so far in a new one, giving 5001 blocks inside one another.
  for (int depth = 0; depth < 5000; ++depth) program = NewProgram(&program, 1);
  OwnedCell nested(program);
  {
    // In 64 KiB each of the 5001 levels would have about 13 bytes, far too few for a call, so the
    // listing must notice and stop. The inner scope restores the usual reserve before the second
    // part.
    StackRoom room(64 * 1024);
    EXPECT_EQ(ListProgram(nested.get(), 0, main_), std::nullopt);
  }
  EXPECT_EQ(State(), STATE_NO_MEMORY);

  document_.state = STATE_OK;
  Handle shallow = NewProgram(nullptr, 0);
  // Twenty wraps around an empty block give the 21 pairs of braces expected below.
  for (int depth = 0; depth < 20; ++depth) shallow = NewProgram(&shallow, 1);
  OwnedCell fits(shallow);
  EXPECT_EQ(ListProgram(fits.get(), 0, main_), std::string(21, '{') + std::string(21, '}'));
}

TEST_F(ProgramListingTest, ListingTakesNoCells) {
  const std::uint32_t before = Pool().LiveCount();
  OwnedCell program(PostfixBuilder(main_).Build("x& { 1 2 + } := ; x 1 sin( +"));
  const std::uint32_t withProgram = Pool().LiveCount();
  // Mark 2 is the block, so the marker follows its closing brace. The program has a block, a call
  // and a string of operators, to take the listing through several of its paths.
  EXPECT_EQ(ListProgram(program.get(), 2, main_), "{x:={1+2}\xFF;x+sin(1)}");
  // Compared while the program is still alive, so any difference would come from the listing
  // itself.
  EXPECT_EQ(Pool().LiveCount(), withProgram);
  // Shows that the count moves when cells are made; otherwise the check above would prove nothing.
  EXPECT_GT(withProgram, before);
}

// Listings of programs the compiler made from real text.
class CompiledListingTest : public ProgramListingTest {
 protected:
  std::optional<std::string> ListSource(const std::string& source) {
    const Handle program = CompileProgram(main_, source);
    // A failed compile comes back as readable text, so the comparison prints the reason and cannot
    // be taken for a listing that failed.
    if (program == NO_CELL) return std::string("compile failed: ") + StateText(State());
    // From here the cell is released when the function ends, after the listing has been made.
    OwnedCell owned(program);
    return ListProgram(program, 0, main_);
  }
};

TEST_F(CompiledListingTest, SourcesListAsTheyWereMeant) {
  // The cases share the main context's tables, so a function named in several of them has to keep
  // the same number of arguments throughout.
  const struct {
    const char* source;
    const char* listing;
  } cases[] = {
      {"x := a + b * c; PRINT((a - b) - (c - d))", "{x:=a+b*c;print(a-b-(c-d))}"},
      {"f(x) := {-(x + 1)}", "{f(x):={-(x+1)}}"},
      {"a[i+1] := 2.5", "{a[i+1]:=2.5}"},
      {"", "{}"},
      {" \t\r\n ", "{}"},
      {"{}", "{{}}"},
      {"{1 + 2}", "{{1+2}}"},
      {"-(-a)", "{-(-a)}"},
      {"a - (b - c)", "{a-(b-c)}"},
      {"(a - b) - c", "{a-b-c}"},
      {"a * (b * c)", "{a*b*c}"},
      {"a < (b < c)", "{a<(b<c)}"},
      {"a * (b / c)", "{a*(b/c)}"},
      {"a || (b && c)", "{a||(b&&c)}"},
      {"X := \"AbC\"", "{x:=\"AbC\"}"},
      {"SIN(1) + Cos(2.5)", "{sin(1)+cos(2.5)}"},
      {"2--3", "{2--3}"},
      {"a--b", "{a--b}"},
      {"-.5 * 4", "{-0.5*4}"},
      {"IF(a < b, {PRINT(a)}, {PRINT(b)})", "{if(a<b,{print(a)},{print(b)})}"},
      {"h(x, y) := {x + y}; h(1, 2)", "{h(x,y):={x+y};h(1,2)}"},
      {"a[i] := 5", "{a[i]:=5}"},
      {"a[a[1]] * 2", "{a[a[1]]*2}"},
      {"x := 1; y := 2", "{x:=1;y:=2}"},
      {"1;", "{1;}"},
      {"x := (1; 2)", "{1;x:=2}"},  // the ';' runs first either way
      {"WHILE({i < 3}, {i := i + 1})", "{while({i<3},{i:=i+1})}"},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> listing = ListSource(c.source);
    EXPECT_EQ(listing, c.listing) << c.source;
    // A listing is program text again and lists the same once more.
    if (listing && listing->size() >= 2 && listing->front() == '{') {
      // The outer braces stand for the program itself and are taken off first: "{x:=1;y:=2}" is
      // compiled again as "x:=1;y:=2". Left on, they would make a block inside the program and
      // list as a second pair.
      EXPECT_EQ(ListSource(listing->substr(1, listing->size() - 2)), c.listing) << c.source;
    }
  }
}

TEST_F(CompiledListingTest, LongSourceListsCompletely) {
  std::string source;
  // Written without blanks or needless parentheses, so the listing must equal the source plus its
  // outer braces.
  for (int i = 0; i < 20000; ++i) source += "x:=x+1;";
  EXPECT_EQ(ListSource(source), "{" + source + "}");
}

}  // namespace
}  // namespace varnel
