// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// StrToInt on arbitrary bytes. Every text is judged by a second, deliberately
// plain reading of the whole-number grammar; an accepted value must survive
// IntToStr and be read back unchanged, a rejected text must fail with the
// conversion failure naming it byte for byte.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"

namespace {

using fuzz::Expect;
using orvadel::Integer;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// blanks, then "$" hex digits (a 32-bit pattern), or [sign] decimal digits
// within the signed 32-bit range. Leading zeros never count.
std::optional<Integer> ReferenceStrToInt(const std::string& t) {
  std::size_t i = t.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  if (t[i] == '$') {
    std::string digits = t.substr(i + 1);
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
      if (HexValue(c) < 0) return std::nullopt;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    if (digits.size() > 8) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : digits) v = v * 16 + static_cast<std::uint32_t>(HexValue(c));
    return static_cast<Integer>(v);
  }
  const bool negative = t[i] == '-';
  if (t[i] == '-' || t[i] == '+') ++i;
  std::string digits = t.substr(i);
  if (digits.empty()) return std::nullopt;
  for (char c : digits)
    if (!fuzz::IsDigit(c)) return std::nullopt;
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  if (digits.size() > 10) return std::nullopt;
  const long long magnitude = std::stoll(digits);
  const long long value = negative ? -magnitude : magnitude;
  if (value < -2147483648LL || value > 2147483647LL) return std::nullopt;
  return static_cast<Integer>(value);
}

Integer ReadBack(const std::string& text, const char* what) {
  try {
    return orvadel::StrToInt(text);
  } catch (const orvadel::Exception& e) {
    fuzz::Violation(what, text + " -> " + e.Message());
  }
}

// IntToStr writes the value in the one decimal shape, and both that text and
// the hexadecimal pattern read back to the same value.
void CheckWritten(Integer value) {
  const std::string text = orvadel::IntToStr(value);
  Expect(fuzz::IsIntToStrShape(text), "IntToStr wrote a text of the wrong shape", text);
  Expect(text == std::to_string(value), "IntToStr differs from the decimal digits of the value", text);
  Expect(ReadBack(text, "IntToStr text is not accepted by StrToInt") == value,
         "IntToStr text reads back to another value", text);
  char hex[16];
  std::snprintf(hex, sizeof hex, "$%X", static_cast<unsigned>(value));
  Expect(ReadBack(hex, "hexadecimal pattern is not accepted") == value,
         "hexadecimal pattern reads back to another value", hex);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<Integer> expected = ReferenceStrToInt(text);

  std::optional<Integer> got;
  try {
    got = orvadel::StrToInt(text);
  } catch (const orvadel::Exception& e) {
    Expect(fuzz::Classify(e, text) == fuzz::Failure::kConvert, "StrToInt raised a failure other than EConvertError",
           e.Message());
    Expect(e.Message() == fuzz::IntegerMessage(text), "StrToInt failure message does not quote the text exactly",
           e.Message());
  } catch (...) {
    fuzz::Violation("StrToInt threw something that is not one of the program's failures", text);
  }

  if (expected.has_value() != got.has_value()) {
    fuzz::Violation(
        got ? "StrToInt accepted a text the grammar rejects" : "StrToInt rejected a text the grammar accepts", text);
  }
  if (got) {
    Expect(*got == *expected, "StrToInt read a different value than the grammar gives", text);
    CheckWritten(*got);
  }
  // The first four bytes as a raw value reach the corners of the range sooner.
  if (size >= 4) {
    std::uint32_t raw;
    std::memcpy(&raw, data, 4);
    CheckWritten(static_cast<Integer>(raw));
  }
  return 0;
}
