// The program's way to GMP and MPFR: neither is in the process before the
// first calculation, which loads them here before it makes its copy of the
// process; from then on they compute, in the copies and here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Calculator.h"
#include "core/Memory.h"
#include "core/NumberLibraries.h"
#include "tests/core/LoadedObjects.h"

namespace orvadel {
namespace {

using Texts = std::vector<std::string>;

// One test: what it checks happens once in a process.
TEST(NumberLibrariesOnDemand, LoadedAtTheFirstCalculation) {
  EXPECT_EQ(LoadedObjects("libgmp.so"), Texts{});
  EXPECT_EQ(LoadedObjects("libmpfr.so"), Texts{});

  // 25! from Python's math.factorial, in the calculation's copy of the process.
  EXPECT_EQ(CalculateApart([] { return CalcFactorial("25"); }).results, Texts{"15511210043330985984000000"});
  const Texts gmp = LoadedObjects("libgmp.so");
  const Texts mpfr = LoadedObjects("libmpfr.so");
  EXPECT_EQ(gmp.size(), 1u);
  EXPECT_EQ(mpfr.size(), 1u);

  // Here, with MPFR too: sin 0.5 from mpmath, C(40, 20) from Python's math.comb.
  EXPECT_EQ(CalcSin("0.5").results, Texts{"0.479425538604203"});
  EXPECT_EQ(CalculateApart([] { return CalcCombinations("40", "20"); }).results, Texts{"137846528820"});

  // Loading again loads nothing more.
  LoadNumberLibraries();
  EXPECT_EQ(LoadedObjects("libgmp.so"), gmp);
  EXPECT_EQ(LoadedObjects("libmpfr.so"), mpfr);
}

}  // namespace
}  // namespace orvadel
