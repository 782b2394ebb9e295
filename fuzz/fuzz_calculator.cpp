// The eleven calculator operations on arbitrary texts. The first byte picks
// the operation (byte % 11) and the decimal separator ((byte / 11) odd: ","),
// the rest is split at '\n' into the operation's input texts (the last one
// keeps any further '\n'). Each outcome is compared with a model built from
// the core's primitives (StrToInt, StrToFloat, Sin, Cos, Tan) and plain
// wrapping and extended arithmetic: the same results in the right shapes, or
// the same error code, or the same failure with its exact message.
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/Calculator.h"
#include "core/ElementaryFunctions.h"
#include "core/Kavrel.h"

namespace {

using fuzz::Expect;
using fuzz::Failure;
using orvadel::CalcOutcome;
using orvadel::Extended;
using orvadel::Integer;

struct Expectation {
  enum Kind { kResults, kCode, kFailure } kind = kResults;
  std::vector<std::string> results;
  std::string code;
  Failure failure = Failure::kOther;
  std::string message;
  // Power: the result is judged by value, not by an exact text.
  std::function<void(const std::string&)> check_value;
  // Power near the overflow border: an overflow failure is accepted as well.
  bool overflow_accepted = false;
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

Extended Float(const std::string& text) {
  try {
    return orvadel::StrToFloat(text);
  } catch (const orvadel::EConvertError&) {
    throw ParseFailed{Fails(Failure::kConvert, fuzz::FloatMessage(text))};
  }
}

std::uint32_t U(Integer v) { return static_cast<std::uint32_t>(v); }
Integer I(std::uint32_t v) { return static_cast<Integer>(v); }

Integer ReferenceFactorial(Integer n) {
  std::uint32_t product = 1;
  for (std::uint32_t k = 2; k <= static_cast<std::uint32_t>(n) && product != 0; ++k) product *= k;
  return I(product);
}

constexpr Extended kTwo63 = 9223372036854775808.0L;

// Reciprocal as the operations form it; nullopt when it overflows.
std::optional<Extended> Reciprocal(Extended v) {
  const Extended r = 1.0L / v;
  fuzz::ResetFloatingPoint();
  if (std::isinf(r)) return std::nullopt;
  return r;
}

std::string F(Extended v) { return orvadel::FloatToStr(v); }

Expectation ModelTrig(int op, const std::string& text) {
  const Extended x = Float(text);
  const Extended s = orvadel::Sin(x), c = orvadel::Cos(x);
  // The primitives' own promises, which the operations' codes rely on.
  Expect(std::fabs(s) <= 1 && std::fabs(c) <= 1, "Sin or Cos left [-1, 1]", text);
  if (!(std::fabs(x) < kTwo63)) Expect(s == 0 && c == 0, "Sin or Cos of a huge argument is not 0", text);
  switch (op) {
    case 1: return Results({F(s)});
    case 2: return Results({F(c)});
    case 3:
      if (s == 1) return Code("tg");
      if (!(std::fabs(x) < kTwo63)) return Fails(Failure::kInvalidOp, orvadel::kInvalidOpMessage);
      return Results({F(orvadel::Tan(x))});
    case 4: {
      if (!(std::fabs(x) < kTwo63)) return Fails(Failure::kInvalidOp, orvadel::kInvalidOpMessage);
      const Extended t = orvadel::Tan(x);
      if (t == 0) return Code("ctg");
      const auto r = Reciprocal(t);
      return r ? Results({F(*r)}) : Fails(Failure::kOverflow, orvadel::kOverflowMessage);
    }
    case 5: {
      if (s == 0) return Code("sc");
      const auto r = Reciprocal(s);
      return r ? Results({F(*r)}) : Fails(Failure::kOverflow, orvadel::kOverflowMessage);
    }
    default: {
      if (c == 0) return Code("csc");
      const auto r = Reciprocal(c);
      return r ? Results({F(*r)}) : Fails(Failure::kOverflow, orvadel::kOverflowMessage);
    }
  }
}

Expectation ModelRoots(const std::string& at, const std::string& bt, const std::string& ct) {
  const Integer a = Int(at);
  if (a == 0) return Code("aiz");
  const Integer c = Int(ct);
  const Integer b = Int(bt);
  const Integer d = I(U(b) * U(b) - U(a) * 4u * U(c));
  if (d < 0) return Code("dlz");
  const Extended r = std::sqrt(static_cast<Extended>(d));
  const Extended minus_b = static_cast<Extended>(I(0u - U(b)));
  const Extended two_a = static_cast<Extended>(I(2u * U(a)));
  if (two_a == 0) {
    // a = -2^31: 2a wraps to 0 and the first division fails.
    return minus_b + r == 0 ? Fails(Failure::kInvalidOp, orvadel::kInvalidOpMessage)
                            : Fails(Failure::kZeroDivide, orvadel::kZeroDivideMessage);
  }
  return Results({F((minus_b + r) / two_a), F((minus_b - r) / two_a)});
}

Expectation ModelTangent(const std::string& at, const std::string& bt, const std::string& ct, const std::string& xt) {
  const Integer a = Int(at);
  const Integer c = Int(ct);
  const Integer b = Int(bt);
  const Integer x = Int(xt);
  const Integer k = I(2u * U(a) + U(b));
  const Integer m = I(U(a) * U(x) * U(x) + U(c) - 2u * U(a) * U(x));
  std::string line;
  if (m == 0) {
    line = k != 0 ? "y=" + std::to_string(k) + "x" : "y=0";
  } else if (k > 0) {
    line = "y=" + std::to_string(m) + "+" + std::to_string(k) + "x";
  } else if (k < 0) {
    line = "y=" + std::to_string(m) + std::to_string(k) + "x";
  } else {
    line = "y=" + std::to_string(m);
  }
  return Results({line});
}

Expectation ModelPower(const std::string& at, const std::string& bt) {
  const Integer a = Int(at);
  if (a == 0) return Code("biz");
  const Integer b = Int(bt);
  if (b == INT_MIN) {
    // |b| = 2^31 is beyond the integral path: e^(b ln a).
    if (a < 0) return Fails(Failure::kInvalidOp, orvadel::kInvalidOpMessage);
    return Results({orvadel::Str(a == 1 ? 1.0L : 0.0L)});
  }
  const Extended log2_magnitude = std::fabs(static_cast<Extended>(b)) * std::log2(std::fabs(static_cast<Extended>(a)));
  Expectation e;
  if (log2_magnitude > 16384.0L + 1e-9L) return Fails(Failure::kOverflow, orvadel::kOverflowMessage);
  e.overflow_accepted = log2_magnitude > 16384.0L - 1e-9L;
  const Extended expected = std::pow(static_cast<Extended>(a), static_cast<Extended>(b));
  fuzz::ResetFloatingPoint();
  e.check_value = [expected](const std::string& text) {
    Expect(fuzz::IsStrShape(text), "CalcPower result is not in the Str shape", text);
    fuzz::ExpectReadsBackClose(text, expected, '.', "CalcPower result is not the power within a unit in the 15th digit");
  };
  return e;
}

Expectation ModelCombinations(const std::string& at, const std::string& bt) {
  const Integer a = Int(at);
  const Integer b = Int(bt);
  if (a <= b) return Code("mln");
  if (a < 1 || b < 1) return Results({"0"});
  if (a > orvadel::kMaxRecursionDepth) return Fails(Failure::kStackOverflow, orvadel::kStackOverflowMessage);
  const Integer c = ReferenceFactorial(b), d = ReferenceFactorial(a - b), e = ReferenceFactorial(a);
  const Integer p = I(U(c) * U(d));
  if (p == 0) {
    // a! has at least as many factors of two as b! (a-b)!, so it wraps to 0 too.
    Expect(e == 0, "Combinations: the wrapped product is 0 but a! is not", at + " " + bt);
    return Fails(Failure::kInvalidOp, orvadel::kInvalidOpMessage);
  }
  const Extended q = std::nearbyint(static_cast<Extended>(e) / static_cast<Extended>(p));
  fuzz::ResetFloatingPoint();
  if (!(q >= -2147483648.0L && q <= 2147483647.0L)) return Fails(Failure::kInvalidOp, orvadel::kInvalidOpMessage);
  return Results({std::to_string(static_cast<Integer>(q))});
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
    case 0: return orvadel::CalcFactorial(f[0]);
    case 1: return orvadel::CalcSin(f[0]);
    case 2: return orvadel::CalcCos(f[0]);
    case 3: return orvadel::CalcTg(f[0]);
    case 4: return orvadel::CalcCtg(f[0]);
    case 5: return orvadel::CalcSc(f[0]);
    case 6: return orvadel::CalcCsc(f[0]);
    case 7: return orvadel::CalcRoots(f[0], f[1], f[2]);
    case 8: return orvadel::CalcTangent(f[0], f[1], f[2], f[3]);
    case 9: return orvadel::CalcPower(f[0], f[1]);
    default: return orvadel::CalcCombinations(f[0], f[1]);
  }
}

Expectation Model(int op, const std::vector<std::string>& f) {
  try {
    switch (op) {
      case 0: {
        const Integer n = Int(f[0]);
        if (n < 1 || n > orvadel::kMaxRecursionDepth) return Fails(Failure::kStackOverflow, orvadel::kStackOverflowMessage);
        return Results({std::to_string(ReferenceFactorial(n))});
      }
      case 7: return ModelRoots(f[0], f[1], f[2]);
      case 8: return ModelTangent(f[0], f[1], f[2], f[3]);
      case 9: return ModelPower(f[0], f[1]);
      case 10: return ModelCombinations(f[0], f[1]);
      default: return ModelTrig(op, f[0]);
    }
  } catch (const ParseFailed& failed) {
    return failed.expectation;
  }
}

// The shape every result text of an operation must have, whatever its value.
bool ResultShape(int op, const std::string& text, char sep) {
  switch (op) {
    case 0:
    case 10: return fuzz::IsIntToStrShape(text);
    case 8: {
      // y=0 | y=Kx | y=M | y=M+Kx | y=M-Kx, each number in the IntToStr shape.
      if (text.rfind("y=", 0) != 0) return false;
      std::string body = text.substr(2);
      if (body == "0") return true;
      const bool has_x = !body.empty() && body.back() == 'x';
      if (has_x) body.pop_back();
      const std::size_t join = body.find_first_of("+-", 1);
      if (join == std::string::npos) return fuzz::IsIntToStrShape(body) && body != "0";
      if (!has_x) return false;
      const char sign = body[join];
      const std::string m = body.substr(0, join), k = body.substr(sign == '+' ? join + 1 : join);
      if (!fuzz::IsIntToStrShape(m) || m == "0" || !fuzz::IsIntToStrShape(k) || k == "0") return false;
      return sign == '-' || k[0] != '-';
    }
    case 9: return fuzz::IsStrShape(text);
    default: return fuzz::IsFloatToStrShape(text, sep);
  }
}

const char* const kCodes[11][2] = {{}, {}, {}, {"tg"}, {"ctg"}, {"sc"}, {"csc"}, {"aiz", "dlz"}, {}, {"biz"}, {"mln"}};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::DefaultFloatState();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int op = data[0] % 11;
  const char sep = (data[0] / 11) % 2 ? ',' : '.';
  const std::vector<std::string> fields = Split(data + 1, size - 1, kFieldCount[op]);
  std::string context = "operation " + std::to_string(op) + " sep " + sep;
  for (const auto& f : fields) context += " | " + f;

