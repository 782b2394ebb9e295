// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The eleven calculator operations on arbitrary texts. The first byte picks
// the operation (byte % 11) and the decimal separator ((byte / 11) odd: ","),
// the rest is split at '\n' into the operation's input texts (the last one
// keeps any further '\n'). Each outcome is compared with an independent
// model: schoolbook whole numbers for factorials and combinations (and their
// logarithms where the numbers grow too long for schoolbook), the tangency
// conditions for the line, and for the trigonometric
// functions, the power and the roots the correctly rounded value of the
// exact inputs from a model of their own (ExactModel.h): the same results in
// the right shapes, or the same error code, or the same failure with its
// exact message.
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gmpxx.h>

#include "core/Calculator.h"
#include "fuzz/ExactModel.h"
#include "fuzz/FuzzSupport.h"

namespace {

using fuzz::Expect;
using fuzz::Failure;
using orvadel::CalcOutcome;
using orvadel::Integer;

struct Expectation {
  // kAny: a value the model cannot place; only the shape is checked, or a
  // failure of the range.
  enum Kind { kResults, kCode, kFailure, kAny } kind = kResults;
  std::vector<std::string> results;
  std::string code;
  Failure failure = Failure::kOther;
  std::string message;
  // Power, long whole numbers, the tangent line: the result is judged by
  // value, not by an exact text.
  std::function<void(const std::string&)> check_value;
  // Near a border the model cannot place exactly (a power near overflow, a
  // whole number near the size limit) this failure is accepted as well.
  std::optional<Failure> also_accepted;
};

Expectation Results(std::vector<std::string> texts) {
  Expectation e;
  e.results = std::move(texts);
  return e;
}
Expectation Code(const char* code) {
  Expectation e;
  e.kind = Expectation::kCode;
  e.code = code;
  return e;
}
Expectation Fails(Failure failure, std::string message) {
  Expectation e;
  e.kind = Expectation::kFailure;
  e.failure = failure;
  e.message = std::move(message);
  return e;
}

// A parse in the operation's order; the first text that fails names the failure.
struct ParseFailed {
  Expectation expectation;
};

Integer Int(const std::string& text) {
  try {
    return orvadel::StrToInt(text);
  } catch (const orvadel::EConvertError&) {
    throw ParseFailed{Fails(Failure::kConvert, fuzz::IntegerMessage(text))};
  }
}

orvadel::ExactDecimal Float(const std::string& text) {
  try {
    return orvadel::StrToExactDecimal(text);
  } catch (const orvadel::EConvertError&) {
    throw ParseFailed{Fails(Failure::kConvert, fuzz::FloatMessage(text))};
  }
}

// ---- whole numbers ----------------------------------------------------------

// Schoolbook whole numbers in base 10^9, least significant limb first: slow,
// plain, and enough for the sizes the model computes.
class Schoolbook {
 public:
  explicit Schoolbook(std::uint32_t value) : limbs_{value % kBase} {
    if (value >= kBase) limbs_.push_back(value / kBase);
  }

  void Multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    for (; carry != 0; carry /= kBase) limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
  }

  void DivideExactly(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      const std::uint64_t current = remainder * kBase + limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(current / divisor);
      remainder = current % divisor;
    }
    Expect(remainder == 0, "model: a schoolbook division was not exact");
    while (limbs_.size() > 1 && limbs_.back() == 0) limbs_.pop_back();
  }

  std::string Digits() const {
    std::string out = std::to_string(limbs_.back());
    char buf[16];
    for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
      std::snprintf(buf, sizeof buf, "%09u", limbs_[i]);
      out += buf;
    }
    return out;
  }

 private:
  static constexpr std::uint32_t kBase = 1000000000;
  std::vector<std::uint32_t> limbs_;
};

// The whole-result text of a number given by its decimal digits: in full up
// to 10,000 digits, else rounded half up on the 16th digit to 15 digits,
// trailing zeros dropped, d[sep ddd]E<exponent>.
std::string WholeText(std::string digits, char sep) {
  if (digits.size() <= 10000) return digits;
  long exponent = static_cast<long>(digits.size()) - 1;
  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up && fuzz::IncrementDigits(digits, 14)) ++exponent;
  digits.resize(15);
  digits.erase(digits.find_last_not_of('0') + 1);
  std::string out(1, digits[0]);
  if (digits.size() > 1) out += sep + digits.substr(1);
  return out + "E" + std::to_string(exponent);
}

