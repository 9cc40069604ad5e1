// STRMID ... VALID run in programs, with the edge values of positions,
// counts, characters and number texts.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "support/script_run.h"

namespace varnel::testing {
namespace {

// The expected text includes the type, so "string 1" and "long 1" are different results.
struct Case {
  std::string program;
  std::string expected;
};

class StringCases : public ::testing::TestWithParam<Case> {};

// A new ScriptRun for every case keeps variables such as s from reaching the next one, where v has
// to be unassigned.
TEST_P(StringCases, GiveTheValueAndItsType) {
  ScriptRun run;
  EXPECT_EQ(run.Run(GetParam().program), GetParam().expected) << GetParam().program;
}

// As unsigned numbers, a position of -1 is 4294967295 and lies past the end, giving an empty text,
// while a count of -1 means all that is left: "bcdef" from position 1. Position plus count may
// overflow, as with 5 and 2147483647, yet the result must still be "f". A double is refused as a
// position, even 0.0.
INSTANTIATE_TEST_SUITE_P(
    StrMidPositionsAreUnsigned, StringCases,
    ::testing::Values(
        Case{"STRMID(\"abcdef\", 2, 3)", "string cde"},
        Case{"STRMID(\"abcdef\", 4, 10)", "string ef"}, Case{"STRMID(\"abcdef\", 6, 1)", "string "},
        Case{"STRMID(\"abcdef\", 7, 1)", "string "}, Case{"STRMID(\"abcdef\", -1, 2)", "string "},
        Case{"STRMID(\"abcdef\", 1, -1)", "string bcdef"},
        Case{"STRMID(\"abcdef\", 0, 0)", "string "},
        Case{"STRMID(\"abcdef\", 0, 6)", "string abcdef"},
        Case{"STRMID(\"abcdef\", 5, 2147483647)", "string f"},
        Case{"STRMID(\"abcdef\", 2147483647, 2147483647)", "string "},
        Case{"STRMID(\"abcdef\", -2147483648, 1)", "string "},
        Case{"STRMID(\"abcdef\", 0, -2147483648)", "string abcdef"},
        Case{"STRMID(\"\", 0, 5)", "string "}, Case{"STRMID(\"\", 0, 0)", "string "},
        Case{"STRMID(1, 0, 1)", "error 10"}, Case{"STRMID(\"a\", 0.0, 1)", "error 10"}));

// CHR keeps the low 8 bits: 321 - 256 and -191 + 256 are both 65, the letter A. A low byte of 0
// ends the text at once, so CHR(256) has length 0. ASC reads the byte as signed, which makes 233
// come back as 233 - 256 = -23, and gives 0 for an empty text.
INSTANTIATE_TEST_SUITE_P(
    LengthsAndCharacters, StringCases,
    ::testing::Values(Case{"STRLEN(\"\")", "long 0"}, Case{"STRLEN(\"abc\")", "long 3"},
                      Case{"STRLEN(\"a b\")", "long 3"}, Case{"STRLEN(5)", "error 10"},
                      Case{"ASC(\"\")", "long 0"}, Case{"ASC(\"A\")", "long 65"},
                      Case{"ASC(\"AB\")", "long 65"}, Case{"ASC(CHR(233))", "long -23"},
                      Case{"ASC(CHR(255))", "long -1"}, Case{"ASC(CHR(127))", "long 127"},
                      Case{"ASC(CHR(128))", "long -128"}, Case{"CHR(65)", "string A"},
                      Case{"STRLEN(CHR(0))", "long 0"}, Case{"STRLEN(CHR(256))", "long 0"},
                      Case{"CHR(-191)", "string A"}, Case{"CHR(321)", "string A"},
                      Case{"ASC(CHR(2147483647))", "long -1"},
                      Case{"STRLEN(CHR(-2147483648))", "long 0"}, Case{"ASC(CHR(-1))", "long -1"},
                      Case{"CHR(65.0)", "error 10"}));

// With ",;" the semicolon is ignored, so "a;b," gives 3 and not 1. An empty second text finds the
// end of the first one: 5 for "hello", 0 for "". No match gives -1.
INSTANTIATE_TEST_SUITE_P(FindCharSeeksTheFirstCharacterOnly, StringCases,
                         ::testing::Values(Case{"FINDCHAR(\"hello\", \"l\")", "long 2"},
                                           Case{"FINDCHAR(\"hello\", \"z\")", "long -1"},
                                           Case{"FINDCHAR(\"hello\", \"\")", "long 5"},
                                           Case{"FINDCHAR(\"\", \"a\")", "long -1"},
                                           Case{"FINDCHAR(\"\", \"\")", "long 0"},
                                           Case{"FINDCHAR(\"a,b\", \",;\")", "long 1"},
                                           Case{"FINDCHAR(\"a;b,\", \",;\")", "long 3"},
                                           Case{"FINDCHAR(\"hello\", \"h\")", "long 0"},
                                           Case{"FINDCHAR(\"x\" + CHR(200), CHR(200))", "long 1"},
                                           Case{"FINDCHAR(\"abc\", 1)", "error 10"}));

// Space and tab are skipped but a line feed is not, unlike in ATOF below. The digits must follow
// the sign directly, so "- 5" is 0. Large numbers wrap to 32 bits instead of stopping at the
// limit: 4294967297 - 4294967296 = 1.
INSTANTIATE_TEST_SUITE_P(
    AToLReadsBlanksSignDigits, StringCases,
    ::testing::Values(Case{"ATOL(\"  -42xyz\")", "long -42"},
                      Case{"ATOL(CHR(10) + \"5\")", "long 0"},
                      Case{"ATOL(CHR(9) + \"9\")", "long 9"}, Case{"ATOL(\"+7\")", "long 7"},
                      Case{"ATOL(\"2147483647\")", "long 2147483647"},
                      Case{"ATOL(\"2147483648\")", "long -2147483648"},
                      Case{"ATOL(\"-2147483648\")", "long -2147483648"},
                      Case{"ATOL(\"4294967297\")", "long 1"},
                      Case{"ATOL(\"99999999999999999999\")", "long 1661992959"},
                      Case{"ATOL(\"\")", "long 0"}, Case{"ATOL(\"-\")", "long 0"},
                      Case{"ATOL(\"- 5\")", "long 0"}, Case{"ATOL(\"12.9\")", "long 12"},
                      Case{"ATOL(\"007\")", "long 7"}, Case{"ATOL(\"abc\")", "long 0"}));

// The letter d marks an exponent as well as e, and an exponent without digits is dropped, so "1e+"
// is 1. Hexadecimal, "inf" and "nan" are not recognised, unlike in the strtod of current C.
// Overflow gives infinity without an error, which other tests rely on to get infinities. Exponents
// with very many digits must neither wrap nor be misread: leading zeros still give 1e3 = 1000. The
// smallest subnormal prints as 5e-324, its shortest form.
INSTANTIATE_TEST_SUITE_P(
    AToFReadsTheCLibraryForm, StringCases,
    ::testing::Values(Case{"ATOF(\"  3.5e2\")", "double 350"}, Case{"ATOF(\"1d3\")", "double 1000"},
                      Case{"ATOF(\"1D3\")", "double 1000"}, Case{"ATOF(\"2.5E-1\")", "double 0.25"},
                      Case{"ATOF(\"abc\")", "double 0"}, Case{"ATOF(\"\")", "double 0"},
                      Case{"ATOF(\"-.5\")", "double -0.5"}, Case{"ATOF(\"+.5\")", "double 0.5"},
                      Case{"ATOF(\"5.\")", "double 5"}, Case{"ATOF(\".\")", "double 0"},
                      Case{"ATOF(\"-\")", "double 0"}, Case{"ATOF(\"1e\")", "double 1"},
                      Case{"ATOF(\"1e+\")", "double 1"}, Case{"ATOF(\"1e-x\")", "double 1"},
                      Case{"ATOF(\"12e3x\")", "double 12000"}, Case{"ATOF(\"0.1\")", "double 0.1"},
                      Case{"ATOF(\"1,5\")", "double 1"}, Case{"ATOF(\"0x10\")", "double 0"},
                      Case{"ATOF(\"inf\")", "double 0"}, Case{"ATOF(\"nan\")", "double 0"},
                      Case{"ATOF(\"1e999\")", "double inf"},
                      Case{"ATOF(\"-1e999\")", "double -inf"}, Case{"ATOF(\"1e-999\")", "double 0"},
                      Case{"ATOF(\"0.000001e-320\")", "double 0"},
                      Case{"ATOF(\"4.9e-324\")", "double 5e-324"},
                      Case{"ATOF(\"1e0000000000000000000000003\")", "double 1000"},
                      Case{"ATOF(\"1e99999999999999999999999\")", "double inf"},
                      Case{"ATOF(CHR(10) + CHR(13) + CHR(11) + CHR(12) + \" 2.5\")", "double 2.5"},
                      Case{"ATOF(\"-0\")", "double -0"}, Case{"ATOF(7)", "error 10"}));

// The conversion must fit the value's type and carry the l for numbers, so "%ld" takes 42 but "%d"
// does not. A precision needs a width before it: "%5.2lf" passes, "%.2lf" gives 23. "%%" does not
// count as a conversion, a second real one gives 22, and a format with none gives 23. A format
// that is no string fails earlier, with 10.
INSTANTIATE_TEST_SUITE_P(
    AnyToSFormatsOneValue, StringCases,
    ::testing::Values(
        Case{"ANYTOS(\"%5.2lf\", 3.14159)", "string  3.14"},
        Case{"ANYTOS(\"%ld\", 42)", "string 42"}, Case{"ANYTOS(\"%5ld\", 42)", "string    42"},
        Case{"ANYTOS(\"%lx\", 255)", "string ff"}, Case{"ANYTOS(\"%s\", \"x\")", "string x"},
        Case{"ANYTOS(\"[%s]\", \"\")", "string []"},
        Case{"ANYTOS(\"100%% %s\", \"x\")", "string 100% x"},
        Case{"ANYTOS(\"%lg\", 2.5)", "string 2.5"}, Case{"ANYTOS(\"%ld\", 2.5)", "error 23"},
        Case{"ANYTOS(\"%lg\", 1)", "error 23"}, Case{"ANYTOS(\"%ld %ld\", 1)", "error 22"},
        Case{"ANYTOS(\"%.2lf\", 1.0)", "error 23"}, Case{"ANYTOS(\"%d\", 1)", "error 23"},
        Case{"ANYTOS(\"\", 1)", "error 23"}, Case{"ANYTOS(\"x\", 1)", "error 23"},
        Case{"ANYTOS(\"%s\", v)", "error 23"}, Case{"ANYTOS(\"%s\", {1})", "error 23"},
        Case{"ANYTOS(\"%s\", OPENFILE(\"\", \"r\"))", "error 23"},
        Case{"ANYTOS(1, 1)", "error 10"}));

// Widths and precisions as wide as the format checker lets through: the text
// comes out whole, never cut and never past a buffer.
INSTANTIATE_TEST_SUITE_P(
    AnyToSWideFormats, StringCases,
    ::testing::Values(Case{"STRLEN(ANYTOS(\"%100000ld\", 1))", "long 100000"},
                      Case{"STRLEN(ANYTOS(\"%1.1000lf\", 1.0))", "long 1002"},
                      Case{"STRLEN(ANYTOS(\"%3000.2000lf\", -1e300))", "long 3000"},
                      Case{"STRLEN(ANYTOS(\"%1.2000le\", 1e-300))", "long 2007"},
                      Case{"STRLEN(ANYTOS(\"%1.500lg\", 0.1))", "long 57"},
                      Case{"STRLEN(ANYTOS(\"%5000s\", \"abc\"))", "long 5000"},
                      Case{"STRLEN(ANYTOS(\"%2.1s\", \"abc\"))", "long 2"}));

// The negative result matters once it is combined: && works on bits, so for a string -4 && 1 is 0
// and IF takes its last branch, while VALID(s) alone is nonzero and counts as true. A file that
// could not be opened gives 0.
INSTANTIATE_TEST_SUITE_P(
    ValidGivesTheNegatedType, StringCases,
    ::testing::Values(Case{"VALID(0)", "long -1"}, Case{"VALID(0.0)", "long -2"},
                      Case{"VALID(\"\")", "long -4"}, Case{"VALID({1})", "long -16"},
                      Case{"VALID(v)", "long 0"},
                      Case{"VALID(OPENFILE(\"/nonexistent/varnel/file\", \"r\"))", "long 0"},
                      Case{"s := \"x\"; IF(VALID(s) && 1, 1, 0)", "long 0"},
                      Case{"s := \"x\"; IF(VALID(s), 1, 0)", "long 1"}));

// Huge widths must end in a result or a format error, never in a crash or a
// buffer overrun; whichever it is, the program may go on afterwards.
TEST(AnyToSFormats, AtTheEdgeOfWhatTheCheckerAcceptsDoNotBreakAnything) {
  // The numbers sit where integer conversions change: 4294967296 becomes 0 in 32 bits, 2147483648
  // is one above the largest int, 4294967295 turns into -1 as an int, and the 20-digit ones exceed
  // 64 bits.
  for (const char* format : {"%99999999999999999999ld", "%4294967296ld", "%2147483648.1lf",
                             "%1.99999999999999999999lf", "%1.4294967295lg", "%4294967295s"}) {
    ScriptRun run;
    const std::string result = run.Run(std::string("STRLEN(ANYTOS(\"") + format + "\", 1))");
    // Searching backwards from position 0 can match at the start alone, so this tests for a
    // prefix.
    EXPECT_TRUE(result.rfind("long ", 0) == 0 || result.rfind("error ", 0) == 0) << format;
    // Uses the same ScriptRun, to show that its context and document still work after the odd
    // format.
    EXPECT_EQ(run.Run("1 + 1"), "long 2") << format;
  }
}

// A desktop may run with a locale that writes decimal commas; numbers in
// texts are still read with a point.
TEST(AToF, IgnoresTheLocale) {
  // Copied into a string because a later setlocale call may overwrite the text that the returned
  // pointer refers to.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  // A failed setlocale leaves the locale as it was, so skipping here needs no restore.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
  ScriptRun run;
  EXPECT_EQ(run.Run("ATOF(\"1.5\")"), "double 1.5");
  // A reader that followed the German locale would give 1.5 here and stop at the point of "1.5"
  // above.
  EXPECT_EQ(run.Run("ATOF(\"1,5\")"), "double 1");
  // The locale belongs to the whole process, so tests that run later would inherit the decimal
  // comma.
  std::setlocale(LC_NUMERIC, previous.c_str());
}

// Characters 1 to 255 all survive CHR, ASC and concatenation unchanged.
TEST(ChrAndAsc, RoundTripEveryByte) {
  ScriptRun run;
  // Masking with 255 undoes the sign that ASC gives to high bytes: for 200 it returns -56, and -56
  // && 255 is 200 again. The count starts at 1 because CHR(0) is an empty text and would fail the
  // length check. The program ends with bad, so its result is the number of failed checks.
  EXPECT_EQ(run.Run("i := 1; bad := 0; WHILE({i < 256}, {IF((ASC(CHR(i)) && 255) != i, "
                    "{bad := bad + 1}, {0}); IF(STRLEN(CHR(i)) != 1, {bad := bad + 1}, {0}); "
                    "i := i + 1}); bad"),
            "long 0");
}

}  // namespace
}  // namespace varnel::testing
