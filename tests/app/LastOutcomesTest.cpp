// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Which press computes anew and which gives the outcome just computed. Each
// operation here answers with the number of calculations run so far, so a
// new number means a new calculation.
#include <gtest/gtest.h>

#include <string>

#include "app/LastOutcomes.h"
#include "core/NumericText.h"
#include "core/Types.h"
#include "tests/core/TestSupport.h"

using namespace orvadel;
using testing_support::ClassAndMessageOf;
using testing_support::SeparatorScope;

namespace {

int runs = 0;

std::string Run() { return std::to_string(++runs); }

CalcOutcome OneInput(const std::string&) { return CalcOutcome{{Run()}, {}}; }
CalcOutcome OtherOneInput(const std::string&) { return CalcOutcome{{Run()}, {}}; }
CalcOutcome TwoInputs(const std::string&, const std::string&) { return CalcOutcome{{Run()}, {}}; }
// A code has no texts beside it; the number rides along in them all the same.
CalcOutcome Code(const std::string&) { return CalcOutcome{{Run()}, ErrorCode::kANotGreaterThanB}; }
CalcOutcome Failing(const std::string& text) { throw EConvertError(Run() + text); }

std::string FailureOf(TLastOutcomes& last, const std::string& text) {
  return ClassAndMessageOf([&] { last.Run(Failing, text); });
}

TEST(LastOutcomes, ARepeatedPressGivesTheLastOutcome) {
  TLastOutcomes last;
  const std::string first = last.Run(OneInput, std::string("68190")).results.at(0);
  EXPECT_EQ(last.Run(OneInput, std::string("68190")).results.at(0), first);

  const std::string pair = last.Run(TwoInputs, std::string("2147431216"), std::string("60158")).results.at(0);
  EXPECT_EQ(last.Run(TwoInputs, std::string("2147431216"), std::string("60158")).results.at(0), pair);
  // Error codes are outcomes too.
  const CalcOutcome code = last.Run(Code, std::string("0"));
  EXPECT_EQ(code.error, ErrorCode::kANotGreaterThanB);
  EXPECT_EQ(last.Run(Code, std::string("0")).results, code.results);
}

TEST(LastOutcomes, OtherInputsOrAnotherOperationComputeAnew) {
  TLastOutcomes last;
  const std::string first = last.Run(OneInput, std::string("5")).results.at(0);
  const std::string other_input = last.Run(OneInput, std::string("6")).results.at(0);
  EXPECT_NE(other_input, first);
  // Only the last outcome is kept: back to the first input computes again.
  EXPECT_NE(last.Run(OneInput, std::string("5")).results.at(0), first);
  const std::string other_operation = last.Run(OtherOneInput, std::string("5")).results.at(0);
  EXPECT_NE(other_operation, last.Run(OneInput, std::string("5")).results.at(0));
  // Inputs that only join to the same text are not the same inputs.
  const std::string ab = last.Run(TwoInputs, std::string("1"), std::string("23")).results.at(0);
  EXPECT_NE(last.Run(TwoInputs, std::string("12"), std::string("3")).results.at(0), ab);
}

TEST(LastOutcomes, ANewDecimalSeparatorComputesAnew) {
  TLastOutcomes last;
  std::string comma, point;
  {
    const SeparatorScope scope(',');
    comma = last.Run(OneInput, std::string("1,5")).results.at(0);
  }
  {
    const SeparatorScope scope('.');
    point = last.Run(OneInput, std::string("1,5")).results.at(0);
  }
  EXPECT_NE(point, comma);
}

TEST(LastOutcomes, FailuresAreNotKept) {
  TLastOutcomes last;
  const std::string first = FailureOf(last, "x");
  EXPECT_EQ(first.rfind("EConvertError: ", 0), 0u) << first;
  EXPECT_NE(FailureOf(last, "x"), first);
}

}  // namespace