// Full digits, or the rounded form beyond 10,000 digits.
bool IsWholeShape(std::string_view t, char sep) {
  if (t == "0") return true;
  if (!t.empty() && t[0] == '-') t.remove_prefix(1);
  const std::size_t e = t.find('E');
  if (e == std::string_view::npos) {
    if (t.empty() || t.size() > 10000 || t[0] == '0') return false;
    for (char c : t)
      if (!fuzz::IsDigit(c)) return false;
    return true;
  }
  const std::string_view mantissa = t.substr(0, e), exponent = t.substr(e + 1);
  if (mantissa.empty() || !fuzz::IsDigit(mantissa[0]) || mantissa[0] == '0') return false;
  if (mantissa.size() > 1) {
    if (mantissa.size() < 3 || mantissa.size() > 16 || mantissa[1] != sep || mantissa.back() == '0') return false;
    for (char c : mantissa.substr(2))
      if (!fuzz::IsDigit(c)) return false;
  }
  if (exponent.empty() || exponent[0] == '0' || exponent.size() > 6) return false;
  for (char c : exponent)
    if (!fuzz::IsDigit(c)) return false;
  return std::atol(std::string(exponent).c_str()) >= 10000;
}

constexpr long double kLn10 = 2.302585092994045684017991454684364208L;

long double Log10Factorial(long n) {
  int sign = 0;
  return lgammal_r(static_cast<long double>(n) + 1.0L, &sign) / kLn10;
}

// A rounded whole result judged by its decimal logarithm: the exponent and
// the leading digits must agree with log10 of the true value within the
// tolerance, which is set by the few units in the last place that log-gamma
// may be off in its largest term.
std::function<void(const std::string&)> AgreesWithLog10(long double log10_value, long double largest_term, char sep) {
  const long double tolerance = 1e-10L + 1e-17L * largest_term;
  return [log10_value, tolerance, sep](const std::string& text) {
    Expect(IsWholeShape(text, sep), "a whole result has neither the full nor the rounded form", text);
    // d.ddd and the power of ten of the first digit, from either form.
    std::string mantissa;
    long exponent = 0;
    if (const std::size_t e = text.find('E'); e != std::string::npos) {
      mantissa = text.substr(0, e);
      for (char& c : mantissa) {
        if (c == sep) c = '.';
      }
      exponent = std::atol(text.c_str() + e + 1);
    } else {
      mantissa = text.substr(0, 1) + "." + text.substr(1, 20);
      exponent = static_cast<long>(text.size()) - 1;
    }
    const long double written = std::log10(std::strtold(mantissa.c_str(), nullptr)) + exponent;
    Expect(std::fabs(written - log10_value) < tolerance, "a rounded whole result is not the true value", text);
  };
}

// Python's exact integers: 68190! has 300,000 digits, 68191! 300,005.
constexpr Integer kLongestFactorial = 68190;

Expectation ModelFactorial(const std::string& text, char sep) {
  const Integer n = Int(text);
  if (n < 0) return Fails(Failure::kRangeError, orvadel::kRangeErrorMessage);
  if (n > kLongestFactorial) return Fails(Failure::kIntOverflow, orvadel::kIntOverflowMessage);
  if (n <= 3300) {
    Schoolbook product(1);
    for (Integer k = 2; k <= n; ++k) product.Multiply(static_cast<std::uint32_t>(k));
    return Results({WholeText(product.Digits(), sep)});
  }
  Expectation e;
  e.check_value = AgreesWithLog10(Log10Factorial(n), Log10Factorial(n), sep);
  return e;
}

