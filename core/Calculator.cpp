// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "core/Calculator.h"

#include "core/ExactReal.h"
#include "core/Kavrel.h"
#include "core/NumericText.h"

namespace orvadel {
namespace {

CalcOutcome Results(std::vector<std::string> texts) { return CalcOutcome{std::move(texts), {}}; }

CalcOutcome Code(ErrorCode code) { return CalcOutcome{{}, code}; }

CalcOutcome Trig(TrigFunction function, const std::string& x, std::optional<ErrorCode> code) {
  std::optional<std::string> value = ExactTrigText(function, x);
  if (!value) return CalcOutcome{{}, code};
  return Results({std::move(*value)});
}

}  // namespace

CalcOutcome CalcFactorial(const std::string& n) {
  const Integer value = StrToInt(n);
  return Results({WholeToStr(Factorial(value))});
}

// Each function of the number typed, refused only where it has no value: the
// cotangent and the cosecant at 0. The tangent and the secant have a value at
// every decimal number, as pi/2 is none.
CalcOutcome CalcSin(const std::string& x) { return Trig(TrigFunction::kSin, x, std::nullopt); }
CalcOutcome CalcCos(const std::string& x) { return Trig(TrigFunction::kCos, x, std::nullopt); }
CalcOutcome CalcTg(const std::string& x) { return Trig(TrigFunction::kTan, x, std::nullopt); }
CalcOutcome CalcCtg(const std::string& x) { return Trig(TrigFunction::kCot, x, ErrorCode::kCtg); }
CalcOutcome CalcSc(const std::string& x) { return Trig(TrigFunction::kSec, x, std::nullopt); }
CalcOutcome CalcCsc(const std::string& x) { return Trig(TrigFunction::kCsc, x, ErrorCode::kCsc); }

CalcOutcome CalcRoots(const std::string& a_text, const std::string& b_text, const std::string& c_text) {
  const Integer a = StrToInt(a_text);
  if (a == 0) return Code(ErrorCode::kZeroLeadingCoefficient);
  // c is read before b: the first wrong text in this order is the one named.
  const Integer c = StrToInt(c_text);
  const Integer b = StrToInt(b_text);
  std::optional<std::pair<std::string, std::string>> roots = ExactRootTexts(a, b, c);
  if (!roots) return Code(ErrorCode::kNegativeDiscriminant);
  return Results({std::move(roots->first), std::move(roots->second)});
}

// The tangent at x0 is y = K x + M with K = 2a x0 + b and M = c - a x0^2;
// a x0^2 needs up to 93 bits, so both are exact whole numbers.
CalcOutcome CalcTangent(const std::string& a_text, const std::string& b_text, const std::string& c_text,
                        const std::string& x_text) {
  const Integer a = StrToInt(a_text);
  const Integer c = StrToInt(c_text);
  const Integer b = StrToInt(b_text);
  const Integer x = StrToInt(x_text);
  const BigInteger big_a = a, big_x = x;
  const BigInteger k = 2 * big_a * big_x + b;
  const BigInteger m = c - big_a * big_x * big_x;

  std::string line = "y=";
  if (m == 0) {
    line += k == 0 ? "0" : WholeToStr(k) + "x";
  } else {
    line += WholeToStr(m);
    if (k > 0) line += "+";
    if (k != 0) line += WholeToStr(k) + "x";
  }
  return Results({line});
}

CalcOutcome CalcPower(const std::string& a_text, const std::string& b_text) {
  const Integer a = StrToInt(a_text);
  const Integer b = StrToInt(b_text);
  std::optional<std::string> value = ExactPowerText(a, b);
  if (!value) return Code(ErrorCode::kZeroBase);
  return Results({std::move(*value)});
}

CalcOutcome CalcCombinations(const std::string& a_text, const std::string& b_text) {
  const Integer a = StrToInt(a_text);
  const Integer b = StrToInt(b_text);
  if (a > b) return Results({WholeToStr(Combinations(a, b))});
  return Code(ErrorCode::kANotGreaterThanB);
}

}  // namespace orvadel
