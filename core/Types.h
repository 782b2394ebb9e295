// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The 32-bit wrapping integers the calculations read, and the failures a
// calculation can raise.
#pragma once

#include <cstdint>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>

namespace orvadel {

using Integer = std::int32_t;

// Integer arithmetic keeps the low 32 bits of the exact result, free of
// undefined behaviour.
constexpr Integer WrapAdd(Integer a, Integer b) noexcept {
  return static_cast<Integer>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr Integer WrapSub(Integer a, Integer b) noexcept {
  return static_cast<Integer>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr Integer WrapMul(Integer a, Integer b) noexcept {
  return static_cast<Integer>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
constexpr Integer WrapNeg(Integer a) noexcept { return static_cast<Integer>(0u - static_cast<std::uint32_t>(a)); }

class Exception : public std::exception {
 public:
  // Where a message quotes a text of the user's, in bytes of the message.
  struct Quote {
    std::size_t offset = 0;
    std::size_t size = 0;
  };

  explicit Exception(std::string message);
  // A message that quotes the user's text at `quote`: whoever shows the
  // message can then keep that text from running into the rest.
  Exception(std::string message, Quote quote);
  const std::string& Message() const noexcept;
  const std::optional<Quote>& Quoted() const noexcept;
  const char* what() const noexcept override;
  // The class name shown by the last-resort report ("EConvertError", ...).
  virtual const char* ClassName() const noexcept;

 private:
  std::string message_;
  std::optional<Quote> quote_;
};

#define ORVADEL_DECLARE_EXCEPTION(Name, Base)                         \
  class Name : public Base {                                          \
   public:                                                            \
    using Base::Base;                                                 \
    const char* ClassName() const noexcept override { return #Name; } \
  };

ORVADEL_DECLARE_EXCEPTION(EConvertError, Exception)
ORVADEL_DECLARE_EXCEPTION(EMathError, Exception)
ORVADEL_DECLARE_EXCEPTION(EZeroDivide, EMathError)
ORVADEL_DECLARE_EXCEPTION(EInvalidOp, EMathError)
ORVADEL_DECLARE_EXCEPTION(EOverflow, EMathError)
ORVADEL_DECLARE_EXCEPTION(EUnderflow, EMathError)
ORVADEL_DECLARE_EXCEPTION(EIntError, Exception)
ORVADEL_DECLARE_EXCEPTION(EIntOverflow, EIntError)
ORVADEL_DECLARE_EXCEPTION(ERangeError, EIntError)
ORVADEL_DECLARE_EXCEPTION(EOutOfMemory, Exception)

#undef ORVADEL_DECLARE_EXCEPTION

// The fixed messages of the failures that carry no user text.
inline constexpr const char* kZeroDivideMessage = "Floating point division by zero";
inline constexpr const char* kInvalidOpMessage = "Invalid floating point operation";
inline constexpr const char* kOverflowMessage = "Floating point overflow";
inline constexpr const char* kUnderflowMessage = "Floating point underflow";
inline constexpr const char* kIntOverflowMessage = "Integer overflow";
inline constexpr const char* kRangeErrorMessage = "Range check error";
inline constexpr const char* kOutOfMemoryMessage = "Out of memory";

}  // namespace orvadel
