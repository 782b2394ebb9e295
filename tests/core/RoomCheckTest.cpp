// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Room for a calculation, checked before it computes: the check itself, the
// calculations refusing without room and computing again with it, and the
// estimates of their peak memory against the memory GMP is really asked for.
#include <gmp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "core/Calculator.h"
#include "core/Kavrel.h"
#include "core/RoomCheck.h"
#include "tests/core/TestSupport.h"

using namespace orvadel;
using testing_support::ClassAndMessageOf;

namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

const std::string kOutOfMemory = "EOutOfMemory: Out of memory";

TEST(RoomCheck, RefusesWhatTheAddressSpaceCannotHold) {
  EXPECT_EQ(ClassAndMessageOf([] { RequireRoom(std::size_t{1} << 20); }), "no failure");
  EXPECT_EQ(ClassAndMessageOf([] { RequireRoom(std::numeric_limits<std::size_t>::max() / 4 * 3); }), kOutOfMemory);
  EXPECT_EQ(ClassAndMessageOf([] { RequireRoom(~std::size_t{0}); }), kOutOfMemory);
}

// From here on the process may take at most `spare` bytes of address space
// more than it has.
void LimitAddressSpace(long spare) {
  std::ifstream status("/proc/self/status");
  long size_kib = 0;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmSize:", 0) == 0) size_kib = std::stol(line.substr(7));
  }
  const rlimit limit{static_cast<rlim_t>(size_kib * 1024 + spare), RLIM_INFINITY};
  setrlimit(RLIMIT_AS, &limit);
}

// In a process of its own under an address-space limit 1 MiB above its
// size, as the program under the end-to-end test: every calculation is
// refused before it computes, after its texts were read.
TEST(RoomCheck, WithoutRoomNothingIsComputed) {
  // AddressSanitizer's runtime cannot work under an address-space limit:
  // its own bookkeeping fails to map memory and hangs.
  if (kSanitized) GTEST_SKIP() << "no address-space limit under AddressSanitizer";
  const std::pair<std::string, std::function<void()>> rows[] = {
      {kOutOfMemory, [] { CalcFactorial("3249"); }},
      {kOutOfMemory, [] { CalcFactorial("65535"); }},
      {kOutOfMemory, [] { CalcCombinations("2147431216", "60158"); }},
      {kOutOfMemory, [] { CalcSin("1"); }},
      {kOutOfMemory, [] { CalcPower("3", "100"); }},
      {"EConvertError: 'x' is not a valid integer value", [] { CalcFactorial("x"); }},
      {"EIntOverflow: Integer overflow", [] { CalcFactorial("68191"); }},
  };
  EXPECT_EXIT(
      {
        LimitAddressSpace(1 << 20);
        int wrong = 0;
        for (const auto& [expected, run] : rows) {
          const std::string got = ClassAndMessageOf(run);
          if (got != expected) {
            std::fprintf(stderr, "got %s, expected %s\n", got.c_str(), expected.c_str());
            ++wrong;
          }
        }
        std::fflush(stderr);
        _exit(wrong);
      },
      testing::ExitedWithCode(0), "");
}

// GMP's allocations counted: the most it held at once.
std::size_t held = 0, most_held = 0;
void* (*plain_allocate)(std::size_t);
void* (*plain_reallocate)(void*, std::size_t, std::size_t);
void (*plain_free)(void*, std::size_t);

void* CountedAllocate(std::size_t size) {
  most_held = std::max(most_held, held += size);
  return plain_allocate(size);
}
void* CountedReallocate(void* block, std::size_t old_size, std::size_t size) {
  held -= old_size;
  most_held = std::max(most_held, held += size);
  return plain_reallocate(block, old_size, size);
}
void CountedFree(void* block, std::size_t size) {
  held -= size;
  plain_free(block, size);
}

std::size_t PeakOf(const std::function<void()>& calculation) {
  mp_get_memory_functions(&plain_allocate, &plain_reallocate, &plain_free);
  held = most_held = 0;
  mp_set_memory_functions(CountedAllocate, CountedReallocate, CountedFree);
  calculation();
  mp_set_memory_functions(plain_allocate, plain_reallocate, plain_free);
  return most_held;
}

struct PeakRow {
  const char* name;
  Integer a, b;  // n! when b is -1
};

void PrintTo(const PeakRow& row, std::ostream* os) {
  if (row.b < 0) {
    *os << row.name << ": " << row.a << "!";
  } else {
    *os << row.name << ": C(" << row.a << ", " << row.b << ")";
  }
}

class PeakEstimates : public testing::TestWithParam<PeakRow> {};

// The calculations with the largest numbers, written as the button writes them.
TEST_P(PeakEstimates, CoverWhatGmpIsAskedFor) {
  const PeakRow& row = GetParam();
  const bool factorial = row.b < 0;
  const std::size_t peak = PeakOf([&] {
    WholeToStr(factorial ? Factorial(row.a) : Combinations(row.a, row.b));
  });
  const std::size_t estimate = factorial ? FactorialPeakBytes(row.a) : CombinationsPeakBytes(row.a, row.b);
  EXPECT_GT(peak, 0u);
  EXPECT_LE(peak, estimate);
}

INSTANTIATE_TEST_SUITE_P(
    Largest, PeakEstimates,
    testing::Values(PeakRow{"LongestInFull", 3248, -1}, PeakRow{"SpinFieldMaximum", 65535, -1},
                    PeakRow{"LongestFactorial", 68190, -1}, PeakRow{"LongestCombinations", 2147431216, 60158},
                    PeakRow{"CentralBelowEstimate", 996000, 498000}, PeakRow{"ManyTopFactors", 4000000, 166016},
                    PeakRow{"FewTopFactors", 200000000, 78069}, PeakRow{"CentralSmall", 40000, 20000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
