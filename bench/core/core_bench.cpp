// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The core's text routines beside their C library neighbours, and the
// operations up to their size limits.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Calculator.h"
#include "core/Kavrel.h"
#include "core/NumericText.h"

using namespace orvadel;

namespace {

const std::vector<std::string>& Texts() {
  // Built once, at the first call, which falls inside the timed loop of BM_StrToExactDecimal;
  // later calls only hand out the reference.
  static const std::vector<std::string> texts = {
      "0.5",    "0.333333333333333", "-2.5",  "123456789012345", "1.23456789012346E15",
      "1.5E-7", "6.02214076E23",     "3E4000"};
  return texts;
}

void BM_StrToExactDecimal(benchmark::State& state) {
  std::size_t i = 0;
  // The index runs round the texts, so the time is a mean over all eight.
  for (auto _ : state) benchmark::DoNotOptimize(StrToExactDecimal(Texts()[i++ % Texts().size()]));
}
BENCHMARK(BM_StrToExactDecimal);

void BM_StrToInt(benchmark::State& state) {
  const std::vector<std::string> texts = {"42", "-2147483648", "2147483647", " 007", "$FFFFFFFF", "120"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(StrToInt(texts[i++ % texts.size()]));
}
BENCHMARK(BM_StrToInt);

void BM_strtol(benchmark::State& state) {
  // The texts of BM_StrToInt with 0x in place of $, to keep the two comparable; base 0 reads 007
  // as octal, which is still 7.
  const std::vector<std::string> texts = {"42", "-2147483648", "2147483647", " 007", "0xFFFFFFFF", "120"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(std::strtol(texts[i++ % texts.size()].c_str(), nullptr, 0));
}
BENCHMARK(BM_strtol);

// The calculator operations on whole numbers, texts in and out as the
// buttons use them.
void BM_CalcFactorial(benchmark::State& state, const char* n) {
  for (auto _ : state) benchmark::DoNotOptimize(CalcFactorial(n));
}
BENCHMARK_CAPTURE(BM_CalcFactorial, 20, "20");
BENCHMARK_CAPTURE(BM_CalcFactorial, 3248_in_full, "3248");
BENCHMARK_CAPTURE(BM_CalcFactorial, 65535, "65535")->Unit(benchmark::kMillisecond);
// 68190! has exactly 300,000 decimal digits; 68191! would have 300,005.
BENCHMARK_CAPTURE(BM_CalcFactorial, 68190_longest, "68190")->Unit(benchmark::kMillisecond);

void BM_CalcCombinations(benchmark::State& state, const char* a, const char* b) {
  for (auto _ : state) benchmark::DoNotOptimize(CalcCombinations(a, b));
}
BENCHMARK_CAPTURE(BM_CalcCombinations, 50_25, "50", "25");
// Results just below the 300,000-digit limit, from the most factors to the
// fewest.
BENCHMARK_CAPTURE(BM_CalcCombinations, 996000_498000, "996000", "498000")->Unit(benchmark::kMillisecond);
// This middle coefficient is about 2 to the power 996580 divided by 1251, a number of 299,998
// digits.
BENCHMARK_CAPTURE(BM_CalcCombinations, 996580_498290, "996580", "498290")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CalcCombinations, 2000000_218915, "2000000", "218915")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CalcCombinations, 2954607_184661, "2954607", "184661")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CalcCombinations, 3000000_183596, "3000000", "183596")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CalcCombinations, 4000000_166016, "4000000", "166016")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CalcCombinations, 20000000_111686, "20000000", "111686")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CalcCombinations, 200000000_78069, "200000000", "78069")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CalcCombinations, 2147431216_60158, "2147431216", "60158")->Unit(benchmark::kMillisecond);

void BM_CalcCombinationsRefused(benchmark::State& state, const char* a, const char* b) {
  for (auto _ : state) {
    try {
      // The throw and the catch are part of the time measured.
      benchmark::DoNotOptimize(CalcCombinations(a, b));
    } catch (const EIntOverflow&) {
    }
  }
}
BENCHMARK_CAPTURE(BM_CalcCombinationsRefused, 2147483647_1073741823, "2147483647", "1073741823");
// The 60158 of the last pair above, with the first number larger by 52,431: the coefficient grows
// only about 4.3 times, so this refusal lies close to the limit.
BENCHMARK_CAPTURE(BM_CalcCombinationsRefused, 2147483647_60158, "2147483647", "60158");

// The trigonometric buttons and the power, correctly rounded from the exact
// inputs.
constexpr const char* kNearHalfPi30 = "1,57079632679489661923132169164";

template <typename Operation>
void Timed(benchmark::State& state, Operation operation) {
  // DecimalSeparator is shared by all benchmarks here: inputs such as 0,5 need the comma, and the
  // old value is put back for those that run later. An EMathError is caught within the loop and so
  // does not skip that.
  const char saved = DecimalSeparator;
  DecimalSeparator = ',';
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(operation());
    } catch (const EMathError&) {
    }
  }
  DecimalSeparator = saved;
}

void BM_CalcSin(benchmark::State& state, const char* x) {
  Timed(state, [x] { return CalcSin(x); });
}
BENCHMARK_CAPTURE(BM_CalcSin, 0_5, "0,5");
// The argument is a whole number of 4001 digits, so reducing it by the period takes pi to more
// than 4000 digits.
BENCHMARK_CAPTURE(BM_CalcSin, 1E4000, "1E4000")->Unit(benchmark::kMicrosecond);

void BM_CalcTg(benchmark::State& state, const char* x) {
  Timed(state, [x] { return CalcTg(x); });
}
// The argument lies about 2.5E-31 above half of pi, so the tangent is near -4E30 and small errors
// in pi would swamp it.
BENCHMARK_CAPTURE(BM_CalcTg, near_half_pi_30_digits, kNearHalfPi30);

void BM_CalcPower(benchmark::State& state, const char* a, const char* b) {
  Timed(state, [a, b] { return CalcPower(a, b); });
}
// Written out, this power would have 954,242,510 digits, against 4932 for 2 to the power 16383
// below.
BENCHMARK_CAPTURE(BM_CalcPower, 3_2000000000, "3", "2000000000");
BENCHMARK_CAPTURE(BM_CalcPower, 2_16383, "2", "16383");

void BM_DecimalTextRejects1MiB(benchmark::State& state) {
  // The wrong character comes last, so a reader going from the left passes 1,048,576 digits before
  // it can refuse.
  const std::string text = std::string(1 << 20, '1') + "x";
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(StrToExactDecimal(text));
    } catch (const EConvertError&) {
    }
  }
}
BENCHMARK(BM_DecimalTextRejects1MiB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Takes the flags it knows out of argc and argv, so it has to come before the run they steer.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
