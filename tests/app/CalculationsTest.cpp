// Which press computes anew and which takes the outcome just computed. Each
// operation here answers with the id of the process that ran it, so a new
// id means a new calculation.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "app/Calculations.h"
#include "core/NumericText.h"
#include "core/Types.h"

using namespace orvadel;

namespace {

std::string Runner() { return std::to_string(getpid()); }

CalcOutcome OneInput(const std::string&) { return CalcOutcome{{Runner()}, {}}; }
CalcOutcome OtherOneInput(const std::string&) { return CalcOutcome{{Runner()}, {}}; }
CalcOutcome TwoInputs(const std::string&, const std::string&) { return CalcOutcome{{Runner()}, {}}; }
// A code has no texts beside it; the id rides along in them all the same.
CalcOutcome Code(const std::string&) { return CalcOutcome{{Runner()}, ErrorCode::kANotGreaterThanB}; }
CalcOutcome Failing(const std::string& text) { throw EConvertError(Runner() + text); }

std::string FailureOf(TCalculations& calculations, const std::string& text) {
  try {
    calculations.Run(Failing, text);
  } catch (const Exception& failure) {
    return failure.Message();
  }
  return "no failure";
}

TEST(Calculations, ARepeatedPressTakesTheLastOutcome) {
  TCalculations calculations;
  const std::string first = calculations.Run(OneInput, std::string("68190")).results.at(0);
  EXPECT_NE(first, Runner()) << "the calculation ran in the window's process";
  EXPECT_EQ(calculations.Run(OneInput, std::string("68190")).results.at(0), first);

  const std::string pair = calculations.Run(TwoInputs, std::string("2147431216"), std::string("60158")).results.at(0);
  EXPECT_EQ(calculations.Run(TwoInputs, std::string("2147431216"), std::string("60158")).results.at(0), pair);
  // Error codes are outcomes too.
  const CalcOutcome code = calculations.Run(Code, std::string("0"));
  EXPECT_EQ(code.error, ErrorCode::kANotGreaterThanB);
  EXPECT_EQ(calculations.Run(Code, std::string("0")).results, code.results);
}

TEST(Calculations, OtherInputsOrAnotherOperationComputeAnew) {
  TCalculations calculations;
  const std::string first = calculations.Run(OneInput, std::string("5")).results.at(0);
  const std::string other_input = calculations.Run(OneInput, std::string("6")).results.at(0);
  EXPECT_NE(other_input, first);
  // Only the last outcome is kept: back to the first input computes again.
  EXPECT_NE(calculations.Run(OneInput, std::string("5")).results.at(0), first);
  const std::string other_operation = calculations.Run(OtherOneInput, std::string("5")).results.at(0);
  EXPECT_NE(other_operation, calculations.Run(OneInput, std::string("5")).results.at(0));
  // Inputs that only join to the same text are not the same inputs.
  const std::string ab = calculations.Run(TwoInputs, std::string("1"), std::string("23")).results.at(0);
  EXPECT_NE(calculations.Run(TwoInputs, std::string("12"), std::string("3")).results.at(0), ab);
}

TEST(Calculations, ANewDecimalSeparatorComputesAnew) {
  TCalculations calculations;
  const char saved = DecimalSeparator;
  DecimalSeparator = ',';
  const std::string comma = calculations.Run(OneInput, std::string("1,5")).results.at(0);
  DecimalSeparator = '.';
  const std::string point = calculations.Run(OneInput, std::string("1,5")).results.at(0);
  DecimalSeparator = saved;
  EXPECT_NE(point, comma);
}

TEST(Calculations, FailuresAreNotKept) {
  TCalculations calculations;
  const std::string first = FailureOf(calculations, "x");
  EXPECT_NE(first, "no failure");
  EXPECT_NE(FailureOf(calculations, "x"), first);
}

}  // namespace
