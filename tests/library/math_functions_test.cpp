// SIN ... TRUNC run in programs: results with their types, the rounding
// rules of LONG and TRUNC at the edges of the long range, and math errors.
#include <gtest/gtest.h>

#include <cfenv>
#include <charconv>
#include <cmath>
#include <string>

#include "support/script_run.h"

namespace varnel::testing {
namespace {

// Type and value are compared as one text, so a result of "double 3" fails a case that expects
// "long 3".
struct Case {
  std::string program;
  std::string expected;
};

// Formats a value computed in C++ the way Describe formats a double cell, so the two texts match
// when the doubles are equal; 0.5 gives "double 0.5". Both must keep the same to_chars form, or
// the computed expectations stop matching.
std::string DoubleText(double value) {
  // The shortest round-trip form of a double needs at most 24 characters, as in
  // -2.2250738585072014e-308. to_chars writes no terminating zero, hence the string built up to
  // result.ptr.
  char digits[64];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return "double " + std::string(digits, result.ptr);
}

// A NaN can only come from operators on infinities; ATOF gives those.
constexpr const char* NAN_EXPRESSION = "(ATOF(\"1e999\") - ATOF(\"1e999\"))";

class MathCases : public ::testing::TestWithParam<Case> {};

TEST_P(MathCases, GiveTheValueAndItsType) {
  ScriptRun run;
  EXPECT_EQ(run.Run(GetParam().program), GetParam().expected) << GetParam().program;
}

// Exact results are written out, the others computed with the C++ library and compared without
// tolerance. ATAN of infinity and the underflow in EXP(-1000) are ordinary values here, while SIN
// of infinity and EXP(1000) belong to the errors below.
INSTANTIATE_TEST_SUITE_P(
    CLibraryFunctions, MathCases,
    ::testing::Values(
        Case{"SIN(0)", "double 0"}, Case{"SIN(1)", DoubleText(std::sin(1.0))},
        Case{"COS(0)", "double 1"}, Case{"COS(2.5)", DoubleText(std::cos(2.5))},
        Case{"TAN(0.5)", DoubleText(std::tan(0.5))}, Case{"ATAN(1)", DoubleText(std::atan(1.0))},
        Case{"ATAN(ATOF(\"1e999\"))", DoubleText(std::atan(HUGE_VAL))}, Case{"LOG(1)", "double 0"},
        Case{"EXP(1)", DoubleText(std::exp(1.0))}, Case{"EXP(-1000)", "double 0"},
        Case{"LOG10(1000)", "double 3"}, Case{"POW(2, 10)", "double 1024"},
        Case{"POW(2, 0.5)", DoubleText(std::sqrt(2.0))}, Case{"POW(0, 0)", "double 1"},
        Case{"SIN(1e300)", DoubleText(std::sin(1e300))}));

// One double among the arguments makes the result a double: MIN(1, 2.5) is "double 1". A NaN loses
// to the number on either side. ABS(-2147483648) stays negative because 2147483648 does not fit a
// 32-bit long, and ABS of negative zero keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    MinMaxAbs, MathCases,
    ::testing::Values(Case{"MIN(3, 3)", "long 3"}, Case{"MAX(3, 3)", "long 3"},
                      Case{"MIN(2, 3)", "long 2"}, Case{"MAX(2, 3)", "long 3"},
                      Case{"MIN(-2147483648, 2147483647)", "long -2147483648"},
                      Case{"MAX(-2147483648, 2147483647)", "long 2147483647"},
                      Case{"MIN(1, 2.5)", "double 1"}, Case{"MAX(1, 2.5)", "double 2.5"},
                      Case{"MIN(2, 2.0)", "double 2"}, Case{"MAX(-0.5, -0.25)", "double -0.25"},
                      Case{std::string("MIN(") + NAN_EXPRESSION + ", 7.5)", "double 7.5"},
                      Case{std::string("MAX(7.5, ") + NAN_EXPRESSION + ")", "double 7.5"},
                      Case{"ABS(-7)", "long 7"}, Case{"ABS(7)", "long 7"},
                      Case{"ABS(-7.5)", "double 7.5"}, Case{"ABS(0)", "long 0"},
                      Case{"ABS(-2147483648)", "long -2147483648"},
                      Case{"ABS(-(0.0))", "double -0"}));

// Beyond the long range the rounded value keeps its low 32 bits: 3000000000 - 4294967296 =
// -1294967296, and 4294967296 leaves 0. Infinity and NaN give 0 without an error.
INSTANTIATE_TEST_SUITE_P(
    LongRoundsHalvesAwayFromZero, MathCases,
    ::testing::Values(
        Case{"LONG(2.5)", "long 3"}, Case{"LONG(-2.5)", "long -3"}, Case{"LONG(2.49)", "long 2"},
        Case{"LONG(0.5)", "long 1"}, Case{"LONG(-0.5)", "long -1"}, Case{"LONG(1.4999)", "long 1"},
        Case{"LONG(5)", "long 5"}, Case{"LONG(0.0)", "long 0"},
        Case{"LONG(3000000000.0)", "long -1294967296"}, Case{"LONG(4294967296.0)", "long 0"},
        Case{"LONG(2147483648.0)", "long -2147483648"},
        Case{"LONG(-2147483648.0)", "long -2147483648"}, Case{"LONG(1e300)", "long 0"},
        Case{"LONG(-1e300)", "long 0"}, Case{"LONG(ATOF(\"1e999\"))", "long 0"},
        Case{std::string("LONG(") + NAN_EXPRESSION + ")", "long 0"}));

// Rounding goes towards minus infinity, so -2.3 becomes -3 and not -2, while a whole -3.0 stays as
// it is. Both ends of the long range come through unchanged.
INSTANTIATE_TEST_SUITE_P(
    TruncIsTheFloor, MathCases,
    ::testing::Values(Case{"TRUNC(2.7)", "long 2"}, Case{"TRUNC(2.5)", "long 2"},
                      Case{"TRUNC(-2.3)", "long -3"}, Case{"TRUNC(-2.5)", "long -3"},
                      Case{"TRUNC(-3.0)", "long -3"}, Case{"TRUNC(-0.1)", "long -1"},
                      Case{"TRUNC(0.9)", "long 0"}, Case{"TRUNC(7)", "long 7"},
                      Case{"TRUNC(-2147483648.0)", "long -2147483648"},
                      Case{"TRUNC(2147483647.0)", "long 2147483647"},
                      Case{"TRUNC(1e300)", "long 0"},
                      Case{std::string("TRUNC(") + NAN_EXPRESSION + ")", "long 0"}));

// The variable v is unassigned in a fresh context, so it stands for a value that is NOT VALID. A
// wrong type gives state 10, distinct from the 24 of a math error.
INSTANTIATE_TEST_SUITE_P(
    WrongTypesNeverReachTheFunctions, MathCases,
    ::testing::Values(Case{"SIN(\"a\")", "error 10"}, Case{"MIN(\"a\", 1)", "error 10"},
                      Case{"ABS(\"a\")", "error 10"}, Case{"POW(2, \"a\")", "error 10"},
                      Case{"LONG({1})", "error 10"}, Case{"TRUNC(v)", "error 10"}));

// Domain errors, poles and overflows of the C library all end the program
// with "Invalid mathematical expression encountered".
class MathErrors : public ::testing::TestWithParam<const char*> {};

// Both runs share one context, so x outlives the failed program. It reads 0 if neither the failed
// result nor the 5 was stored.
TEST_P(MathErrors, StopTheProgramWithState24) {
  ScriptRun run;
  EXPECT_EQ(run.Run("x := 0; x := " + std::string(GetParam()) + "; x := 5"), "error 24");
  EXPECT_EQ(run.Run("x"), "long 0") << "the assignment after the failure never ran";
}

// A negative base with a fractional exponent, as in POW(-8, 1.0 / 3), has no real result. EXP and
// LOG of infinity count as errors too, although C returns infinity for them.
INSTANTIATE_TEST_SUITE_P(CLibraryErrors, MathErrors,
                         ::testing::Values("LOG(0)", "LOG(-1)", "LOG10(0)", "LOG10(-5)",
                                           "POW(0, -1)", "POW(-8, 1.0 / 3)", "EXP(1000)",
                                           "POW(10, 400)", "SIN(ATOF(\"1e999\"))",
                                           "COS(-ATOF(\"1e999\"))", "TAN(ATOF(\"1e999\"))",
                                           "EXP(ATOF(\"1e999\"))", "LOG(ATOF(\"1e999\"))",
                                           "ATAN(ATOF(\"1e999\") - ATOF(\"1e999\"))"));

TEST(MathErrorsMark, TheDocumentWhoseProgramRunsAndNoOther) {
  ScriptRun running;
  // Built before the failure, so its construction cannot hide a state that the two documents
  // share.
  ScriptRun bystander;
  EXPECT_EQ(running.Run("LOG(0)"), "error 24");
  EXPECT_EQ(running.document.state, 24);
  EXPECT_EQ(bystander.document.state, 0);
}

TEST(MathErrorsMark, LeaveFloatingPointExceptionsMasked) {
  ScriptRun run;
  EXPECT_EQ(run.Run("LOG(0)"), "error 24");
  EXPECT_EQ(run.Run("EXP(1000)"), "error 24");
  // fegetexcept returns the exceptions that trap, and 0 means none. A trap left enabled after the
  // pole or the overflow would turn a later floating-point operation into a signal that ends the
  // test process.
  EXPECT_EQ(fegetexcept(), 0);
  EXPECT_EQ(run.Run("LOG(1)"), "double 0") << "the next program runs as usual";
}

}  // namespace
}  // namespace varnel::testing
