#include <gtest/gtest.h>

#include <ios>

#include "core/Quadratic.h"

using namespace orvadel;

namespace {

struct RootsCase {
  const char* name;
  Integer a, b, c;
  Extended x1, x2;  // the true roots rounded to extended, from mpmath
};

class RootsAreNearest : public testing::TestWithParam<RootsCase> {};

// Each root is the extended value nearest to the true one, to the last bit.
TEST_P(RootsAreNearest, AreTheNearestExtended) {
  const RootsCase& t = GetParam();
  const auto roots = SolveQuadratic(t.a, t.b, t.c);
  ASSERT_TRUE(roots.has_value());
  EXPECT_EQ(roots->x1, t.x1) << std::hexfloat << roots->x1;
  EXPECT_EQ(roots->x2, t.x2) << std::hexfloat << roots->x2;
}

// data/make_expected_reals.py prints these values.
INSTANTIATE_TEST_SUITE_P(
    Values, RootsAreNearest,
    testing::Values(
        RootsCase{"BSquaredFarAboveFourAC", 1, 50000, 1, -0xA7C5AC483B827E15P-79L, -0xC34FFFFEB074A77P-44L},
        RootsCase{"CancellingX2", -10, -968401870, 6, -0x2E2D4FD8000000D5P-35L, 0xD4E29CC465D15D5BP-91L},
        RootsCase{"CancellingLargestB", 1, -2147483647, 1, 0x3FFFFFFF7FFFFFFFP-31L, 0x2000000040000001P-92L},
        RootsCase{"DiscriminantBeyond64Bits", -2147483647 - 1, 2147483647, 2147483647, -0x9E3779B927D4B6D1P-64L,
                  0x19E3779B727D4B6DP-60L},
        RootsCase{"DiscriminantBeyond64BitsOtherSigns", 2147483647, -2147483647 - 1, -2147483647 - 1,
                  0xCF1BBCDDEB6020BP-59L, -0x9E3779B9D6C0415BP-64L},
        RootsCase{"DiscriminantBeyond32Bits", 1, 65536, -1, 0x7FFFFFFF80000001P-79L, -0x100000001P-16L},
        RootsCase{"SmallestA", -2147483647 - 1, -1, 0, -0x1P-31L, 0},
        RootsCase{"Irrational", 1, 0, -2, 0x2D413CCCFE779921P-61L, -0x2D413CCCFE779921P-61L},
        RootsCase{"NegativeA", -1, 0, 4, -2, 2},
        // Roots that are exact in extended stay exact.
        RootsCase{"TwoAndOne", 1, -3, 2, 2, 1}, RootsCase{"Double", 1, 2, 1, -1, -1},
        RootsCase{"TwoAndZero", 1, -2, 0, 2, 0}, RootsCase{"PlusMinusTwo", 1, 0, -4, 2, -2},
        RootsCase{"ThreeAndMinusOne", 1, -2, -3, 3, -1}, RootsCase{"BothZero", 5, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SolveQuadratic, NegativeDiscriminantHasNoRoots) {
  EXPECT_FALSE(SolveQuadratic(2, 1, 3).has_value());
  // -4ac = -2^32, which 32-bit arithmetic would wrap to 0.
  EXPECT_FALSE(SolveQuadratic(1, 0, 1073741824).has_value());
  EXPECT_FALSE(SolveQuadratic(2147483647, 2147483647, 2147483647).has_value());
  EXPECT_FALSE(SolveQuadratic(-1, 0, -1).has_value());
}

}  // namespace
