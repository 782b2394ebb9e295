// StrToFloat, FloatToStr and Str. The first byte picks the decimal separator
// and how the rest is used:
//   mode 0, 1: the rest is a text for StrToFloat;
//   mode 2:    the rest is a sequence of raw 10-byte extended bit patterns;
//   mode 3:    a text with a long run of one digit spliced in, so mantissas
//              beyond the input size limit reach the reader.
// A text is judged by a plain reading of the decimal grammar whose value comes
// from the C library; every value read or built must be written by FloatToStr
// and Str in their exact shapes and read back within one unit in the 15th
// significant digit.
#include <locale.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"

namespace {

using fuzz::Expect;
using orvadel::Extended;

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// blanks, [sign], digits [sep digits] (at least one digit or the separator),
// [E|e [sign] digits taken while the exponent is below 500], blanks, end.
// nullopt when the grammar rejects the text or its value overflows.
std::optional<Extended> ReferenceStrToFloat(const std::string& t, char sep) {
  const std::size_t n = t.size();
  std::size_t i = 0;
  while (i < n && t[i] == ' ') ++i;
  std::string sign;
  if (i < n && (t[i] == '+' || t[i] == '-')) sign = t[i++];
  std::string whole, fraction;
  while (i < n && fuzz::IsDigit(t[i])) whole += t[i++];
  bool has_sep = false;
  if (i < n && t[i] == sep) {
    has_sep = true;
    ++i;
    while (i < n && fuzz::IsDigit(t[i])) fraction += t[i++];
  }
  if (whole.empty() && !has_sep) return std::nullopt;
  long exponent = 0;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    while (i < n && fuzz::IsDigit(t[i]) && exponent < 500) exponent = exponent * 10 + (t[i++] - '0');
    if (negative) exponent = -exponent;
  }
  while (i < n && t[i] == ' ') ++i;
  if (i != n) return std::nullopt;

  const std::string canonical =
      sign + (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction) + "e" + std::to_string(exponent);
  const Extended value = strtold_l(canonical.c_str(), nullptr, CLocale());
  if (std::isinf(value)) return std::nullopt;
  return value;
}

bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

std::string Describe(Extended v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.21Lg (%La)", v, v);
  return buf;
}

// Writing never fails; both texts have their exact shape and read back.
void CheckWritten(Extended v, char sep) {
  orvadel::DecimalSeparator = sep;
  std::string general, fixed;
  try {
    fuzz::ResetFloatingPoint();
    general = orvadel::FloatToStr(v);
    fuzz::ExpectCleanFloatState("FloatToStr " + Describe(v));
    fixed = orvadel::Str(v);
    fuzz::ExpectCleanFloatState("Str " + Describe(v));
  } catch (...) {
    fuzz::Violation("FloatToStr or Str threw", Describe(v));
  }
  Expect(fuzz::IsFloatToStrShape(general, sep), "FloatToStr wrote a text of the wrong shape", general);
  Expect(general == fuzz::ReferenceFloatToStr(v, sep), "FloatToStr differs from the reference digits",
         general + " vs " + fuzz::ReferenceFloatToStr(v, sep) + " for " + Describe(v));
  if (std::fabs(v) < LDBL_MIN) {
    Expect(general == "0", "FloatToStr of zero or a denormal is not \"0\"", general);
  } else {
    fuzz::ExpectReadsBackClose(general, v, sep, "FloatToStr does not read back within a unit in the 15th digit");
  }

  Expect(fuzz::IsStrShape(fixed), "Str wrote a text of the wrong shape", fixed);
  Expect((fixed[0] == '-') == static_cast<bool>(std::signbit(v)), "Str sign position does not follow the sign", fixed);
  Expect(fixed == fuzz::ReferenceStr(v), "Str differs from the reference digits",
         fixed + " vs " + fuzz::ReferenceStr(v) + " for " + Describe(v));
  fuzz::ExpectReadsBackClose(fixed, v, '.', "Str does not read back within a unit in the 15th digit");
}

void CheckText(const std::string& text, char sep) {
  orvadel::DecimalSeparator = sep;
  const std::optional<Extended> expected = ReferenceStrToFloat(text, sep);
  // The reference's own overflow flag is not the core's.
  fuzz::ResetFloatingPoint();
  std::optional<Extended> got;
  try {
    got = orvadel::StrToFloat(text);
  } catch (const orvadel::Exception& e) {
    Expect(fuzz::Classify(e, text) == fuzz::Failure::kConvert, "StrToFloat raised a failure other than EConvertError",
           e.Message());
    Expect(e.Message() == fuzz::FloatMessage(text), "StrToFloat failure message does not quote the text exactly",
           e.Message());
  } catch (...) {
    fuzz::Violation("StrToFloat threw something that is not one of the program's failures", text);
  }
  fuzz::ExpectCleanFloatState(text);
  if (expected.has_value() != got.has_value()) {
    fuzz::Violation(got ? "StrToFloat accepted a text the grammar rejects or that overflows"
                        : "StrToFloat rejected a text the grammar accepts",
                    std::string(1, sep) + " | " + text);
  }
  if (!got) return;
  Expect(SameBits(*got, *expected), "StrToFloat read a value other than the nearest extended",
         text + " -> " + Describe(*got) + " expected " + Describe(*expected));
  CheckWritten(*got, sep);
}

// A finite pattern with a consistent explicit integer bit: normals, denormals
// and zeros. NaN, infinity, unnormals and pseudo-denormals never arise from
// arithmetic.
std::optional<Extended> FromBits(const std::uint8_t* p) {
  unsigned char raw[sizeof(Extended)] = {};
  std::memcpy(raw, p, 10);
  const unsigned exponent = (raw[8] | (raw[9] << 8)) & 0x7FFFu;
  const bool integer_bit = (raw[7] & 0x80u) != 0;
  if (exponent == 0x7FFF) return std::nullopt;
  if (integer_bit != (exponent != 0)) return std::nullopt;
  Extended v;
  std::memcpy(&v, raw, sizeof v);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::DefaultFloatState();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char sep = (data[0] & 1) ? ',' : '.';
  const int mode = (data[0] >> 1) & 3;
  const std::uint8_t* rest = data + 1;
  const std::size_t rest_size = size - 1;

  if (mode <= 1) {
    CheckText(std::string(reinterpret_cast<const char*>(rest), rest_size), sep);
  } else if (mode == 2) {
    for (std::size_t i = 0; i + 10 <= rest_size; i += 10) {
      if (const auto v = FromBits(rest + i)) CheckWritten(*v, sep);
    }
  } else {
    if (rest_size < 4) return 0;
    const std::size_t count = (rest[0] | (rest[1] << 8)) % 20000;
    const char filler = static_cast<char>('0' + rest[2] % 10);
    const std::string body(reinterpret_cast<const char*>(rest + 4), rest_size - 4);
    const std::size_t split = rest[3] % (body.size() + 1);
    CheckText(body.substr(0, split) + std::string(count, filler) + body.substr(split), sep);
  }
  return 0;
}
