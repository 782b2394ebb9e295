#include <gtest/gtest.h>

#include <functional>

#include "core/Calculator.h"
#include "core/NumericText.h"

using namespace orvadel;

namespace {

using Texts = std::vector<std::string>;

// The calculator's texts are written for the Russian separator.
class Calculator : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = DecimalSeparator;
    DecimalSeparator = ',';
  }
  void TearDown() override { DecimalSeparator = saved_; }

 private:
  char saved_ = '.';
};

std::string FailureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Exception& failure) {
    return failure.Message();
  }
  return "no failure";
}

// One row: an operation on its inputs, and either its texts or its code.
struct Row {
  const char* name;
  std::function<CalcOutcome()> run;
  Texts results;
  std::string error;
};

class CalculatorRows : public Calculator, public testing::WithParamInterface<Row> {};

TEST_P(CalculatorRows, Outcome) {
  const CalcOutcome outcome = GetParam().run();
  EXPECT_EQ(outcome.results, GetParam().results);
  EXPECT_EQ(outcome.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, CalculatorRows,
    testing::Values(
        Row{"Factorial5", [] { return CalcFactorial("5"); }, {"120"}, ""},
        Row{"Factorial13", [] { return CalcFactorial("13"); }, {"1932053504"}, ""},
        Row{"Factorial34", [] { return CalcFactorial("34"); }, {"0"}, ""},
        Row{"Factorial65535", [] { return CalcFactorial("65535"); }, {"0"}, ""},
        Row{"SinZero", [] { return CalcSin("0"); }, {"0"}, ""},
        Row{"CosZero", [] { return CalcCos("0"); }, {"1"}, ""},
        Row{"SinHalfPi", [] { return CalcSin("1,5707963267949"); }, {"1"}, ""},
        Row{"SinOne", [] { return CalcSin("1"); }, {"0,841470984807897"}, ""},
        Row{"TgZero", [] { return CalcTg("0"); }, {"0"}, ""},
        Row{"TgOne", [] { return CalcTg("1"); }, {"1,5574077246549"}, ""},
        Row{"CtgZero", [] { return CalcCtg("0"); }, {}, "ctg"},
        Row{"CtgOne", [] { return CalcCtg("1"); }, {"0,642092615934331"}, ""},
        Row{"ScZero", [] { return CalcSc("0"); }, {}, "sc"},
        Row{"ScHalfPi", [] { return CalcSc("1,5707963267949"); }, {"1"}, ""},
        Row{"CscZero", [] { return CalcCsc("0"); }, {"1"}, ""},
        Row{"TgHalfPiIsRefused", [] { return CalcTg("1,5707963267949"); }, {}, "tg"},
        Row{"SinHuge", [] { return CalcSin("1E19"); }, {"0"}, ""},
        Row{"CosHuge", [] { return CalcCos("1E19"); }, {"0"}, ""},
        Row{"ScHuge", [] { return CalcSc("1E19"); }, {}, "sc"},
        Row{"CscHuge", [] { return CalcCsc("1E19"); }, {}, "csc"},
        Row{"RootsTwoOne", [] { return CalcRoots("1", "-3", "2"); }, {"2", "1"}, ""},
        Row{"RootsDouble", [] { return CalcRoots("1", "2", "1"); }, {"-1", "-1"}, ""},
        Row{"RootsTwoZero", [] { return CalcRoots("1", "-2", "0"); }, {"2", "0"}, ""},
        Row{"RootsPlusMinusTwo", [] { return CalcRoots("1", "0", "-4"); }, {"2", "-2"}, ""},
        Row{"RootsThreeMinusOne", [] { return CalcRoots("1", "-2", "-3"); }, {"3", "-1"}, ""},
        Row{"RootsIrrational", [] { return CalcRoots("1", "0", "-2"); }, {"1,4142135623731", "-1,4142135623731"}, ""},
        Row{"RootsNegativeA", [] { return CalcRoots("-1", "0", "4"); }, {"-2", "2"}, ""},
        Row{"RootsNegativeDiscriminant", [] { return CalcRoots("2", "1", "3"); }, {}, "dlz"},
        Row{"RootsAZeroIgnoresOthers", [] { return CalcRoots("0", "abc", "x"); }, {}, "aiz"},
        // b*b wraps: 65536^2 is 0 in 32 bits, so the discriminant is -4ac.
        Row{"RootsWrappedDiscriminant", [] { return CalcRoots("1", "65536", "-1"); }, {"-32767", "-32769"}, ""},
        Row{"TangentTwoMinusOne", [] { return CalcTangent("1", "-3", "2", "0"); }, {"y=2-1x"}, ""},
        Row{"TangentOnlyK", [] { return CalcTangent("1", "2", "1", "1"); }, {"y=4x"}, ""},
        Row{"TangentZero", [] { return CalcTangent("1", "-2", "0", "0"); }, {"y=0"}, ""},
        Row{"TangentPlus", [] { return CalcTangent("1", "0", "-4", "3"); }, {"y=-1+2x"}, ""},
        Row{"TangentOnlyM", [] { return CalcTangent("1", "-2", "-3", "5"); }, {"y=12"}, ""},
        Row{"TangentWraps", [] { return CalcTangent("2147483647", "0", "0", "1"); }, {"y=-2147483647-2x"}, ""},
        Row{"PowerTwoTen", [] { return CalcPower("2", "10"); }, {" 1.02400000000000E+0003"}, ""},
        Row{"PowerTwoMinusOne", [] { return CalcPower("2", "-1"); }, {" 5.00000000000000E-0001"}, ""},
        Row{"PowerMinusThreeCubed", [] { return CalcPower("-3", "3"); }, {"-2.70000000000000E+0001"}, ""},
        Row{"PowerFiveZero", [] { return CalcPower("5", "0"); }, {" 1.00000000000000E+0000"}, ""},
        Row{"PowerZeroBase", [] { return CalcPower("0", "5"); }, {}, "biz"},
        Row{"PowerZeroBaseIgnoresB", [] { return CalcPower("0", "junk"); }, {}, "biz"},
        Row{"PowerMinExponent", [] { return CalcPower("2", "-2147483648"); }, {" 0.00000000000000E+0000"}, ""},
        Row{"PowerOneMinExponent", [] { return CalcPower("1", "-2147483648"); }, {" 1.00000000000000E+0000"}, ""},
        Row{"CombinationsFiveTwo", [] { return CalcCombinations("5", "2"); }, {"10"}, ""},
        Row{"CombinationsEqual", [] { return CalcCombinations("5", "5"); }, {}, "mln"},
        Row{"CombinationsSmallerA", [] { return CalcCombinations("2", "5"); }, {}, "mln"},
        Row{"CombinationsBZero", [] { return CalcCombinations("5", "0"); }, {"0"}, ""},
        Row{"CombinationsAZeroBNegative", [] { return CalcCombinations("0", "-3"); }, {"0"}, ""},
        Row{"CombinationsThirteenOne", [] { return CalcCombinations("13", "1"); }, {"4"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureRow {
  const char* name;
  std::function<CalcOutcome()> run;
  std::string message;
};

class CalculatorFailures : public Calculator, public testing::WithParamInterface<FailureRow> {};

TEST_P(CalculatorFailures, Message) { EXPECT_EQ(FailureOf([] { GetParam().run(); }), GetParam().message); }

INSTANTIATE_TEST_SUITE_P(
    Operations, CalculatorFailures,
    testing::Values(
        FailureRow{"FactorialNotInteger", [] { return CalcFactorial("5,5"); }, "'5,5' is not a valid integer value"},
        FailureRow{"FactorialZero", [] { return CalcFactorial("0"); }, "Stack overflow"},
        FailureRow{"SinNotNumber", [] { return CalcSin("abc"); }, "'abc' is not a valid floating point value"},
        FailureRow{"SinPoint", [] { return CalcSin("1.5"); }, "'1.5' is not a valid floating point value"},
        FailureRow{"TgHuge", [] { return CalcTg("1E19"); }, "Invalid floating point operation"},
        FailureRow{"CtgHuge", [] { return CalcCtg("1E19"); }, "Invalid floating point operation"},
        // c is parsed before b, so a wrong c is named even when b is wrong too.
        FailureRow{"RootsNamesCBeforeB", [] { return CalcRoots("1", "bb", "cc"); }, "'cc' is not a valid integer value"},
        FailureRow{"RootsNamesB", [] { return CalcRoots("1", "bb", "1"); }, "'bb' is not a valid integer value"},
        FailureRow{"RootsNamesA", [] { return CalcRoots("aa", "bb", "cc"); }, "'aa' is not a valid integer value"},
        // 2a wraps to 0 for the smallest integer: the division has no value.
        FailureRow{"RootsTwoAWrapsToZero", [] { return CalcRoots("-2147483648", "0", "0"); },
                   "Invalid floating point operation"},
        FailureRow{"RootsTwoAWrapsDivByZero", [] { return CalcRoots("-2147483648", "-1", "0"); },
                   "Floating point division by zero"},
        FailureRow{"TangentBadX", [] { return CalcTangent("1", "-3", "2", "abc"); }, "'abc' is not a valid integer value"},
        FailureRow{"PowerBadB", [] { return CalcPower("2", "x"); }, "'x' is not a valid integer value"},
        FailureRow{"PowerOverflow", [] { return CalcPower("10", "5000"); }, "Floating point overflow"},
        FailureRow{"PowerNegativeMinExponent", [] { return CalcPower("-2", "-2147483648"); },
                   "Invalid floating point operation"},
        FailureRow{"CombinationsZeroOverZero", [] { return CalcCombinations("35", "1"); },
                   "Invalid floating point operation"},
        FailureRow{"CombinationsDeep", [] { return CalcCombinations("1000000", "1"); }, "Stack overflow"},
        FailureRow{"CombinationsNamesA", [] { return CalcCombinations("x", "y"); }, "'x' is not a valid integer value"},
        FailureRow{"CombinationsNamesB", [] { return CalcCombinations("5", "y"); }, "'y' is not a valid integer value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Calculator, LargeFiniteValuesNearHalfPi) {
  // The sine of -1,5707963267949 is -1, not 1, and the cosine is tiny but
  // not 0: these are values, not codes.
  const CalcOutcome tg = CalcTg("-1,5707963267949");
  ASSERT_EQ(tg.error, "");
  ASSERT_EQ(tg.results.size(), 1u);
  EXPECT_GT(StrToFloat(tg.results[0]), 1e14L) << tg.results[0];
  const CalcOutcome csc = CalcCsc("1,5707963267949");
  ASSERT_EQ(csc.error, "");
  ASSERT_EQ(csc.results.size(), 1u);
  EXPECT_LT(StrToFloat(csc.results[0]), -1e14L) << csc.results[0];
}

TEST_F(Calculator, AFailedCalculationLeavesNothingBehind) {
  EXPECT_EQ(FailureOf([] { CalcCombinations("35", "1"); }), "Invalid floating point operation");
  EXPECT_EQ(FailureOf([] { CalcPower("10", "5000"); }), "Floating point overflow");
  EXPECT_EQ(FailureOf([] { CalcRoots("-2147483648", "-1", "0"); }), "Floating point division by zero");
  EXPECT_EQ(CalcSin("1").results, Texts{"0,841470984807897"});
  EXPECT_EQ(CalcPower("2", "10").results, Texts{" 1.02400000000000E+0003"});
}

}  // namespace
