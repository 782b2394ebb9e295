// The record in which a calculation's process hands its outcome, or the
// failure it raised, to the program (core/Memory.h): a kind letter, then
// texts and numbers, each text as its length in eight bytes followed by its
// bytes, each number in eight bytes. Both ends are the same binary, so the
// numbers keep the machine's byte order.
#pragma once

#include <optional>
#include <string>

#include "core/Calculator.h"
#include "core/Types.h"

namespace orvadel {

// The failure shown when a calculation's process ended without handing
// back a whole record.
inline constexpr const char* kNoOutcome = "The calculation ended without an outcome";

// An outcome's record; its error code travels as the code's text.
std::string OutcomeRecord(const CalcOutcome& outcome);

// A failure's record. Its quote of the user's text travels as a flag, its
// offset and its size, so the box can still draw that text apart from the
// sentence.
std::string FailureRecord(const std::string& class_name, const std::string& message,
                          const std::optional<Exception::Quote>& quote = std::nullopt);

// The outcome a record holds; a failure's record raises that failure again,
// with its class, message and quote. Anything else (a record cut short or
// running on, an unknown kind or error code, a quote outside its message)
// raises Exception(kNoOutcome).
CalcOutcome DecodeOutcomeRecord(const std::string& record);

}  // namespace orvadel
