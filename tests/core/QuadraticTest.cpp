#include <gtest/gtest.h>

#include <ios>

#include "core/Quadratic.h"
#include "tests/core/SharedCases.h"

using namespace orvadel;

namespace {

using cases::RootsCase;

class RootsAreNearest : public testing::TestWithParam<RootsCase> {};

// Each root is the extended value nearest to the true one, to the last bit.
TEST_P(RootsAreNearest, AreTheNearestExtended) {
  const RootsCase& t = GetParam();
  const auto roots = SolveQuadratic(t.a, t.b, t.c);
  ASSERT_TRUE(roots.has_value());
  EXPECT_EQ(roots->x1, t.x1) << std::hexfloat << roots->x1;
  EXPECT_EQ(roots->x2, t.x2) << std::hexfloat << roots->x2;
}

INSTANTIATE_TEST_SUITE_P(Values, RootsAreNearest, testing::ValuesIn(cases::RootsCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SolveQuadratic, NegativeDiscriminantHasNoRoots) {
  EXPECT_FALSE(SolveQuadratic(2, 1, 3).has_value());
  // -4ac = -2^32, which 32-bit arithmetic would wrap to 0.
  EXPECT_FALSE(SolveQuadratic(1, 0, 1073741824).has_value());
  EXPECT_FALSE(SolveQuadratic(2147483647, 2147483647, 2147483647).has_value());
  EXPECT_FALSE(SolveQuadratic(-1, 0, -1).has_value());
}

}  // namespace
