// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "core/ErrorCode.h"

namespace orvadel {

// Turns error codes into short texts and back, with the switch as the single table: the reverse
// lookup compares against its output, so both directions agree.
std::string_view ErrorCodeText(ErrorCode code) {
  switch (code) {
    case ErrorCode::kCtg:
      return "ctg";
    case ErrorCode::kCsc:
      return "csc";
    case ErrorCode::kNegativeDiscriminant:
      return "dlz";
    case ErrorCode::kZeroLeadingCoefficient:
      return "aiz";
    case ErrorCode::kZeroBase:
      return "biz";
    case ErrorCode::kANotGreaterThanB:
      return "mln";
  }
  return {};  // only a value cast from outside the enumeration
}

std::string_view ErrorCodeText(std::optional<ErrorCode> code) { return code ? ErrorCodeText(*code) : ""; }

std::optional<ErrorCode> ErrorCodeFromText(std::string_view text) {
  // A new code needs an entry here too, or its text finds nothing; "dlz" matches on the third
  // pass, an empty text on none.
  for (ErrorCode code :
       {ErrorCode::kCtg, ErrorCode::kCsc, ErrorCode::kNegativeDiscriminant, ErrorCode::kZeroLeadingCoefficient,
        ErrorCode::kZeroBase, ErrorCode::kANotGreaterThanB}) {
    if (ErrorCodeText(code) == text) return code;
  }
  return std::nullopt;
}

}  // namespace orvadel