Expectation ModelCombinations(const std::string& at, const std::string& bt, char sep) {
  const Integer a = Int(at);
  const Integer b = Int(bt);
  if (a <= b) return Code("mln");
  if (b < 0) return Results({"0"});
  if (b == 0) return Results({"1"});
  const Integer k = std::min<Integer>(b, a - b);
  const long double log10_value = Log10Factorial(a) - Log10Factorial(k) - Log10Factorial(a - k);
  // log-gamma is far better than 0.01 here; closer to the limit than that
  // the model does not decide.
  if (log10_value > 300000.01L) return Fails(Failure::kIntOverflow, orvadel::kIntOverflowMessage);
  if (log10_value < 11000 && k <= 2000) {
    // C(a, k) = (a-k+1)/1 x (a-k+2)/2 x ... x a/k, every partial product whole.
    Schoolbook value(1);
    for (Integer i = 1; i <= k; ++i) {
      value.Multiply(static_cast<std::uint32_t>(a - k + i));
      value.DivideExactly(static_cast<std::uint32_t>(i));
    }
    return Results({WholeText(value.Digits(), sep)});
  }
  Expectation e;
  e.check_value = AgreesWithLog10(log10_value, Log10Factorial(a), sep);
  if (log10_value > 299999.99L) e.also_accepted = Failure::kIntOverflow;
  return e;
}

// The model's verdict as the operation must give it.
Expectation FromModel(const fuzz::ModelOutcome& m, bool power_format, char sep) {
  switch (m.verdict) {
    case fuzz::Verdict::kOverflow:
      return Fails(Failure::kOverflow, orvadel::kOverflowMessage);
    case fuzz::Verdict::kUnderflow:
      return Fails(Failure::kUnderflow, orvadel::kUnderflowMessage);
    case fuzz::Verdict::kUndecided: {
      Expectation e;
      e.kind = Expectation::kAny;
      return e;
    }
    case fuzz::Verdict::kValue:
      break;
  }
  if (m.zero) return Results({power_format ? " 0.00000000000000E+0000" : "0"});
  return Results({power_format ? fuzz::ReferencePowerLayout(m.negative, m.digits)
                               : fuzz::ReferenceGeneralLayout(m.negative, m.digits, sep)});
}

Expectation ModelTrig(int op, const std::string& text, char sep) {
  Float(text);  // the same texts refused, with the same message
  const mpq_class x = fuzz::ExactDecimalValue(text, sep);
  if (x == 0) {
    static const char* const kAtZero[7] = {"", "0", "1", "0", nullptr, "1", nullptr};
    if (kAtZero[op]) return Results({kAtZero[op]});
    return Code(op == 4 ? "ctg" : "csc");
  }
  return FromModel(fuzz::ModelTrigOf(op, x), false, sep);
}

// ---- roots and tangent ------------------------------------------------------

Expectation ModelRoots(const std::string& at, const std::string& bt, const std::string& ct, char sep) {
  const Integer a = Int(at);
  if (a == 0) return Code("aiz");
  const Integer c = Int(ct);
  const Integer b = Int(bt);
  const mpz_class big_b = b;
  const mpz_class d = big_b * big_b - 4 * mpz_class(a) * c;
  if (d < 0) return Code("dlz");
  const auto [x1, x2] = fuzz::ModelRootsOf(a, b, c);
  const Expectation first = FromModel(x1, false, sep), second = FromModel(x2, false, sep);
  if (first.kind != Expectation::kResults || second.kind != Expectation::kResults) {
    Expectation e;
    e.kind = Expectation::kAny;
    return e;
  }
  return Results({first.results.at(0), second.results.at(0)});
}

// A line text split into its two numbers as written: y=0, y=Kx, y=M, y=M+Kx
// or y=M-Kx, each number a whole number in full, no term that is 0 written
// and "+" only before a positive K. nullopt when the text is not one of them.
struct Line {
  mpz_class k, m;
};

std::optional<mpz_class> WholeNumber(const std::string& t) {
  if (!IsWholeShape(t, ',') || t.find('E') != std::string::npos || t == "0") return std::nullopt;
  return mpz_class(t, 10);
}