  orvadel::DecimalSeparator = sep;
  fuzz::ResetFloatingPoint();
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
  fuzz::ExpectCleanFloatState(context);

  if (outcome) {
    Expect(outcome->results.empty() != outcome->error.empty(), "an outcome has both or neither results and a code",
           context);
    if (!outcome->error.empty()) {
      const bool known = (kCodes[op][0] && outcome->error == kCodes[op][0]) ||
                         (kCodes[op][1] && outcome->error == kCodes[op][1]);
      Expect(known, "an operation gave an error code that is not one of its own", outcome->error + " | " + context);
    } else {
      Expect(outcome->results.size() == (op == 7 ? 2u : 1u), "an operation gave the wrong number of results", context);
      for (const auto& r : outcome->results) {
        Expect(ResultShape(op, r, sep), "a result text has the wrong shape", r + " | " + context);
      }
    }
  }

  orvadel::DecimalSeparator = sep;
  fuzz::ResetFloatingPoint();
  const Expectation expected = Model(op, fields);
  fuzz::ResetFloatingPoint();

  if (!outcome) {
    const bool overflow_ok = expected.overflow_accepted && failure == Failure::kOverflow;
    if (!overflow_ok) {
      Expect(expected.kind == Expectation::kFailure, "an operation failed where the model has an outcome",
             message + " | " + context);
      Expect(failure == expected.failure && message == expected.message, "an operation failed with another failure",
             message + " vs expected " + expected.message + " | " + context);
    }
    return 0;
  }
  switch (expected.kind) {
    case Expectation::kFailure:
      fuzz::Violation("an operation gave an outcome where it must fail", expected.message + " | " + context);
    case Expectation::kCode:
      Expect(outcome->error == expected.code, "an operation gave another error code or none",
             outcome->error + " vs " + expected.code + " | " + context);
      break;
    case Expectation::kResults:
      Expect(outcome->error.empty(), "an operation gave a code where the model has results", outcome->error + " | " + context);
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
