// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The trigonometric buttons at the longest texts a field holds next to pi/2
// and pi (data/near_pi.txt, cut from Machin's formula by
// data/make_near_pi.py): there one of sin and cos is below 10^-32765, far
// under the smallest extended value, and the other rounds to 1 or -1. So,
// by hand: a quotient with the small one as divisor overflows, one with it
// as dividend underflows, and so do the small one itself and its
// reciprocal; the other one shows 1 or -1.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "core/Calculator.h"
#include "core/NumericText.h"
#include "tests/core/TestSupport.h"

using namespace orvadel;

namespace {

std::map<std::string, std::string> NearPi() {
  std::map<std::string, std::string> texts;
  std::ifstream file(ORVADEL_CORE_TEST_DATA "/near_pi.txt");
  std::string line;
  while (std::getline(file, line)) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) texts[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return texts;
}

std::string Outcome(CalcOutcome (*operation)(const std::string&), const std::string& text) {
  std::string result;
  const std::string failure = testing_support::ClassAndMessageOf([&] {
    const CalcOutcome outcome = operation(text);
    result = outcome.results.empty() ? "code" : outcome.results.at(0);
  });
  return failure == "no failure" ? result : failure;
}

TEST(TrigNearPi, TheLongestTextsDecideAtOnce) {
  const testing_support::SeparatorScope point('.');
  const std::map<std::string, std::string> texts = NearPi();
  ASSERT_EQ(texts.size(), 2u);
  const std::string overflow = "EOverflow: Floating point overflow";
  const std::string underflow = "EUnderflow: Floating point underflow";
  struct Row {
    const char* place;
    const char* function;
    CalcOutcome (*operation)(const std::string&);
    std::string expected;
  };
  const Row rows[] = {
      {"pi/2", "Sin", &CalcSin, "1"},         {"pi/2", "Cos", &CalcCos, underflow},
      {"pi/2", "Tg", &CalcTg, overflow},      {"pi/2", "Ctg", &CalcCtg, underflow},
      {"pi/2", "Sc", &CalcSc, overflow},      {"pi/2", "Csc", &CalcCsc, "1"},
      {"pi", "Sin", &CalcSin, underflow},     {"pi", "Cos", &CalcCos, "-1"},
      {"pi", "Tg", &CalcTg, underflow},       {"pi", "Ctg", &CalcCtg, overflow},
      {"pi", "Sc", &CalcSc, "-1"},            {"pi", "Csc", &CalcCsc, overflow},
  };
  for (const Row& row : rows) {
    const std::string& text = texts.at(row.place);
    ASSERT_EQ(text.size(), 32767u);
    EXPECT_EQ(Outcome(row.operation, text), row.expected) << row.function << " " << row.place;
  }
}

}  // namespace
