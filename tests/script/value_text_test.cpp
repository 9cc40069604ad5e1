// The text of single values: default formats, names of references and
// tokens, and user formats with their checks.
#include "script/value_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "script/builtin_table.h"
#include "script/cell_pool.h"
#include "script/program_building.h"
#include "script/program_context.h"
#include "script/script_document.h"
#include "script/script_limits.h"
#include "script/state_codes.h"
#include "support/recording_platform.h"
#include "support/test_cells.h"

namespace varnel {
namespace {

using TextViewOwner = testing::ViewOwnerStub;

using testing::OwnedCell;

using testing::NewToken;

// Fixture with two contexts that report into one document: main_ has no parent, while viewContext_
// has main_ as its parent and a stub as its owner. Formatting failures come back as an empty
// optional, with the reason left in the document's state.
class ValueTextTest : public ::testing::Test {
 protected:
  // A null format asks for the default text. Names are looked up in main_, so tests that need the
  // view's names call FormatValue directly with viewContext_.
  std::optional<std::string> Format(Handle h, const char* format = nullptr) {
    return FormatValue(h, format, main_);
  }
  std::optional<std::string> Format(const OwnedCell& cell, const char* format = nullptr) {
    return Format(cell.get(), format);
  }
  // Nothing in the fixture clears this between calls. A test that provokes several failures in a
  // row has to set STATE_OK itself, or a later row could pass on the state left by an earlier one.
  int State() const { return document_.state; }

  // The declaration order matters: the document is built on the platform and both contexts on the
  // document, so each member must exist before the ones that refer to it and be destroyed after
  // them.
  testing::RecordingPlatform platform_;
  ScriptDocument document_{platform_};
  ProgramContext main_{nullptr, document_, document_};
  TextViewOwner view_;
  // The parent is main_, so the parent kinds of cell looked up here find their names in main_'s
  // tables.
  ProgramContext viewContext_{&main_, view_, document_};
};

// Tightens the text limit for one test.
class TextLimit {
 public:
  // The old limit is read in the initializer, before the body overwrites it. The limit is state
  // outside the fixture, so it would otherwise stay lowered for later tests.
  explicit TextLimit(std::size_t limit) : saved_(Limits().maxTextLength) {
    Limits().maxTextLength = limit;
  }
  // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
  ~TextLimit() { Limits().maxTextLength = saved_; }

