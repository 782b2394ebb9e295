// The core's text routines beside their C library neighbours on the same
// values, and the combinatorics at their depth limit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/FloatEnv.h"
#include "core/Kavrel.h"
#include "core/NumericText.h"

using namespace orvadel;

namespace {

const std::vector<Extended>& Values() {
  static const std::vector<Extended> values = {
      0.5L, 1.0L / 3.0L, -2.5L, 123456789012345.0L, 1234567890123456.0L, 1.5e-7L, 6.02214076e23L, 3.0e4000L};
  return values;
}

const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = {"0.5", "0.333333333333333", "-2.5", "123456789012345",
                                                 "1.23456789012346E15", "1.5E-7", "6.02214076E23", "3E4000"};
  return texts;
}

void BM_FloatToStr(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FloatToStr(Values()[i++ % Values().size()]));
}
BENCHMARK(BM_FloatToStr);

void BM_Str(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Str(Values()[i++ % Values().size()]));
}
BENCHMARK(BM_Str);

void BM_snprintf_Le(benchmark::State& state) {
  std::size_t i = 0;
  char buf[64];
  for (auto _ : state) {
    std::snprintf(buf, sizeof buf, "%.17Le", Values()[i++ % Values().size()]);
    benchmark::DoNotOptimize(buf);
  }
}
BENCHMARK(BM_snprintf_Le);

void BM_StrToFloat(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(StrToFloat(Texts()[i++ % Texts().size()]));
}
BENCHMARK(BM_StrToFloat);

void BM_strtold(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(std::strtold(Texts()[i++ % Texts().size()].c_str(), nullptr));
}
BENCHMARK(BM_strtold);

void BM_StrToInt(benchmark::State& state) {
  const std::vector<std::string> texts = {"42", "-2147483648", "2147483647", " 007", "$FFFFFFFF", "120"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(StrToInt(texts[i++ % texts.size()]));
}
BENCHMARK(BM_StrToInt);

void BM_strtol(benchmark::State& state) {
  const std::vector<std::string> texts = {"42", "-2147483648", "2147483647", " 007", "0xFFFFFFFF", "120"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(std::strtol(texts[i++ % texts.size()].c_str(), nullptr, 0));
}
BENCHMARK(BM_strtol);

void BM_Factorial65535(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Factorial(65535));
}
BENCHMARK(BM_Factorial65535);

void BM_Combinations131072UpToFailure(benchmark::State& state) {
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(Combinations(kMaxRecursionDepth, 1));
    } catch (const EInvalidOp&) {
    }
  }
}
BENCHMARK(BM_Combinations131072UpToFailure);

void BM_StrToFloatRejects1MiB(benchmark::State& state) {
  const std::string text = std::string(1 << 20, '1') + "x";
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(StrToFloat(text));
    } catch (const EConvertError&) {
    }
  }
}
BENCHMARK(BM_StrToFloatRejects1MiB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  SetDefaultFloatingPointSettings();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
