// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/Calculator.h"
#include "core/NumericText.h"
#include "tests/core/SharedCases.h"
#include "tests/core/TestSupport.h"

using namespace orvadel;
using testing_support::ClassAndMessageOf;

namespace {

using Texts = std::vector<std::string>;

// The calculator's texts are written for the Russian separator.
class Calculator : public testing::Test {
 private:
  // As a member this lives as long as the fixture, which GoogleTest builds anew for each test, so
  // it is in place before a test's body starts and is gone once the fixture is destroyed.
  testing_support::SeparatorScope comma_{','};
};

// One row: an operation on its inputs, and either its texts or its code.
struct Row {
  // This becomes part of the test's name, so it has to be unique within its table and made of
  // letters, digits and underscores.
  const char* name;
  // A callable and not a finished outcome: the table is built outside any fixture, while the
  // calculation has to run in the test's body, where the separator scope is alive.
  std::function<CalcOutcome()> run;
  Texts results;
  // Empty when the operation gives texts, since ErrorCodeText turns an outcome without a code into
  // an empty string.
  std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row.
// Without it a failing row would be reported as raw bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// Calculator is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CalculatorRows : public Calculator, public testing::WithParamInterface<Row> {};

// Both halves are compared for every row, so a refusal that still carries texts fails, and so does
// a result that also carries a code.
TEST_P(CalculatorRows, Outcome) {
  const CalcOutcome outcome = GetParam().run();
  EXPECT_EQ(outcome.results, GetParam().results);
  EXPECT_EQ(ErrorCodeText(outcome.error), GetParam().error);
}

// The tangent takes a, b, c and x0 in that order: 1, -2, -3, 5 gives K = 10 - 2 = 8 and M = -3 -
// 25 = -28, written y=-28+8x. In TangentWidePositive 2a x0 alone is 2^63, one more than a signed
// 64-bit integer holds, before b brings it down. The signs near the poles depend on the side:
// 1,5707963267949 lies just above half pi, so the secant is hugely negative, while
// 3,14159265358979 lies just below pi, so the cosecant is hugely positive.
INSTANTIATE_TEST_SUITE_P(
    Operations, CalculatorRows,
    testing::Values(
        // The shared factorial, roots and combinations tables are run
        // through the operations below; these are the operations' own cases.
        Row{"Factorial5", [] { return CalcFactorial("5"); }, {"120"}, ""},
        Row{"FactorialHexText", [] { return CalcFactorial("$14"); }, {"2432902008176640000"}, ""},
        Row{"SinZero", [] { return CalcSin("0"); }, {"0"}, ""}, Row{"CosZero", [] { return CalcCos("0"); }, {"1"}, ""},
        Row{"SinHalfPi", [] { return CalcSin("1,5707963267949"); }, {"1"}, ""},
        Row{"SinOne", [] { return CalcSin("1"); }, {"0,841470984807897"}, ""},
        Row{"TgZero", [] { return CalcTg("0"); }, {"0"}, ""},
        Row{"TgOne", [] { return CalcTg("1"); }, {"1,5574077246549"}, ""},
        Row{"CtgZero", [] { return CalcCtg("0"); }, {}, "ctg"},
        Row{"CtgOne", [] { return CalcCtg("1"); }, {"0,642092615934331"}, ""},
        // Secant 1/cos and cosecant 1/sin, and every function near its
        // poles and far out: the expected texts from mpmath at 2000 bits.
        Row{"ScZero", [] { return CalcSc("0"); }, {"1"}, ""}, Row{"CscZero", [] { return CalcCsc("0"); }, {}, "csc"},
        Row{"ScOne", [] { return CalcSc("1"); }, {"1,85081571768093"}, ""},
        Row{"CscOne", [] { return CalcCsc("1"); }, {"1,18839510577812"}, ""},
        Row{"ScNearHalfPi", [] { return CalcSc("1,5707963267949"); }, {"-295790719553274"}, ""},
        Row{"CscNearHalfPi", [] { return CalcCsc("1,5707963267949"); }, {"1"}, ""},
        Row{"CscNearMinusHalfPi", [] { return CalcCsc("-1,5707963267949"); }, {"-1"}, ""},
        Row{"ScNearPi", [] { return CalcSc("3,14159265358979"); }, {"-1"}, ""},
        Row{"CscNearPi", [] { return CalcCsc("3,14159265358979"); }, {"308788493220129"}, ""},
        Row{"TgNearHalfPi", [] { return CalcTg("1,5707963267949"); }, {"-295790719553274"}, ""},
        Row{"TgNearMinusHalfPi", [] { return CalcTg("-1,5707963267949"); }, {"295790719553274"}, ""},
        Row{"SinHuge", [] { return CalcSin("1E19"); }, {"-0,92706316604865"}, ""},
        Row{"CosHuge", [] { return CalcCos("1E19"); }, {"-0,374905169550718"}, ""},
        Row{"ScHuge", [] { return CalcSc("1E19"); }, {"-2,66734118710176"}, ""},
        Row{"CscHuge", [] { return CalcCsc("1E19"); }, {"-1,07867515032684"}, ""},
        Row{"TgHuge", [] { return CalcTg("1E19"); }, {"2,47279376584653"}, ""},
        Row{"CtgHuge", [] { return CalcCtg("1E19"); }, {"0,404400890123428"}, ""},
        Row{"RootsNegativeDiscriminant", [] { return CalcRoots("2", "1", "3"); }, {}, "dlz"},
        Row{"RootsAZeroIgnoresOthers", [] { return CalcRoots("0", "abc", "x"); }, {}, "aiz"},
        // K = 2a x0 + b and M = c - a x0^2.
        Row{"TangentTwoMinusThree", [] { return CalcTangent("1", "-3", "2", "0"); }, {"y=2-3x"}, ""},
        Row{"TangentOnlyK", [] { return CalcTangent("1", "2", "1", "1"); }, {"y=4x"}, ""},
        Row{"TangentOnlyNegativeK", [] { return CalcTangent("1", "-2", "0", "0"); }, {"y=-2x"}, ""},
        Row{"TangentZero", [] { return CalcTangent("1", "0", "0", "0"); }, {"y=0"}, ""},
        Row{"TangentPlus", [] { return CalcTangent("1", "0", "-4", "3"); }, {"y=-13+6x"}, ""},
        Row{"TangentMinus", [] { return CalcTangent("1", "-2", "-3", "5"); }, {"y=-28+8x"}, ""},
        Row{"TangentBothPositive", [] { return CalcTangent("-1", "4", "0", "1"); }, {"y=1+2x"}, ""},
        Row{"TangentOnlyM", [] { return CalcTangent("1", "0", "5", "0"); }, {"y=5"}, ""},
        // a x0^2 needs 93 bits (from Python's integers).
        Row{"TangentWide",
            [] { return CalcTangent("2147483647", "0", "0", "-2147483648"); },
            {"y=-9903520309671356180765605888-9223372032559808512x"},
            ""},
        Row{"TangentWidePositive",
            [] { return CalcTangent("-2147483648", "-2147483648", "2147483647", "-2147483648"); },
            {"y=9903520314283042201340477439+9223372034707292160x"},
            ""},
        Row{"PowerTwoTen", [] { return CalcPower("2", "10"); }, {" 1.02400000000000E+0003"}, ""},
        Row{"PowerTwoMinusOne", [] { return CalcPower("2", "-1"); }, {" 5.00000000000000E-0001"}, ""},
        Row{"PowerMinusThreeCubed", [] { return CalcPower("-3", "3"); }, {"-2.70000000000000E+0001"}, ""},
        Row{"PowerFiveZero", [] { return CalcPower("5", "0"); }, {" 1.00000000000000E+0000"}, ""},
        Row{"PowerZeroBase", [] { return CalcPower("0", "5"); }, {" 0.00000000000000E+0000"}, ""},
        Row{"PowerZeroZero", [] { return CalcPower("0", "0"); }, {}, "biz"},
        Row{"PowerZeroNegative", [] { return CalcPower("0", "-1"); }, {}, "biz"},
        Row{"PowerOneMinExponent", [] { return CalcPower("1", "-2147483648"); }, {" 1.00000000000000E+0000"}, ""},
        Row{"CombinationsSmallerA", [] { return CalcCombinations("2", "5"); }, {}, "mln"}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases the core's functions are checked on, through the operations:
// the texts read in and the texts written.
class CalculatorFactorials : public Calculator, public testing::WithParamInterface<cases::FactorialCase> {};

// The expected list has exactly one entry, so an outcome without texts fails here as well,
// although the code itself is not compared.
TEST_P(CalculatorFactorials, Written) {
  EXPECT_EQ(CalcFactorial(std::to_string(GetParam().n)).results, Texts{GetParam().text});
}

// ValuesIn makes one test of each shared case, so a case added to that table is run here too, and
// its name has to follow the same rules as a row's name above.
INSTANTIATE_TEST_SUITE_P(Shared, CalculatorFactorials, testing::ValuesIn(cases::FactorialCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class CalculatorRoots : public Calculator, public testing::WithParamInterface<cases::RootsCase> {};

TEST_P(CalculatorRoots, Written) {
  const cases::RootsCase& t = GetParam();
  const CalcOutcome outcome = CalcRoots(std::to_string(t.a), std::to_string(t.b), std::to_string(t.c));
  // The order of the two roots counts, as the lists are compared entry by entry. The outer
  // parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(outcome.results, (Texts{t.text1, t.text2}));
  EXPECT_EQ(outcome.error, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Shared, CalculatorRoots, testing::ValuesIn(cases::RootsCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class CalculatorCombinations : public Calculator, public testing::WithParamInterface<cases::CombinationsCase> {};

// The operation takes only a greater than b; below that it gives its code.
TEST_P(CalculatorCombinations, WrittenOrRefused) {
  const cases::CombinationsCase& t = GetParam();
  const CalcOutcome outcome = CalcCombinations(std::to_string(t.a), std::to_string(t.b));
  // Equal inputs are refused as well: for a = b = 5 the condition is false, so no texts are
  // expected even though the shared case has one.
  EXPECT_EQ(outcome.results, t.a > t.b ? Texts{t.text} : Texts{});
  EXPECT_EQ(ErrorCodeText(outcome.error), t.a > t.b ? "" : "mln");
}

INSTANTIATE_TEST_SUITE_P(Shared, CalculatorCombinations, testing::ValuesIn(cases::CombinationsCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Kept apart from Row because these calculations end in a failure and give no outcome whose texts
// or code could be compared.
struct FailureRow {
  const char* name;
  std::function<CalcOutcome()> run;
  std::string failure;  // class and message
};

void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }

class CalculatorFailures : public Calculator, public testing::WithParamInterface<FailureRow> {};

TEST_P(CalculatorFailures, Message) {
  // The calculation runs inside the callable, so that its failure reaches ClassAndMessageOf and
  // not the test's body. GetParam is static, which is why the lambda needs no capture.
  EXPECT_EQ(ClassAndMessageOf([] { GetParam().run(); }), GetParam().failure);
}

// Rows with several wrong inputs pin the order of reading, because the first bad text is the one
// named. For the roots that is a, then c, then b: "aa", "bb", "cc" names 'aa', and with a good a
// it names 'cc'. Reordering the parsing changes these messages. The roots stop at a = 0 before
// reading the rest, as RootsAZeroIgnoresOthers shows, whereas the power reads b even for a zero
// base.
INSTANTIATE_TEST_SUITE_P(
    Operations, CalculatorFailures,
    testing::Values(
        FailureRow{"FactorialNotInteger", [] { return CalcFactorial("5,5"); }, "EConvertError: '5,5' is not a valid integer value"},
        FailureRow{"FactorialNegative", [] { return CalcFactorial("-1"); }, "ERangeError: Range check error"},
        FailureRow{"FactorialTooLong", [] { return CalcFactorial("68191"); }, "EIntOverflow: Integer overflow"},
        FailureRow{"SinNotNumber", [] { return CalcSin("abc"); }, "EConvertError: 'abc' is not a valid floating point value"},
        FailureRow{"SinPoint", [] { return CalcSin("1.5"); }, "EConvertError: '1.5' is not a valid floating point value"},
        // c is parsed before b, so a wrong c is named even when b is wrong too.
        FailureRow{"RootsNamesCBeforeB", [] { return CalcRoots("1", "bb", "cc"); },
                   "EConvertError: 'cc' is not a valid integer value"},
        FailureRow{"RootsNamesB", [] { return CalcRoots("1", "bb", "1"); }, "EConvertError: 'bb' is not a valid integer value"},
        FailureRow{"RootsNamesA", [] { return CalcRoots("aa", "bb", "cc"); }, "EConvertError: 'aa' is not a valid integer value"},
        FailureRow{"TangentBadX", [] { return CalcTangent("1", "-3", "2", "abc"); },
                   "EConvertError: 'abc' is not a valid integer value"},
        FailureRow{"PowerBadB", [] { return CalcPower("2", "x"); }, "EConvertError: 'x' is not a valid integer value"},
        FailureRow{"PowerOverflow", [] { return CalcPower("10", "5000"); }, "EOverflow: Floating point overflow"},
        FailureRow{"PowerNegativeMinExponent", [] { return CalcPower("-2", "-2147483648"); },
                   "EUnderflow: Floating point underflow"},
        FailureRow{"PowerMinExponent", [] { return CalcPower("2", "-2147483648"); }, "EUnderflow: Floating point underflow"},
        // b is read also when a is 0.
        FailureRow{"PowerZeroBaseReadsB", [] { return CalcPower("0", "junk"); }, "EConvertError: 'junk' is not a valid integer value"},
        FailureRow{"CombinationsTooLong", [] { return CalcCombinations("2147483647", "1073741823"); },
                   "EIntOverflow: Integer overflow"},
        FailureRow{"CombinationsNamesA", [] { return CalcCombinations("x", "y"); }, "EConvertError: 'x' is not a valid integer value"},
        FailureRow{"CombinationsNamesB", [] { return CalcCombinations("5", "y"); },
                   "EConvertError: 'y' is not a valid integer value"}),
    [](const auto& info) { return std::string(info.param.name); });

// The order matters: the failures come first, one underflow and two overflows, and ordinary
// calculations follow in the same test, where anything left over from a failure could still
// disturb them.
TEST_F(Calculator, AFailedCalculationLeavesNothingBehind) {
  EXPECT_EQ(ClassAndMessageOf([] { CalcSin("1E-4999"); }), "EUnderflow: Floating point underflow");
  EXPECT_EQ(ClassAndMessageOf([] { CalcPower("10", "5000"); }), "EOverflow: Floating point overflow");
  // The cosecant of so small a number is about its reciprocal, here 1e4940, so the overflow comes
  // from the result and not from reading the input.
  EXPECT_EQ(ClassAndMessageOf([] { CalcCsc("1e-4940"); }), "EOverflow: Floating point overflow");
  // The same texts as in the SinOne and PowerTwoTen rows, which get them without a failure
  // beforehand.
  EXPECT_EQ(CalcSin("1").results, Texts{"0,841470984807897"});
  EXPECT_EQ(CalcPower("2", "10").results, Texts{" 1.02400000000000E+0003"});
}

}  // namespace

namespace {

// The texts tests and tools know the codes by, written out by hand.
TEST(ErrorCodes, HaveTheirTextsBothWays) {
  // Only the pairs listed here are checked, so a new code needs a row of its own to be covered.
  const std::pair<ErrorCode, std::string_view> kTexts[] = {
      {ErrorCode::kCtg, "ctg"},
      {ErrorCode::kCsc, "csc"},
      {ErrorCode::kNegativeDiscriminant, "dlz"},
      {ErrorCode::kZeroLeadingCoefficient, "aiz"},
      {ErrorCode::kZeroBase, "biz"},
      {ErrorCode::kANotGreaterThanB, "mln"},
  };
  // Going both ways also catches two codes that share a text, since the text could lead back to
  // only one of them.
  for (const auto& [code, text] : kTexts) {
    EXPECT_EQ(ErrorCodeText(code), text);
    EXPECT_EQ(ErrorCodeFromText(text), code) << text;
  }
  // No code is written as an empty text, which the tables above rely on for their successful rows.
  EXPECT_EQ(ErrorCodeText(std::optional<ErrorCode>()), "");
  // Near misses show that the match is exact: wrong case, a trailing space, a text cut short or
  // run on, and two operations, tg and sc, that have no code of their own.
  for (std::string_view other : {"", "tg", "sc", "CTG", "ctg ", "c", "mlnx", "xyz"}) {
    // The quotes make the empty text and the trailing space visible in a failure message.
    EXPECT_EQ(ErrorCodeFromText(other), std::nullopt) << '"' << other << '"';
  }
}

}  // namespace
