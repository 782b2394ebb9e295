/*
 * Flattens a finished calculation's results, or the failure it raised, into one byte string and
 * rebuilds them from it. The two encoders append fields through shared helpers, and the decoder
 * consumes them in the same order through a reader that shrinks its view, so a change to one
 * side's field order needs the same change on the other. Decoding either returns a whole outcome
 * or throws.
 */
#include "core/OutcomeRecord.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace orvadel {
namespace {

constexpr char kResults = 'R';
constexpr char kFailure = 'F';

void PutNumber(std::string& out, std::uint64_t number) {
  out.append(reinterpret_cast<const char*>(&number), sizeof number);
}

void PutText(std::string& out, const std::string& text) {
  PutNumber(out, text.size());
  out += text;
}

class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes) : rest_(bytes) {}

  bool Number(std::uint64_t& number) {
    if (rest_.size() < sizeof number) return false;
    std::memcpy(&number, rest_.data(), sizeof number);
    rest_.remove_prefix(sizeof number);
    return true;
  }

  // The size is checked against what remains after its own eight bytes, before anything is copied.
  // A failed read may already have consumed those eight bytes, so the reader can't be used to
  // retry.
  bool Text(std::string& text) {
    std::uint64_t size = 0;
    if (!Number(size) || size > rest_.size()) return false;
    text.assign(rest_.substr(0, size));
    rest_.remove_prefix(size);
    return true;
  }

  bool Done() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

template <class Failure>
[[noreturn]] void Throw(const std::string& message, const std::optional<Exception::Quote>& quote) {
  if (quote) throw Failure(message, *quote);
  throw Failure(message);
}

// The failure the calculation raised, raised here again.
[[noreturn]] void RaiseAgain(const std::string& class_name, const std::string& message,
                             const std::optional<Exception::Quote>& quote) {
  using Raise = void (*)(const std::string&, const std::optional<Exception::Quote>&);
  // Each name must match its class's ClassName(); a name not listed here is raised as plain
  // Exception with its message and quote kept.
  static const std::pair<std::string_view, Raise> kClasses[] = {
      {"EConvertError", Throw<EConvertError>},   {"EMathError", Throw<EMathError>},
      {"EZeroDivide", Throw<EZeroDivide>},       {"EInvalidOp", Throw<EInvalidOp>},
      {"EOverflow", Throw<EOverflow>},           {"EUnderflow", Throw<EUnderflow>},
      {"EIntError", Throw<EIntError>},
      {"EIntOverflow", Throw<EIntOverflow>},     {"ERangeError", Throw<ERangeError>},
      {"EOutOfMemory", Throw<EOutOfMemory>},
  };
  for (const auto& [name, raise] : kClasses) {
    if (name == class_name) raise(message, quote);
  }
  Throw<Exception>(message, quote);
}

}  // namespace

std::string OutcomeRecord(const CalcOutcome& outcome) {
  std::string out(1, kResults);
  PutText(out, std::string(ErrorCodeText(outcome.error)));
  PutNumber(out, outcome.results.size());
  for (const std::string& text : outcome.results) PutText(out, text);
  return out;
}

std::string FailureRecord(const std::string& class_name, const std::string& message,
                          const std::optional<Exception::Quote>& quote) {
  std::string out(1, kFailure);
  PutText(out, class_name);
  PutText(out, message);
  // All three numbers are written even without a quote, as zeros, so the decoder reads one fixed
  // layout.
  PutNumber(out, quote ? 1 : 0);
  PutNumber(out, quote ? quote->offset : 0);
  PutNumber(out, quote ? quote->size : 0);
  return out;
}

CalcOutcome DecodeOutcomeRecord(const std::string& record) {
  // substr throws std::out_of_range for a start past the end, hence 0 for an empty record.
  RecordReader reader(std::string_view(record).substr(record.empty() ? 0 : 1));
  if (!record.empty() && record[0] == kResults) {
    CalcOutcome outcome;
    std::string code;
    std::uint64_t count = 0;
    if (reader.Text(code) && reader.Number(count)) {
      if (!code.empty()) {
        outcome.error = ErrorCodeFromText(code);
        if (!outcome.error) throw Exception(kNoOutcome);
      }
      // A failed read leaves count above 0, which blocks the return below: with count 2 and one
      // text present, it stops at 1.
      for (; count > 0; --count) {
        if (!reader.Text(outcome.results.emplace_back())) break;
      }
      if (count == 0 && reader.Done()) return outcome;
    }
  } else if (!record.empty() && record[0] == kFailure) {
    std::string class_name, message;
    std::uint64_t quoted = 0;
    Exception::Quote quote;
    // Testing the offset first keeps the subtraction from wrapping: in a 10-byte message, offset 4
    // allows a size up to 6.
    if (reader.Text(class_name) && reader.Text(message) && reader.Number(quoted) && reader.Number(quote.offset) &&
        reader.Number(quote.size) && reader.Done() && quote.offset <= message.size() &&
        quote.size <= message.size() - quote.offset) {
      RaiseAgain(class_name, message, quoted ? std::optional(quote) : std::nullopt);
    }
  }
  throw Exception(kNoOutcome);
}

}  // namespace orvadel
