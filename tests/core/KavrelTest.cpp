#include <gtest/gtest.h>

#include "core/Kavrel.h"

using namespace orvadel;

namespace {

struct FactorialCase {
  Integer n;
  Integer value;
};

class FactorialWraps : public testing::TestWithParam<FactorialCase> {};

TEST_P(FactorialWraps, Value) { EXPECT_EQ(Factorial(GetParam().n), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(Values, FactorialWraps,
                         testing::Values(FactorialCase{1, 1}, FactorialCase{2, 2}, FactorialCase{5, 120},
                                         FactorialCase{12, 479001600}, FactorialCase{13, 1932053504},
                                         FactorialCase{17, -288522240}, FactorialCase{20, -2102132736},
                                         FactorialCase{32, -2147483647 - 1}, FactorialCase{33, -2147483647 - 1},
                                         FactorialCase{34, 0}, FactorialCase{65535, 0},
                                         FactorialCase{kMaxRecursionDepth, 0}));

TEST(Factorial, RecursionTooDeepIsAStackOverflow) {
  for (Integer n : {0, -1, -2147483647 - 1, kMaxRecursionDepth + 1, 1000000, 2147483647}) {
    try {
      Factorial(n);
      ADD_FAILURE() << "no failure for " << n;
    } catch (const EStackOverflow& failure) {
      EXPECT_EQ(failure.Message(), "Stack overflow");
    }
  }
}

struct CombinationsCase {
  const char* name;
  Integer a;
  Integer b;
  Integer value;
};

class CombinationsComputes : public testing::TestWithParam<CombinationsCase> {};

TEST_P(CombinationsComputes, Value) { EXPECT_EQ(Combinations(GetParam().a, GetParam().b), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(
    Values, CombinationsComputes,
    testing::Values(CombinationsCase{"FiveTwo", 5, 2, 10}, CombinationsCase{"TenThree", 10, 3, 120},
                    CombinationsCase{"TwelveSix", 12, 6, 924}, CombinationsCase{"ThirteenOneWraps", 13, 1, 4},
                    CombinationsCase{"ThirteenSix", 13, 6, 532}, CombinationsCase{"TwentyTen", 20, 10, 12},
                    CombinationsCase{"ThirtyFourOne", 34, 1, 0}, CombinationsCase{"TwoOne", 2, 1, 2},
                    CombinationsCase{"ThirtyThreeOneBothWrap", 33, 1, 1},
                    // Outside the domain nothing is computed, so even enormous
                    // or negative arguments answer at once.
                    CombinationsCase{"Equal", 5, 5, 0}, CombinationsCase{"EqualHuge", 2147483647, 2147483647, 0},
                    CombinationsCase{"BGreater", 5, 6, 0}, CombinationsCase{"AZero", 0, 1, 0},
                    CombinationsCase{"BZero", 5, 0, 0}, CombinationsCase{"BNegative", 5, -1, 0},
                    CombinationsCase{"BNegativeHugeA", 2147483647, -5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Combinations, ZeroOverZeroIsInvalid) {
  for (auto [a, b] : {std::pair{35, 1}, {35, 2}, {40, 20}, {kMaxRecursionDepth, 1}}) {
    try {
      Combinations(a, b);
      ADD_FAILURE() << a << " " << b;
    } catch (const EInvalidOp& failure) {
      EXPECT_EQ(failure.Message(), "Invalid floating point operation");
    }
  }
}

TEST(Combinations, TooDeepIsAStackOverflow) {
  EXPECT_THROW(Combinations(1000000, 1), EStackOverflow);
  EXPECT_THROW(Combinations(kMaxRecursionDepth + 1, kMaxRecursionDepth), EStackOverflow);
  EXPECT_THROW(Combinations(2147483647, 1), EStackOverflow);
  // The program goes on afterwards.
  EXPECT_EQ(Combinations(5, 2), 10);
}

}  // namespace