std::optional<Line> ParseLine(const std::string& text) {
  if (text.rfind("y=", 0) != 0) return std::nullopt;
  std::string body = text.substr(2);
  if (body == "0") return Line{0, 0};
  const bool has_x = !body.empty() && body.back() == 'x';
  if (has_x) body.pop_back();
  const std::size_t join = body.find_first_of("+-", 1);
  if (join == std::string::npos) {
    const auto number = WholeNumber(body);
    if (!number) return std::nullopt;
    return has_x ? Line{*number, 0} : Line{0, *number};
  }
  if (!has_x) return std::nullopt;
  const auto m = WholeNumber(body.substr(0, join));
  const auto k = WholeNumber(body.substr(body[join] == '+' ? join + 1 : join));
  if (!m || !k || (body[join] == '+' && *k < 0) || (body[join] == '+' && body[join + 1] == '-')) return std::nullopt;
  return Line{*k, *m};
}

// y = Kx + M is the tangent of y = ax^2 + bx + c at x0 when it passes
// through (x0, y(x0)) and meets the parabola nowhere else: the difference
// ax^2 + (b-K)x + (c-M) then has the double root x0, so its discriminant
// (b-K)^2 - 4a(c-M) is 0.
Expectation ModelTangent(const std::string& at, const std::string& bt, const std::string& ct, const std::string& xt) {
  const mpz_class a = Int(at);
  const mpz_class c = Int(ct);
  const mpz_class b = Int(bt);
  const mpz_class x0 = Int(xt);
  Expectation e;
  e.check_value = [a, b, c, x0](const std::string& text) {
    const auto line = ParseLine(text);
    Expect(line.has_value(), "the tangent line text is not one of its shapes", text);
    Expect(line->k * x0 + line->m == a * x0 * x0 + b * x0 + c, "the line does not pass through the point", text);
    const mpz_class slope_gap = b - line->k;
    Expect(slope_gap * slope_gap == 4 * a * (c - line->m), "the line is not the tangent at the point", text);
  };
  return e;
}

// Both texts are read first; 0^b is 0 for b > 0 and undefined otherwise.
Expectation ModelPower(const std::string& at, const std::string& bt) {
  const Integer a = Int(at);
  const Integer b = Int(bt);
  if (a == 0) return b > 0 ? Results({" 0.00000000000000E+0000"}) : Code("biz");
  return FromModel(fuzz::ModelPowerOf(a, b), true, '.');
}

constexpr int kFieldCount[11] = {1, 1, 1, 1, 1, 1, 1, 3, 4, 2, 2};

std::vector<std::string> Split(const std::uint8_t* data, std::size_t size, int count) {
  std::vector<std::string> fields;
  std::string rest(reinterpret_cast<const char*>(data), size);
  for (int i = 0; i + 1 < count; ++i) {
    const std::size_t nl = rest.find('\n');
    if (nl == std::string::npos) {
      fields.push_back(rest);
      rest.clear();
    } else {
      fields.push_back(rest.substr(0, nl));
      rest.erase(0, nl + 1);
    }
  }
  fields.push_back(rest);
  return fields;
}

CalcOutcome RunOperation(int op, const std::vector<std::string>& f) {
  switch (op) {
    case 0:
      return orvadel::CalcFactorial(f[0]);
    case 1:
      return orvadel::CalcSin(f[0]);
    case 2:
      return orvadel::CalcCos(f[0]);
    case 3:
      return orvadel::CalcTg(f[0]);
    case 4:
      return orvadel::CalcCtg(f[0]);
    case 5:
      return orvadel::CalcSc(f[0]);
    case 6:
      return orvadel::CalcCsc(f[0]);
    case 7:
      return orvadel::CalcRoots(f[0], f[1], f[2]);
    case 8:
      return orvadel::CalcTangent(f[0], f[1], f[2], f[3]);
    case 9:
      return orvadel::CalcPower(f[0], f[1]);
    default:
      return orvadel::CalcCombinations(f[0], f[1]);
  }
}

Expectation Model(int op, const std::vector<std::string>& f, char sep) {
  try {
    switch (op) {
      case 0:
        return ModelFactorial(f[0], sep);
      case 7:
        return ModelRoots(f[0], f[1], f[2], sep);
      case 8:
        return ModelTangent(f[0], f[1], f[2], f[3]);
      case 9:
        return ModelPower(f[0], f[1]);
      case 10:
        return ModelCombinations(f[0], f[1], sep);
      default:
        return ModelTrig(op, f[0], sep);
    }
  } catch (const ParseFailed& failed) {
    return failed.expectation;
  }
}

