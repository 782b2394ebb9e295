// The texts the calculations read and write: whole numbers, decimal numbers,
// the general result format and the fixed 23-character power format.
#pragma once

#include <string>

#include "core/Types.h"

namespace orvadel {

// Read by StrToFloat and written by FloatToStr, never by Str. The application
// sets it from the regional settings; the core itself only reads it.
extern char DecimalSeparator;

Integer StrToInt(const std::string& text);
Extended StrToFloat(const std::string& text);
std::string IntToStr(Integer value);
std::string FloatToStr(Extended value);
std::string Str(Extended value);

}  // namespace orvadel
