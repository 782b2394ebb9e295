#include "core/Calculator.h"

#include "core/ElementaryFunctions.h"
#include "core/FloatEnv.h"
#include "core/Kavrel.h"
#include "core/NumericText.h"
#include "core/Quadratic.h"

namespace orvadel {
namespace {

CalcOutcome Results(std::vector<std::string> texts) { return CalcOutcome{std::move(texts), {}}; }

CalcOutcome Code(const char* code) { return CalcOutcome{{}, code}; }

}  // namespace

CalcOutcome CalcFactorial(const std::string& n) {
  const Integer value = StrToInt(n);
  return Results({WholeToStr(Factorial(value))});
}

CalcOutcome CalcSin(const std::string& x) { return Results({FloatToStr(Sin(StrToFloat(x)))}); }

CalcOutcome CalcCos(const std::string& x) { return Results({FloatToStr(Cos(StrToFloat(x)))}); }

// The undefined cases are told apart by exact comparisons of the computed
// function values, which is what decides which arguments are refused.
CalcOutcome CalcTg(const std::string& x) {
  const Extended arg = StrToFloat(x);
  if (Sin(arg) == 1.0L) return Code("tg");
  return Results({FloatToStr(Tan(arg))});
}

CalcOutcome CalcCtg(const std::string& x) {
  const Extended arg = StrToFloat(x);
  const Extended tangent = Tan(arg);
  if (tangent == 0.0L) return Code("ctg");
  return Results({FloatToStr(FDiv(1.0L, tangent))});
}

CalcOutcome CalcSc(const std::string& x) {
  const Extended cosine = Cos(StrToFloat(x));
  if (cosine == 0.0L) return Code("sc");
  return Results({FloatToStr(FDiv(1.0L, cosine))});
}

CalcOutcome CalcCsc(const std::string& x) {
  const Extended sine = Sin(StrToFloat(x));
  if (sine == 0.0L) return Code("csc");
  return Results({FloatToStr(FDiv(1.0L, sine))});
}

CalcOutcome CalcRoots(const std::string& a_text, const std::string& b_text, const std::string& c_text) {
  const Integer a = StrToInt(a_text);
  if (a == 0) return Code("aiz");
  // c is read before b: the first wrong text in this order is the one named.
  const Integer c = StrToInt(c_text);
  const Integer b = StrToInt(b_text);
  const std::optional<RealRoots> roots = SolveQuadratic(a, b, c);
  if (!roots) return Code("dlz");
  return Results({FloatToStr(roots->x1), FloatToStr(roots->x2)});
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
  if (a == 0) return Code("biz");
  const Integer b = StrToInt(b_text);
  return Results({Str(Power(static_cast<Extended>(a), static_cast<Extended>(b)))});
}

CalcOutcome CalcCombinations(const std::string& a_text, const std::string& b_text) {
  const Integer a = StrToInt(a_text);
  const Integer b = StrToInt(b_text);
  if (a > b) return Results({WholeToStr(Combinations(a, b))});
  return Code("mln");
}

}  // namespace orvadel
