#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "core/Calculator.h"
#include "core/Kavrel.h"
#include "core/Memory.h"
#include "core/NumericText.h"
#include "tests/core/TestSupport.h"

using namespace orvadel;
using testing_support::ClassAndMessageOf;

namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

std::string FailureApart(const std::function<CalcOutcome()>& calculation) {
  return ClassAndMessageOf([&] { CalculateApart(calculation); });
}

// Run inside the calculation's process: from here on it may take at most
// `spare` bytes of address space more than it has.
void LimitAddressSpace(long spare) {
  std::ifstream status("/proc/self/status");
  long size_kib = 0;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmSize:", 0) == 0) size_kib = std::stol(line.substr(7));
  }
  const rlimit limit{static_cast<rlim_t>(size_kib * 1024 + spare), RLIM_INFINITY};
  setrlimit(RLIMIT_AS, &limit);
}

TEST(CalculateApart, HandsBackTheOutcome) {
  const CalcOutcome texts = CalculateApart([] { return CalcOutcome{{"12", "", std::string("a\0b", 3)}, {}}; });
  EXPECT_EQ(texts.results, (std::vector<std::string>{"12", "", std::string("a\0b", 3)}));
  EXPECT_EQ(texts.error, std::nullopt);
  const CalcOutcome code = CalculateApart([] { return CalcOutcome{{}, ErrorCode::kANotGreaterThanB}; });
  EXPECT_TRUE(code.results.empty());
  EXPECT_EQ(code.error, ErrorCode::kANotGreaterThanB);
}

TEST(CalculateApart, SeesTheDecimalSeparatorOfThisProcess) {
  const char saved = DecimalSeparator;
  DecimalSeparator = ',';
  const CalcOutcome sine = CalculateApart([] { return CalcSin("0,5"); });
  DecimalSeparator = saved;
  EXPECT_EQ(sine.results, std::vector<std::string>{"0,479425538604203"});
}

TEST(CalculateApart, ChangesNothingHere) {
  const char saved = DecimalSeparator;
  CalculateApart([] {
    DecimalSeparator = '#';
    return CalcOutcome{};
  });
  EXPECT_EQ(DecimalSeparator, saved);
}

TEST(CalculateApart, RaisesTheFailureAgainWithItsClass) {
  EXPECT_EQ(FailureApart([] { return CalcFactorial("abc"); }), "EConvertError: 'abc' is not a valid integer value");
  EXPECT_EQ(FailureApart([] { return CalcCombinations("2147483647", "1073741823"); }),
            "EIntOverflow: Integer overflow");
  EXPECT_EQ(FailureApart([]() -> CalcOutcome { throw EZeroDivide(kZeroDivideMessage); }),
            "EZeroDivide: Floating point division by zero");
  EXPECT_EQ(FailureApart([]() -> CalcOutcome { throw EInvalidOp(kInvalidOpMessage); }),
            "EInvalidOp: Invalid floating point operation");
  EXPECT_EQ(FailureApart([]() -> CalcOutcome { throw EOverflow(kOverflowMessage); }),
            "EOverflow: Floating point overflow");
  EXPECT_EQ(FailureApart([]() -> CalcOutcome { throw EIntOverflow(kIntOverflowMessage); }),
            "EIntOverflow: Integer overflow");
  EXPECT_EQ(FailureApart([]() -> CalcOutcome { throw ERangeError(kRangeErrorMessage); }),
            "ERangeError: Range check error");
}

// The box draws the user's text apart from the sentence only if it still
// knows where that text lies: 'ab' sits at bytes 1 and 2 of the message.
TEST(CalculateApart, KeepsWhereTheMessageQuotesTheUser) {
  try {
    CalculateApart([] { return CalcSin("ab"); });
    FAIL() << "no failure";
  } catch (const EConvertError& failure) {
    ASSERT_TRUE(failure.Quoted().has_value());
    EXPECT_EQ(failure.Quoted()->offset, 1u);
    EXPECT_EQ(failure.Quoted()->size, 2u);
  }
  try {
    CalculateApart([]() -> CalcOutcome { throw EOverflow(kOverflowMessage); });
    FAIL() << "no failure";
  } catch (const EOverflow& failure) {
    EXPECT_FALSE(failure.Quoted().has_value());
  }
}

// GMP's allocation failing, C++'s allocation failing, and the system ending
// the process (its out-of-memory killer, or a stack that cannot grow). Each
// calculation needs far more than the free memory the test's own heap may
// hold from the tests before.
TEST(CalculateApart, RunningOutOfMemoryIsItsOwnFailure) {
  const std::string out_of_memory = "EOutOfMemory: Out of memory";
  EXPECT_EQ(FailureApart([]() -> CalcOutcome {
              raise(SIGKILL);
              return {};
            }),
            out_of_memory);
  // AddressSanitizer's runtime cannot work under an address-space limit:
  // its own bookkeeping fails to map memory and hangs.
  if (kSanitized) GTEST_SKIP() << "no address-space limit under AddressSanitizer";
  EXPECT_EQ(FailureApart([] {
              LimitAddressSpace(1 << 20);
              BigInteger power;  // 3^(2^33): about 1.7 GB
              mpz_ui_pow_ui(power.get_mpz_t(), 3, 1UL << 33);
              return CalcOutcome{{power.get_str()}, {}};
            }),
            out_of_memory);
  EXPECT_EQ(FailureApart([] {
              LimitAddressSpace(1 << 20);
              std::vector<char> block(std::size_t{1} << 30);
              return CalcOutcome{{std::string(1, block[0])}, {}};
            }),
            out_of_memory);
  // And the next calculation computes.
  EXPECT_EQ(CalculateApart([] { return CalcFactorial("20"); }).results,
            std::vector<std::string>{"2432902008176640000"});
}

TEST(CalculateApart, ACalculationThatEndsWithoutAWordFails) {
  EXPECT_EQ(FailureApart([]() -> CalcOutcome { _exit(0); }), "Exception: The calculation ended without an outcome");
  EXPECT_EQ(FailureApart([]() -> CalcOutcome { abort(); }), "Exception: The calculation ended without an outcome");
}

// Without room for its reserve and for a calculation, none is started.
TEST(CalculateApart, RefusesWithoutRoom) {
  if (kSanitized) GTEST_SKIP() << "no address-space limit under AddressSanitizer";
  EXPECT_EQ(FailureApart([] {
              ReleaseMemoryReserve();
              LimitAddressSpace(1 << 20);
              return CalculateApart([] { return CalcFactorial("5"); });
            }),
            "EOutOfMemory: Out of memory");
}

}  // namespace
