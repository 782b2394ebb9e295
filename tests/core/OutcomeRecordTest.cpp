// The record a calculation's process hands its outcome back in: what goes
// in comes out, and a record that is not whole is refused, never read as
// some other outcome.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/OutcomeRecord.h"

using namespace orvadel;

namespace {

// Checks the outcome record from both sides: encoded outcomes are decoded again, and records built
// by hand are compared with the encoder's bytes or fed to the decoder. The helpers build such
// records from numbers, which are the eight bytes of a 64-bit integer in the machine's own order,
// and from texts with their length in front. Refusals and raised failures are turned into one
// string of class name and message, so a whole table of records can be compared with plain
// equality.
std::string Number(std::uint64_t number) {
  std::string bytes(sizeof number, '\0');
  std::memcpy(bytes.data(), &number, sizeof number);
  return bytes;
}

// The length counts bytes and no terminator follows: "biz" becomes the number 3 and three
// characters, 11 bytes in all.
std::string Text(const std::string& text) { return Number(text.size()).append(text); }

// A record put together from its parts.
std::string Record(std::initializer_list<std::string> parts) {
  std::string record;
  for (const std::string& part : parts) record.append(part);
  return record;
}

// Catching the base class by reference keeps the derived class's name. An exception of another
// type passes through and fails the test.
std::string FailureOf(const std::string& record) {
  try {
    DecodeOutcomeRecord(record);
  } catch (const Exception& failure) {
    return std::string(failure.ClassName()) + ": " + failure.Message();
  }
  return "no failure";
}

TEST(OutcomeRecord, HandsBackEachCodeAndTheTexts) {
  for (ErrorCode code :
       {ErrorCode::kCtg, ErrorCode::kCsc, ErrorCode::kNegativeDiscriminant,
        ErrorCode::kZeroLeadingCoefficient, ErrorCode::kZeroBase, ErrorCode::kANotGreaterThanB}) {
    const CalcOutcome outcome = DecodeOutcomeRecord(OutcomeRecord(CalcOutcome{{}, code}));
    EXPECT_EQ(outcome.error, code) << ErrorCodeText(code);
    EXPECT_TRUE(outcome.results.empty());
  }
  // The explicit length 3 keeps the zero byte and the b after it; built from the bare literal, the
  // string would end at "a".
  const std::vector<std::string> texts{"12", "", std::string("a\0b", 3)};
  const CalcOutcome outcome = DecodeOutcomeRecord(OutcomeRecord(CalcOutcome{texts, std::nullopt}));
  EXPECT_EQ(outcome.results, texts);
  EXPECT_EQ(outcome.error, std::nullopt);
}

// The layout written out by hand: the code travels as its text.
TEST(OutcomeRecord, ReadsTheCodeByItsText) {
  // Fixed bytes catch a layout change made alike in encoder and decoder, which a round trip would
  // let pass.
  EXPECT_EQ(OutcomeRecord(CalcOutcome{{}, ErrorCode::kZeroBase}), Record({"R", Text("biz"), Number(0)}));
  EXPECT_EQ(DecodeOutcomeRecord(Record({"R", Text("dlz"), Number(0)})).error, ErrorCode::kNegativeDiscriminant);
  EXPECT_EQ(DecodeOutcomeRecord(Record({"R", Text(""), Number(1), Text("7")})).results, std::vector<std::string>{"7"});
}

TEST(OutcomeRecord, RefusesWhatIsNotAWholeRecord) {
  const std::string kRefused = "Exception: The calculation ended without an outcome";
  const std::string whole = Record({"R", Text("mln"), Number(1), Text("10")});
  // In the last row offset 2 plus size 2 reaches 4, past the three characters of "abc".
  const std::pair<const char*, std::string> kRecords[] = {
      {"empty", ""},
      {"unknown kind", Record({"X", whole.substr(1)})},
      {"unknown code", Record({"R", Text("xyz"), Number(0)})},
      {"code in capitals", Record({"R", Text("MLN"), Number(0)})},
      {"cut short", whole.substr(0, whole.size() - 1)},
      {"running on", Record({whole, "!"})},
      {"more texts counted than given", Record({"R", Text(""), Number(2), Text("1")})},
      {"text longer than the record", Record({"R", Number(100), "tg"})},
      {"quote outside its message", Record({"F", Text("EConvertError"), Text("abc"), Number(1), Number(2), Number(2)})},
  };
  for (const auto& [what, record] : kRecords) EXPECT_EQ(FailureOf(record), kRefused) << what;
}

TEST(OutcomeRecord, RaisesTheFailureAgain) {
  EXPECT_EQ(FailureOf(FailureRecord("EZeroDivide", "Floating point division by zero")),
            "EZeroDivide: Floating point division by zero");
  // A class the program does not know comes back as its base class.
  EXPECT_EQ(FailureOf(FailureRecord("ESomethingElse", "message")), "Exception: message");
  try {
    // Offset 1 skips the opening quote mark, and size 3 covers 5,5.
    DecodeOutcomeRecord(FailureRecord("EConvertError", "'5,5' is not a valid integer value", Exception::Quote{1, 3}));
    ADD_FAILURE() << "no failure";
  } catch (const EConvertError& failure) {
    // Stops the test here if there is no quote, since the next lines dereference it.
    ASSERT_TRUE(failure.Quoted().has_value());
    EXPECT_EQ(failure.Quoted()->offset, 1u);
    EXPECT_EQ(failure.Quoted()->size, 3u);
  }
}

}  // namespace
