#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <string>

#include "core/FloatEnv.h"
#include "tests/core/FailureText.h"

using namespace orvadel;
using testing_support::ClassAndMessageOf;

namespace {

// Divisors the optimiser cannot see through.
volatile long double zero = 0.0L;
volatile long double one = 1.0L;

TEST(FloatEnv, EachOperationRaisesItsOwnFailure) {
  EXPECT_EQ(ClassAndMessageOf([] { FDiv(one, zero); }), "EZeroDivide: Floating point division by zero");
  EXPECT_EQ(ClassAndMessageOf([] { FDiv(zero, zero); }), "EInvalidOp: Invalid floating point operation");
  EXPECT_EQ(ClassAndMessageOf([] { FSqrt(-one); }), "EInvalidOp: Invalid floating point operation");
  EXPECT_EQ(ClassAndMessageOf([] { FMul(LDBL_MAX, 2.0L * one); }), "EOverflow: Floating point overflow");
  EXPECT_EQ(ClassAndMessageOf([] { FAdd(LDBL_MAX, LDBL_MAX * one); }), "EOverflow: Floating point overflow");
  EXPECT_EQ(ClassAndMessageOf([] { FSub(-LDBL_MAX, LDBL_MAX * one); }), "EOverflow: Floating point overflow");
}

TEST(FloatEnv, UnderflowAndInexactPass) {
  EXPECT_EQ(FMul(LDBL_MIN, LDBL_MIN * one), 0.0L);
  EXPECT_EQ(FDiv(LDBL_MIN, 4.0L * one), 0x1p-16384L);  // a denormal, exact
  // 2^65 / 3 rounded to the nearest whole number: 1/3 to 64 bits.
  EXPECT_EQ(FDiv(one, 3.0L), 0xAAAAAAAAAAAAAAABp-65L);
}

// A loop of failing and good operations: if the compiler moved an operation
// across the flag test (GCC bug 34678), a failure would be missed or be
// blamed on the next, good, operation.
TEST(FloatEnv, FlagsAreTestedWhereTheyAreRaised) {
  int failures = 0;
  long double sum = 0;
  for (int i = 0; i < 1000; ++i) {
    const long double divisor = (i % 3 == 0) ? zero : one * i;
    try {
      sum += FDiv(one * i + 1, divisor);
    } catch (const EZeroDivide&) {
      ++failures;
    }
  }
  EXPECT_EQ(failures, 334);
  EXPECT_GT(sum, 0.0L);
}

TEST(FloatEnv, NothingIsLeftPendingAfterAFailure) {
  EXPECT_THROW(FDiv(one, zero), EZeroDivide);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  // A flag raised by foreign code is not blamed on the next operation.
  std::feraiseexcept(FE_INVALID);
  EXPECT_EQ(FAdd(one, one), 2.0L);
}

TEST(FloatEnv, SettingsAreFullPrecisionRoundToNearest) {
  SetDefaultFloatingPointSettings();
  std::uint16_t control = 0;
  asm volatile("fnstcw %0" : "=m"(control));
  EXPECT_EQ(control & 0x0F00, 0x0300);  // 64-bit significand, nearest
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  // 1 + 2^-63 exists only at 64-bit precision.
  EXPECT_NE(FAdd(one, 0x1p-63L), 1.0L);
  // Ties to even: 1 + 2^-64 is half-way between 1 and 1 + 2^-63.
  EXPECT_EQ(FAdd(one, 0x1p-64L), 1.0L);
}

TEST(WrappingArithmetic, KeepsTheLow32Bits) {
  EXPECT_EQ(WrapAdd(2147483647, 1), -2147483647 - 1);
  EXPECT_EQ(WrapMul(46341, 46341), -2147479015);
  EXPECT_EQ(WrapMul(65536, 65536), 0);
  EXPECT_EQ(WrapNeg(-2147483647 - 1), -2147483647 - 1);
  EXPECT_EQ(WrapSub(-2147483647 - 1, 1), 2147483647);
}

}  // namespace