// The shape every result text of an operation must have, whatever its value.
bool ResultShape(int op, const std::string& text, char sep) {
  switch (op) {
    case 0:
    case 10:
      return IsWholeShape(text, sep);
    case 8:
      return ParseLine(text).has_value();
    case 9:
      return fuzz::IsPowerShape(text);
    default:
      return fuzz::IsGeneralShape(text, sep);
  }
}

const char* const kCodes[11][2] = {{}, {}, {}, {}, {"ctg"}, {}, {"csc"}, {"aiz", "dlz"}, {}, {"biz"}, {"mln"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int op = data[0] % 11;
  const char sep = (data[0] / 11) % 2 ? ',' : '.';
  const std::vector<std::string> fields = Split(data + 1, size - 1, kFieldCount[op]);
  std::string context = "operation " + std::to_string(op) + " sep " + sep;
  for (const auto& f : fields) context += " | " + f;

  orvadel::DecimalSeparator = sep;
  std::optional<CalcOutcome> outcome;
  Failure failure = Failure::kOther;
  std::string message;
  try {
    outcome = RunOperation(op, fields);
  } catch (const orvadel::Exception& e) {
    failure = fuzz::Classify(e, context);
    message = e.Message();
    Expect(failure != Failure::kOther, "an operation raised a failure class it never raises", e.ClassName());
  } catch (...) {
    fuzz::Violation("an operation threw something that is not one of the program's failures", context);
  }
  // The code as the text it is known by outside the program; empty for none.
  const std::string code(outcome ? orvadel::ErrorCodeText(outcome->error) : "");

  if (outcome) {
    Expect(outcome->results.empty() != !outcome->error, "an outcome has both or neither results and a code", context);
    if (outcome->error) {
      const bool known = (kCodes[op][0] && code == kCodes[op][0]) || (kCodes[op][1] && code == kCodes[op][1]);
      Expect(known, "an operation gave an error code that is not one of its own", code + " | " + context);
    } else {
      Expect(outcome->results.size() == (op == 7 ? 2u : 1u), "an operation gave the wrong number of results", context);
      for (const auto& r : outcome->results) {
        Expect(ResultShape(op, r, sep), "a result text has the wrong shape", r + " | " + context);
      }
    }
  }

  orvadel::DecimalSeparator = sep;
  const Expectation expected = Model(op, fields, sep);

  if (expected.kind == Expectation::kAny) {
    if (!outcome) {
      Expect(failure == Failure::kOverflow || failure == Failure::kUnderflow,
             "an operation failed on a value the model cannot place, with a failure not of the range",
             message + " | " + context);
    } else {
      Expect(code.empty(), "an operation gave a code on a value", code + " | " + context);
    }
    return 0;
  }
  if (!outcome) {
    const bool accepted = expected.also_accepted == failure;
    if (!accepted) {
      Expect(expected.kind == Expectation::kFailure, "an operation failed where the model has an outcome",
             message + " | " + context);
      Expect(failure == expected.failure && message == expected.message, "an operation failed with another failure",
             message + " vs expected " + expected.message + " | " + context);
    }
    return 0;
  }
  switch (expected.kind) {
    case Expectation::kAny:
      break;
    case Expectation::kFailure:
      fuzz::Violation("an operation gave an outcome where it must fail", expected.message + " | " + context);
    case Expectation::kCode:
      Expect(code == expected.code, "an operation gave another error code or none",
             code + " vs " + expected.code + " | " + context);
      break;
    case Expectation::kResults:
      Expect(code.empty(), "an operation gave a code where the model has results", code + " | " + context);
      if (expected.check_value) {
        expected.check_value(outcome->results.at(0));
      } else {
        Expect(outcome->results == expected.results, "an operation's results differ from the model",
               (outcome->results.empty() ? std::string() : outcome->results[0]) + " vs " + expected.results[0] + " | " +
                   context);
      }
      break;
  }
  return 0;
}