 private:
  std::size_t saved_;
};

TEST_F(ValueTextTest, LongsPrintInDecimal) {
  const struct {
    std::int32_t value;
    const char* text;
  } cases[] = {
      {0, "0"}, {42, "42"}, {-7, "-7"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}};
  for (const auto& c : cases) {
    OwnedCell cell(NewLong(c.value));
    EXPECT_EQ(Format(cell), c.text) << c.value;
  }
  EXPECT_EQ(State(), STATE_OK);
}

// The expected texts follow the rules of %g: trailing zeros go, so 2.0 prints like the long 2, and
// the exponent form takes over when the exponent is below -4 or at least 6. Thus 1e-5 gives 1e-05
// and 123456789.0 is rounded to 1.23457e+08.
TEST_F(ValueTextTest, DoublesPrintWithSixSignificantDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{1.5, "1.5"},
               {100000000.0, "1e+08"},
               {2.0, "2"},
               {0.1, "0.1"},
               {1.0 / 3.0, "0.333333"},
               {-2.5, "-2.5"},
               {123456789.0, "1.23457e+08"},
               {1e-5, "1e-05"},
               {0.0, "0"}};
  for (const auto& c : cases) {
    OwnedCell cell(NewDouble(c.value));
    EXPECT_EQ(Format(cell), c.text) << c.value;
  }
}

TEST_F(ValueTextTest, StringsPrintBetweenQuotesWithoutFormat) {
  OwnedCell text(NewString("AbC x"));
  OwnedCell empty(NewString(""));
  EXPECT_EQ(Format(text), "\"AbC x\"");
  EXPECT_EQ(Format(empty), "\"\"");
  EXPECT_EQ(Format(text, "%s"), "AbC x");
}

TEST_F(ValueTextTest, ValuesWithoutWrittenFormHaveFixedTexts) {
  EXPECT_EQ(Format(NOT_VALID_HANDLE), "<NOT VALID>");
  OwnedCell file(NewToken(TYPE_FILE, 0));
  // With no file behind the cell, the expected text can depend on the cell's type only.
  CellOf(file.get()).file = nullptr;
  EXPECT_EQ(Format(file), "<FILE ID>");
}

TEST_F(ValueTextTest, BlocksPrintAsTheirListing) {
  // Program elements stand in evaluation order, operands before their operator. The listing has to
  // turn 1, 2, + back into the infix 1+2.
  const Handle elements[] = {NewLong(1), NewLong(2), NewToken(TOKEN_BUILTIN, BUILTIN_ADD)};
  OwnedCell block(NewProgram(elements, 3));
  OwnedCell empty(NewProgram(nullptr, 0));
  EXPECT_EQ(Format(block), "{1+2}");
  EXPECT_EQ(Format(empty), "{}");
}

// Each name is the first in its own table, so every cell below has index 0. Only the cell's type
// and the context choose the text: in viewContext_, index 0 means "own" as a variable but "alpha"
// as a parent variable.
TEST_F(ValueTextTest, ReferencesAndTokensPrintTheirNames) {
  main_.AddVariable("alpha");
  main_.AddArray("grid");
  main_.AddFunction("square");
  viewContext_.AddVariable("own");
  viewContext_.AddArray("ownrow");
  viewContext_.AddFunction("ownf");

  const struct {
    std::int16_t type;
    ProgramContext* context;
    const char* text;
  } cases[] = {
      {REF_VARIABLE, &main_, "alpha"},
      {TOKEN_VARIABLE, &main_, "alpha"},
      {REF_ARRAY, &main_, "grid"},
      {TOKEN_ARRAY, &main_, "grid"},
      {REF_FUNCTION, &main_, "square"},
      {TOKEN_FUNCTION, &main_, "square"},
      {REF_VARIABLE, &viewContext_, "own"},
      {TOKEN_ARRAY, &viewContext_, "ownrow"},
      {TOKEN_FUNCTION, &viewContext_, "ownf"},
      {REF_PARENT_VARIABLE, &viewContext_, "alpha"},
      {TOKEN_PARENT_VARIABLE, &viewContext_, "alpha"},
      {REF_PARENT_ARRAY, &viewContext_, "grid"},
      {TOKEN_PARENT_ARRAY, &viewContext_, "grid"},
      {TOKEN_PARENT_FUNCTION, &viewContext_, "square"},
  };
  for (const auto& c : cases) {
    OwnedCell cell(NewToken(c.type, 0));
    EXPECT_EQ(FormatValue(cell.get(), nullptr, *c.context), c.text) << c.type;
  }
  EXPECT_EQ(State(), STATE_OK);
}

// Different rows may share one text: the three assignment rows all print as :=, so the text alone
// does not tell which row a token holds. Negation prints as two minus signs.
TEST_F(ValueTextTest, BuiltinsPrintTheirRowNameInLowerCase) {
  const struct {
    int row;
    const char* text;
  } cases[] = {{BUILTIN_SIN, "sin"},
               {BUILTIN_ADD, "+"},
               {BUILTIN_ASSIGN_VARIABLE, ":="},
               {BUILTIN_ASSIGN_ELEMENT, ":="},
               {BUILTIN_DEFINE_FUNCTION, ":="},
               {BUILTIN_SEQUENCE, ";"},
               {BUILTIN_NEGATE, "--"},
               {BUILTIN_OR, "||"},
               {BUILTIN_EXECVIEWTEMPLATES, "execviewtemplates"},
               {BUILTIN_LOG10, "log10"},
               {BUILTIN_CLEARVIEW, "clearview"}};
  for (const auto& c : cases) {
    OwnedCell cell(NewToken(TOKEN_BUILTIN, c.row));
    EXPECT_EQ(Format(cell), c.text) << c.row;
  }
}

TEST_F(ValueTextTest, CellsThatNameNothingAreInvalidType) {
  // One variable makes 0 the only valid variable index, so the rows with 1 and -1 probe just past
  // both ends of the table. BUILTIN_COUNT and -1 do the same for the builtin rows.
  main_.AddVariable("only");
  const struct {
    std::int16_t type;
    std::int32_t index;
    ProgramContext* context;
  } cases[] = {
      {TOKEN_OPERATOR, 0, &main_},
      {TOKEN_LPAREN, 0, &main_},
      {TOKEN_LBRACE, 0, &main_},
      {TOKEN_VARIABLE, 1, &main_},  // past the end of the table
      {REF_VARIABLE, -1, &main_},
      {TOKEN_ARRAY, 0, &main_},  // empty table
      {TOKEN_FUNCTION, 0, &main_},
      {TOKEN_PARENT_VARIABLE, 0, &main_},  // no parent to look in
      {TOKEN_PARENT_FUNCTION, 0, &main_},
      {TOKEN_BUILTIN, BUILTIN_COUNT, &main_},
      {TOKEN_BUILTIN, -1, &main_},
      {1234, 0, &main_},
  };
  for (const auto& c : cases) {
    document_.state = STATE_OK;
    OwnedCell cell(NewToken(c.type, c.index));
    EXPECT_EQ(FormatValue(cell.get(), nullptr, *c.context), std::nullopt) << c.type;
    EXPECT_EQ(State(), STATE_INVALID_TYPE) << c.type;
  }
}

// The estimate is the literal characters, with %% counted once, plus width and precision, plus 30
// for a long, 40 for a double or nothing for a string. For example, ab%5ld gives 2 + 5 + 30 = 37
// and %10.3lg gives 10 + 3 + 40 = 53. Without a specifier the value type is -1, and that is not an
// error at this stage.
TEST_F(ValueTextTest, CheckFormatFindsTheValueTypeAndEstimate) {
  const struct {
    const char* format;
    int valueType;
    std::size_t estimate;
  } cases[] = {
      {"%ld", TYPE_LONG, 30},
      {"%lx", TYPE_LONG, 30},
      {"%lg", TYPE_DOUBLE, 40},
      {"%lf", TYPE_DOUBLE, 40},
      {"%le", TYPE_DOUBLE, 40},
      {"%s", TYPE_STRING, 0},
      {"ab%5ld", TYPE_LONG, 37},
      {"%10.3lg", TYPE_DOUBLE, 53},
      {"%3.1s", TYPE_STRING, 4},
      {"100%% %s", TYPE_STRING, 5},
      {"plain text", -1, 10},
      {"%%%%", -1, 2},
      {"", -1, 0},
      {"%05ld", TYPE_LONG, 35},
  };
  for (const auto& c : cases) {
    document_.state = STATE_OK;
    const std::optional<FormatCheck> check = CheckFormat(c.format, main_);
    // The lines below dereference the result, so a refused format must end the test here.
    ASSERT_TRUE(check.has_value()) << c.format;
    EXPECT_EQ(check->valueType, c.valueType) << c.format;
    EXPECT_EQ(check->lengthEstimate, c.estimate) << c.format;
    EXPECT_EQ(State(), STATE_OK) << c.format;
  }
}

// The accepted grammar is narrower than printf's. A precision needs digits on both sides of its
// point, so %.2lf and %5.lf fail while %1.1lf passes elsewhere in these tests. A leading zero is
// the one flag taken, numbers need exactly one l, and conversion letters are lower case. A second
// specifier has a state of its own.
TEST_F(ValueTextTest, CheckFormatRefusesWhatTheLanguageDoesNotTake) {
  const struct {
    const char* format;
    int state;
  } cases[] = {
      {"%d", STATE_INVALID_FORMAT},         {"%ld %ld", STATE_ONE_FORMAT_SPECIFIER},
      {"%s%s", STATE_ONE_FORMAT_SPECIFIER}, {"%.2lf", STATE_INVALID_FORMAT},
      {"%-5ld", STATE_INVALID_FORMAT},      {"%+ld", STATE_INVALID_FORMAT},
      {"%*ld", STATE_INVALID_FORMAT},       {"% ld", STATE_INVALID_FORMAT},
      {"%l", STATE_INVALID_FORMAT},         {"%", STATE_INVALID_FORMAT},
      {"abc%", STATE_INVALID_FORMAT},       {"%lz", STATE_INVALID_FORMAT},
      {"%lld", STATE_INVALID_FORMAT},       {"%n", STATE_INVALID_FORMAT},
      {"%p", STATE_INVALID_FORMAT},         {"%5.lf", STATE_INVALID_FORMAT},
      {"%lu", STATE_INVALID_FORMAT},        {"%c", STATE_INVALID_FORMAT},
      {"%S", STATE_INVALID_FORMAT},         {"%LG", STATE_INVALID_FORMAT},
  };
  for (const auto& c : cases) {
    document_.state = STATE_OK;
    EXPECT_EQ(CheckFormat(c.format, main_), std::nullopt) << c.format;
    EXPECT_EQ(State(), c.state) << c.format;
  }
}

// A width is a minimum and never cuts, so %1s leaves abc whole, while a precision does cut a
// string: %3.1s keeps one character and pads it to three. Hexadecimal shows the 32 bits of the
// value, so -1 gives eight f digits even where the C long has 64 bits.
TEST_F(ValueTextTest, UserFormatsApplyToMatchingValues) {
  OwnedCell fortyTwo(NewLong(42));
  OwnedCell minusOne(NewLong(-1));
  OwnedCell big(NewLong(255));
  OwnedCell pi(NewDouble(3.14159));
  OwnedCell thousand(NewDouble(1234.5));
  OwnedCell x(NewString("x"));
  OwnedCell abc(NewString("abc"));
  const struct {
    const OwnedCell* cell;
    const char* format;
    const char* text;
  } cases[] = {
      {&fortyTwo, "%5ld", "   42"},
      {&fortyTwo, "%05ld", "00042"},
      {&fortyTwo, "n=%ld.", "n=42."},
      {&big, "%lx", "ff"},
      {&minusOne, "%lx", "ffffffff"},
      {&minusOne, "%ld", "-1"},
      {&pi, "%8.3lf", "   3.142"},
      {&pi, "%lg", "3.14159"},
      {&thousand, "%le", "1.234500e+03"},
      {&thousand, "%1.1lf", "1234.5"},
      {&x, "100%% %s", "100% x"},
      {&abc, "[%6s]", "[   abc]"},
      {&abc, "%3.1s", "  a"},
      {&abc, "%1s", "abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(*c.cell, c.format), c.text) << c.format;
  }
  EXPECT_EQ(State(), STATE_OK);
}

// Here a format without a specifier is refused, although CheckFormat accepts it. Values that have
// a default text, such as blocks, files and references, still do not pass as strings for %s.
TEST_F(ValueTextTest, UserFormatMustMatchTheValueType) {
  OwnedCell one(NewLong(1));
  OwnedCell half(NewDouble(0.5));
  OwnedCell text(NewString("t"));
  OwnedCell block(NewProgram(nullptr, 0));
  OwnedCell file(NewToken(TYPE_FILE, 0));
  CellOf(file.get()).file = nullptr;
  main_.AddVariable("v");
  OwnedCell reference(NewToken(REF_VARIABLE, 0));
  const struct {
    // A plain handle rather than an OwnedCell pointer, so that the shared NOT_VALID_HANDLE fits in
    // the same column. The cells above keep the other handles alive through the loop.
    Handle cell;
    const char* format;
    int state;
  } cases[] = {
      {one.get(), "%lg", STATE_INVALID_FORMAT},  // a long is never widened here
      {half.get(), "%ld", STATE_INVALID_FORMAT},
      {text.get(), "%ld", STATE_INVALID_FORMAT},
      {one.get(), "%s", STATE_INVALID_FORMAT},
      {one.get(), "no specifier", STATE_INVALID_FORMAT},
      {NOT_VALID_HANDLE, "%ld", STATE_INVALID_FORMAT},
      {block.get(), "%s", STATE_INVALID_FORMAT},
      {file.get(), "%s", STATE_INVALID_FORMAT},
      {reference.get(), "%s", STATE_INVALID_FORMAT},
      {one.get(), "%d", STATE_INVALID_FORMAT},
      {one.get(), "%ld %ld", STATE_ONE_FORMAT_SPECIFIER},
  };
  for (const auto& c : cases) {
    document_.state = STATE_OK;
    EXPECT_EQ(Format(c.cell, c.format), std::nullopt) << c.format;
    EXPECT_EQ(State(), c.state) << c.format;
  }
}

TEST_F(ValueTextTest, FormattedTextIsNeverCutToTheEstimate) {
  OwnedCell one(NewLong(1));
  OwnedCell huge(NewDouble(1e308));
  OwnedCell unit(NewDouble(1.0));
  const std::string longText(100000, 'q');
  OwnedCell text(NewString(longText));

  EXPECT_EQ(Format(one, "%300ld"), std::string(299, ' ') + "1");
  // One digit, the point and 300 decimals make 302 characters.
  EXPECT_EQ(Format(unit, "%1.300lf")->size(), 302u);
  // %lf of the largest doubles is far longer than any estimate.
  const std::optional<std::string> hugeText = Format(huge, "%lf");
  ASSERT_TRUE(hugeText.has_value());
  // 1e308 has 309 digits before the point, followed by the point and the six decimals that %lf
  // gives by default.
  EXPECT_EQ(hugeText->size(), 309u + 7u);
  EXPECT_EQ(hugeText->substr(0, 4), "1000");
  EXPECT_EQ(Format(text, "%s"), longText);
  EXPECT_EQ(Format(text, "<%s>"), "<" + longText + ">");
  EXPECT_EQ(Format(text), "\"" + longText + "\"");
  EXPECT_EQ(State(), STATE_OK);
}

// The C library's own text of one value, for comparison.
template <typename Value>
std::string CLibraryText(const std::string& format, Value value) {
  // With a null buffer of size zero, snprintf writes nothing and returns the length the text
  // needs. The second call passes one byte more than that for the terminator, which lands on the
  // string's own. The value's type must match the conversion exactly, because variadic arguments
  // are not converted to fit the format.
  const int length = std::snprintf(nullptr, 0, format.c_str(), value);
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, format.c_str(), value);
  return text;
}

// The formats of one conversion at a precision, with no width, a narrow and
// a wide one, zeros asked for, and literal text around.
std::vector<std::string> FormatsAt(std::size_t precision, char conversion) {
  const std::string p = "." + std::to_string(precision) + "l" + conversion;
  // The extra 400 leaves room to pad even the largest double: in %f form it takes at most a sign,
  // 309 digits and the point besides its decimals, which is 311.
  const std::string wide = std::to_string(precision + 400);
  // The zero flag does not always yield zeros: C ignores it for integers that have a precision,
  // and infinities and NaNs are padded with spaces. The %1 and %0 forms supply the digit that must
  // stand before the point.
  return {"%1" + p, "%" + wide + p, "%0" + wide + p, "a%%b%05" + p + "c%%", "%0" + p};
}

// Digits past what a value can carry are zeros; they are put in without
// the C library, and the text must be the same as the library's, byte for
// byte, on both sides of the precision where that starts.
TEST_F(ValueTextTest, PrecisionsPastTheDigitsThatCountGiveTheCLibrarysText) {
  // The smallest value, 5e-324, needs 1074 decimals to be written exactly, more than any other
  // magnitude of double, so every precision below reaches past the last nonzero digit. Negative
  // zero must keep its sign, and infinities and NaNs must get no zeros at all.
  for (const double value : {1.5, -1.5, 0.1, -0.0, 1.0 / 3, 123456789.125, 5e-324,
                             -2.2250738585072014e-308, 1.7976931348623157e308, 1e-5, 9.5, 1e21,
                             HUGE_VAL, -HUGE_VAL, std::nan(""), -std::nan("")}) {
    OwnedCell cell(NewDouble(value));
    for (const std::size_t precision : {1099u, 1100u, 1101u, 1102u, 1500u, 4000u}) {
      for (const char conversion : {'f', 'e', 'g'}) {
        for (const std::string& format : FormatsAt(precision, conversion)) {
          EXPECT_EQ(Format(cell, format.c_str()), CLibraryText(format, value))
              << format << " " << value;
        }
      }
    }
  }
  for (const int value : {0, 7, -7, INT_MIN, INT_MAX}) {
    OwnedCell cell(NewLong(value));
    // Precision 0 is a special case: C prints the value 0 with no digits, leaving only padding.
    // The other precisions lie around and beyond the ten digits of INT_MAX.
    for (const std::size_t precision : {0u, 9u, 11u, 12u, 13u, 14u, 100u, 3000u}) {
      for (const std::string& format : FormatsAt(precision, 'd')) {
        EXPECT_EQ(Format(cell, format.c_str()), CLibraryText(format, static_cast<long>(value)))
            << format << " " << value;
      }
      for (const std::string& format : FormatsAt(precision, 'x')) {
        // The value goes through 32 bits first, so that -7 becomes fffffff9. Widening it straight
        // to unsigned long would extend the sign where long has 64 bits and compare against the
        // wrong text.
        const auto bits = static_cast<unsigned long>(static_cast<std::uint32_t>(value));
        EXPECT_EQ(Format(cell, format.c_str()), CLibraryText(format, bits))
            << format << " " << value;
      }
    }
  }
  EXPECT_EQ(State(), STATE_OK);
}

// Precisions up to the text limit are taken, in time and memory that the
// text's length needs; a text longer than the limit is refused before it
// is made.
TEST_F(ValueTextTest, LongPrecisionsFillTheTextLimitAndNoMore) {
  TextLimit limit(2000000);
  OwnedCell half(NewDouble(-0.5));
  OwnedCell seven(NewLong(7));
  // Sign, zero and point take three characters, so 1999997 decimals fill the limit of 2000000
  // exactly.
  const std::optional<std::string> fraction = Format(half, "%1.1999997lf");
  ASSERT_TRUE(fraction.has_value());
  EXPECT_EQ(*fraction, "-0.5" + std::string(1999996, '0'));
  EXPECT_EQ(Format(seven, "%1.2000000ld")->size(), 2000000u);
  // The seven characters beside the decimals are the sign, the leading digit, the point and the
  // four of e-01.
  EXPECT_EQ(Format(half, "%1.1999990le")->size(), 1999990u + 7u);
  EXPECT_EQ(State(), STATE_OK);
  // The first three rows come to 2000001 characters, one too many: 3 + 1999998, 1 + 2000000 and
  // 1999994 + 7. In the last row the number itself would fit and the width alone exceeds the
  // limit.
  const struct {
    const OwnedCell* cell;
    const char* format;
  } tooLong[] = {
      {&half, "%1.1999998lf"},
      {&seven, "x%1.2000000ld"},
      {&half, "%1.1999994le"},
      {&half, "%2000001.1500lf"},
  };
  for (const auto& c : tooLong) {
    document_.state = STATE_OK;
    EXPECT_EQ(Format(*c.cell, c.format), std::nullopt) << c.format;
    EXPECT_EQ(State(), STATE_NO_MEMORY) << c.format;
  }
}

// These formats are well formed, so the refusal is STATE_NO_MEMORY and not STATE_INVALID_FORMAT.
// The numbers are chosen to break narrow arithmetic: 2147483648 is one above the largest int, and
// 4294967296 would wrap to 0 in 32 bits. A huge precision is refused for a string too, even though
// it would leave abc as it is.
TEST_F(ValueTextTest, AbsurdWidthsAndPrecisionsAreOutOfMemory) {
  OwnedCell one(NewLong(1));
  OwnedCell half(NewDouble(0.5));
  OwnedCell text(NewString("abc"));
  const struct {
    Handle cell;
    const char* format;
  } cases[] = {
      {one.get(), "%999999999999ld"},      {one.get(), "%99999999999999999999999999999999ld"},
      {one.get(), "%2147483648ld"},        {one.get(), "%1.999999999999lx"},
      {half.get(), "%1.99999999999999lf"}, {half.get(), "%4294967296lg"},
      {text.get(), "%999999999999s"},      {text.get(), "%1.99999999999s"},
  };
  for (const auto& c : cases) {
    document_.state = STATE_OK;
    EXPECT_EQ(Format(c.cell, c.format), std::nullopt) << c.format;
    EXPECT_EQ(State(), STATE_NO_MEMORY) << c.format;
  }
}

// The limit counts the whole text, literal characters included, so x before a string of 1000
// characters is one too many. For 1e308 at 800 decimals the length is 309 + 1 + 800 = 1110.
TEST_F(ValueTextTest, TextsBeyondTheLimitAreOutOfMemory) {
  TextLimit limit(1000);
  OwnedCell one(NewLong(1));
  OwnedCell half(NewDouble(0.5));
  OwnedCell huge(NewDouble(1e308));
  OwnedCell longText(NewString(std::string(1001, 'z')));
  OwnedCell fits(NewString(std::string(1000, 'z')));
  const struct {
    Handle cell;
    const char* format;
  } cases[] = {
      {one.get(), "%1001ld"},   {half.get(), "%1.1001lf"},
      {huge.get(), "%1.800lf"},  // width and precision fit; the digits do not
      {longText.get(), "%s"},   {fits.get(), "x%s"},
  };
  for (const auto& c : cases) {
    document_.state = STATE_OK;
    EXPECT_EQ(Format(c.cell, c.format), std::nullopt) << c.format;
    EXPECT_EQ(State(), STATE_NO_MEMORY) << c.format;
  }
  // Clears the last refusal, so that the final state check speaks for the two accepted formats
  // only. Both give exactly 1000 characters, which shows that the limit itself is still allowed.
  document_.state = STATE_OK;
  EXPECT_EQ(Format(fits, "%s")->size(), 1000u);
  EXPECT_EQ(Format(one, "%1000ld")->size(), 1000u);
  EXPECT_EQ(State(), STATE_OK);
}

}  // namespace
}  // namespace varnel
