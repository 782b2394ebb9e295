// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The hardest inputs of every field, each timed beside the largest
// calculation the program makes, C(2147431216, 60158), in one run: the
// combinations around k = n / 16 (where GMP's own routine changes its
// method) and their mirrors, the field's longest texts (32,767 characters)
// next to multiples of pi and pi/2 for each trigonometric function, the
// longest powers and the largest factorial. After the table, each case's
// time as a multiple of the reference's; the goal is at most 3.
//
//   build/release/bench/hardest/hardest_inputs [--benchmark_repetitions=3]
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Calculator.h"
#include "core/NumericText.h"

using namespace orvadel;

namespace {

constexpr int kFieldLength = 32767;
const char* const kReference = "C(2147431216, 60158)";

// multiple x pi / 2 written with '.' to exactly kFieldLength characters.
std::string NextToPiOverTwo(long multiple) {
  const mpfr_prec_t bits = static_cast<mpfr_prec_t>(kFieldLength * 3.33) + 128;
  mpfr_t x;
  mpfr_init2(x, bits);
  mpfr_const_pi(x, MPFR_RNDN);
  mpfr_mul_si(x, x, multiple, MPFR_RNDN);
  mpfr_div_ui(x, x, 2, MPFR_RNDN);
  mpfr_exp_t exponent = 0;
  char* digits = mpfr_get_str(nullptr, &exponent, 10, kFieldLength - 1, x, MPFR_RNDN);
  std::string text(digits);
  mpfr_free_str(digits);
  mpfr_clear(x);
  text.insert(static_cast<std::size_t>(exponent), ".");
  return text;
}

using Case = std::function<void()>;

// Failures are outcomes too: overflow and underflow are answers here.
void Run(const Case& calculation) {
  try {
    calculation();
  } catch (const Exception&) {
  }
}

std::vector<std::pair<std::string, Case>> Cases() {
  std::vector<std::pair<std::string, Case>> cases;
  cases.emplace_back(kReference, [] { CalcCombinations("2147431216", "60158"); });
  for (const auto& [a, b] : std::vector<std::pair<long, long>>{
           {2954700, 184668}, {2954700, 2770032}, {2954700, 184667}, {1100000, 68750}, {1100000, 1031250}}) {
    const std::string sa = std::to_string(a), sb = std::to_string(b);
    cases.emplace_back("C(" + sa + ", " + sb + ")", [sa, sb] { CalcCombinations(sa, sb); });
  }
  using Operation = CalcOutcome (*)(const std::string&);
  const std::pair<const char*, Operation> functions[] = {{"Sin", &CalcSin}, {"Cos", &CalcCos}, {"Tg", &CalcTg},
                                                         {"Ctg", &CalcCtg}, {"Sc", &CalcSc},   {"Csc", &CalcCsc}};
  const std::pair<const char*, long> places[] = {{"pi/2", 1}, {"pi", 2}, {"3pi/2", 3}, {"1000000pi", 2000000}};
  for (const auto& [place, multiple] : places) {
    const std::string text = NextToPiOverTwo(multiple);
    for (const auto& [name, operation] : functions) {
      cases.emplace_back(std::string(name) + " " + place + " (32767 chars)",
                         [text, operation = operation] { operation(text); });
    }
  }
  for (const auto& [a, b] : std::vector<std::pair<const char*, const char*>>{{"2", "16383"},
                                                                             {"2", "-16445"},
                                                                             {"3", "10337"},
                                                                             {"-2147483648", "2147483647"},
                                                                             {"2147483647", "-2147483648"},
                                                                             {"-2", "-2147483648"}}) {
    const std::string sa = a, sb = b;
    cases.emplace_back(sa + "^" + sb, [sa, sb] { CalcPower(sa, sb); });
  }
  cases.emplace_back("65535!", [] { CalcFactorial("65535"); });
  return cases;
}

// Keeps each case's mean real time, to put beside the reference's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") continue;
      seconds_[run.run_name.function_name] = run.GetAdjustedRealTime() / 1e3;  // reported in ms
      if (std::find(order_.begin(), order_.end(), run.run_name.function_name) == order_.end()) {
        order_.push_back(run.run_name.function_name);
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto reference = seconds_.find(kReference);
    if (reference == seconds_.end()) return;
    std::printf("\n%-40s %10s %8s\n", "case", "ms", "ratio");
    for (const std::string& name : order_) {
      std::printf("%-40s %10.1f %8.2f\n", name.c_str(), seconds_[name] * 1e3, seconds_[name] / reference->second);
    }
  }

 private:
  std::map<std::string, double> seconds_;
  std::vector<std::string> order_;
};

}  // namespace

int main(int argc, char** argv) {
  for (auto& [name, calculation] : Cases()) {
    benchmark::RegisterBenchmark(name.c_str(), [calculation = calculation](benchmark::State& state) {
      for (auto _ : state) Run(calculation);
    })->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
