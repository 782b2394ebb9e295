/*
 * Checks reading numbers from text, writing them back, rounding, trigonometry and powers, along
 * with the failure that bad input must raise. The larger groups are tables: a case struct feeds a
 * parameterised fixture, one TEST_P body judges each row, and the row's name becomes part of the
 * test name. The decimal separator is a process-wide setting, so a test whose outcome depends on
 * it pins it with a guard object before the first conversion. Failures are turned into text by one
 * helper, so an expected message and a missing failure are compared in the same way. Most numeric
 * expectations are exact and assume a long double with a 64-bit significand.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <string>

#include "core/ElementaryFunctions.h"
#include "core/NumericText.h"
#include "core/FloatEnv.h"

using namespace orvadel;

namespace {

// Pins the decimal separator for one test and puts it back afterwards.
class SeparatorScope {
 public:
  // The member is initialised before the body runs, so the old separator is saved before it is
  // overwritten. The order matters: both steps use the same global.
  explicit SeparatorScope(char separator) : saved_(DecimalSeparator) { DecimalSeparator = separator; }
  // Runs on every way out of the test body, including the early return of a failed ASSERT and a
  // thrown exception, so a changed separator does not leak into the next test of the process.
  ~SeparatorScope() { DecimalSeparator = saved_; }

 private:
  char saved_;
};

// Failure is named by the caller and the callable is deduced. Handlers are tried in order:
// Failure, or a class derived from it, gives its bare message, another std::exception gives a
// prefixed text, and a call that returns gives "no failure". The caller's comparison with the
// expected message then fails and shows which of these happened.
template <class Failure>
std::string MessageOf(auto&& call) {
  try {
    call();
  } catch (const Failure& failure) {
    return failure.Message();
  } catch (const std::exception& other) {
    return std::string("wrong failure: ") + other.what();
  }
  return "no failure";
}

// A literal with an embedded NUL would be cut there on its way into std::string. Appending the
// character keeps it: WithNul("1", "2") has three bytes and WithNul("1", "") has two.
std::string WithNul(const char* a, const char* b) { return std::string(a) + '\0' + b; }

// ---- StrToInt ----

struct IntCase {
  // Used as the test's name suffix, so it must be unique within its table and hold only characters
  // GoogleTest allows in names.
  const char* name;
  // A std::string and not a char pointer, so that a row can carry a NUL byte.
  std::string text;
  // Read by the accepting tests only; rows of the rejecting table put 0 here to fill the field.
  Integer value;
};

class StrToIntAccepts : public testing::TestWithParam<IntCase> {};

TEST_P(StrToIntAccepts, ReadsValue) { EXPECT_EQ(StrToInt(GetParam().text), GetParam().value); }

// Hexadecimal text is taken as a 32-bit pattern, so $FFFFFFFF is -1 and $80000000 is the lowest
// Integer, while decimal text must lie within the signed range. The lowest value is written as
// -2147483647 - 1 because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(Grammar, StrToIntAccepts,
                         testing::Values(IntCase{"LeadingBlank", " 42", 42}, IntCase{"ManyBlanks", "     7", 7},
                                         IntCase{"Plus", "+42", 42}, IntCase{"MinusZero", "-0", 0},
                                         IntCase{"LeadingZeros", "007", 7}, IntCase{"Max", "2147483647", 2147483647},
                                         IntCase{"Min", "-2147483648", -2147483647 - 1},
                                         IntCase{"MaxWithZeros", "000002147483647", 2147483647},
                                         IntCase{"HexUpper", "$FF", 255}, IntCase{"HexLower", "$ff", 255},
                                         IntCase{"HexAllOnes", "$FFFFFFFF", -1},
                                         IntCase{"HexMinPattern", "$80000000", -2147483647 - 1},
                                         IntCase{"HexMaxPositive", "$7FFFFFFF", 2147483647},
                                         IntCase{"HexLeadingZerosDoNotCount", "$0000000000FFFFFFFF", -1},
                                         IntCase{"HexAfterBlanks", "  $10", 16}),
                         [](const auto& info) { return std::string(info.param.name); });

class StrToIntRejects : public testing::TestWithParam<IntCase> {};

TEST_P(StrToIntRejects, QuotesWholeText) {
  const std::string& text = GetParam().text;
  // The whole message is compared, so blanks, percent signs and NUL bytes of the input must come
  // back unchanged between the quotes.
  EXPECT_EQ(MessageOf<EConvertError>([&] { StrToInt(text); }), "'" + text + "' is not a valid integer value");
}

// The limits are probed one step outside: 2147483648 and -2147483649 fail, and $100000000 needs a
// 33rd bit. In the Cyrillic row the digit 1 is spelled \x31, since a plain 1 right after \xB0
// would be read as part of that escape.
INSTANTIATE_TEST_SUITE_P(Grammar, StrToIntRejects,
                         testing::Values(IntCase{"Empty", "", 0}, IntCase{"OnlyBlanks", "   ", 0},
                                         IntCase{"TrailingBlank", "42 ", 0}, IntCase{"AboveMax", "2147483648", 0},
                                         IntCase{"BelowMin", "-2147483649", 0},
                                         IntCase{"FarAboveMax", "99999999999999999999999", 0},
                                         IntCase{"HexTooLarge", "$100000000", 0}, IntCase{"DollarAlone", "$", 0},
                                         IntCase{"SignBeforeDollar", "-$1", 0}, IntCase{"PlusBeforeDollar", "+$1", 0},
                                         IntCase{"HexBadDigit", "$FG", 0}, IntCase{"Decimal", "1.0", 0},
                                         IntCase{"Exponent", "1E3", 0}, IntCase{"TrailingLetters", "12abc", 0},
                                         IntCase{"SignAlone", "-", 0}, IntCase{"TwoSigns", "+-1", 0},
                                         IntCase{"BlankAfterSign", "- 1", 0}, IntCase{"Tab", "\t1", 0},
                                         IntCase{"Cyrillic", "\xD0\xB0\x31", 0}, IntCase{"Nul", WithNul("1", "2"), 0},
                                         IntCase{"PercentS", "%s%n", 0}, IntCase{"DigitGroup", "1 000", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whoever shows the message learns where the user's text lies in it.
TEST(ConvertError, MarksTheQuotedText) {
  // The third-last text is split into two literals because the digits 123 would otherwise extend
  // the hexadecimal escape before them.
  const std::string texts[] = {"", "x", "'",
                               "\xE2\x80\xAE"
                               "123",
                               WithNul("1", "2")};
  for (const std::string& text : texts) {
    for (const bool integer : {true, false}) {
      try {
        // Both branches are cast to void because the two functions return different types and only
        // the failure matters here.
        integer ? void(StrToInt(text)) : void(StrToFloat(text));
        ADD_FAILURE() << "'" << text << "' was read";
      } catch (const EConvertError& e) {
        // ASSERT and not EXPECT: it leaves the test at once, since the next lines dereference the
        // optional.
        ASSERT_TRUE(e.Quoted().has_value());
        // The message starts with a quote character, so the user's text begins at byte 1. For the
        // empty text the size is 0 and substr gives an empty string.
        EXPECT_EQ(e.Quoted()->offset, 1u);
        EXPECT_EQ(e.Message().substr(e.Quoted()->offset, e.Quoted()->size), text);
      }
    }
  }
  EXPECT_FALSE(EInvalidOp(kInvalidOpMessage).Quoted().has_value());
  // The message has two bytes, but a quote at offset 1 with size 2 would end at byte 3. A mark
  // that does not fit its message is dropped, so code that slices by it stays within the text.
  EXPECT_FALSE(EConvertError("ab", Exception::Quote{1, 2}).Quoted().has_value());
}

TEST(StrToInt, EmptyTextMessage) {
  EXPECT_EQ(MessageOf<EConvertError>([] { StrToInt(""); }), "'' is not a valid integer value");
}

TEST(StrToInt, HugeTextsAreLinearAndQuotedWhole) {
  // 4 << 20 is 4,194,304 zeros. Time is not measured, but work that grew with the square of the
  // length would take about 2^44 steps and the test would hardly end.
  const std::string zeros(4 << 20, '0');
  EXPECT_EQ(StrToInt(zeros + "5"), 5);
  const std::string junk = zeros + "x";
  EXPECT_EQ(MessageOf<EConvertError>([&] { StrToInt(junk); }), "'" + junk + "' is not a valid integer value");
}

// ---- IntToStr ----

TEST(IntToStr, WritesPlainDigits) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-1), "-1");
  EXPECT_EQ(IntToStr(1932053504), "1932053504");
  EXPECT_EQ(IntToStr(2147483647), "2147483647");
  // The lowest value has no positive counterpart in 32 bits, so an implementation that simply
  // negates before taking digits would overflow here.
  EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
}

TEST(IntToStr, RoundTripsThroughStrToIntAtTheLimits) {
  for (Integer v : {-2147483647 - 1, -2147483647, -10, 0, 9, 10, 2147483646, 2147483647}) {
    EXPECT_EQ(StrToInt(IntToStr(v)), v);
  }
}

// ---- StrToFloat ----

struct FloatCase {
  const char* name;
  std::string text;
  // The expected value, compared exactly; the rejecting table fills it with 0 and does not read
  // it.
  Extended value;
};

class StrToFloatCommaAccepts : public testing::TestWithParam<FloatCase> {};

TEST_P(StrToFloatCommaAccepts, ReadsValue) {
  SeparatorScope comma(',');
  const Extended read = StrToFloat(GetParam().text);
  EXPECT_EQ(read, GetParam().value);
  // -0.0 and 0.0 compare equal, so the rows that expect a negative zero need this separate look at
  // the sign.
  EXPECT_EQ(std::signbit(read), std::signbit(GetParam().value));
}

// Missing parts are tolerated: a lone separator reads as 0 and an exponent mark without digits
// counts as no exponent. A value too small for a denormal becomes a zero that keeps its sign,
// where a value too large is a failure.
INSTANTIATE_TEST_SUITE_P(
    Grammar, StrToFloatCommaAccepts,
    testing::Values(FloatCase{"Comma", "1,5", 1.5L}, FloatCase{"SeparatorAlone", ",", 0.0L},
                    FloatCase{"MinusSeparatorFraction", "-,5", -0.5L}, FloatCase{"MinusSeparatorAlone", "-,", -0.0L},
                    FloatCase{"TrailingSeparator", "3,", 3.0L}, FloatCase{"LowerExponent", "1e3", 1000.0L},
                    FloatCase{"UpperExponent", "1E3", 1000.0L}, FloatCase{"ExponentWithoutDigits", "1E", 1.0L},
                    FloatCase{"ExponentSignWithoutDigits", "1E+", 1.0L}, FloatCase{"NegativeExponent", "25E-1", 2.5L},
                    FloatCase{"Blanks", " 2 ", 2.0L}, FloatCase{"MinusZero", "-0", -0.0L},
                    FloatCase{"PlusSign", "+7", 7.0L}, FloatCase{"Large", "1E500", 1e500L},
                    FloatCase{"ExponentStopsAt500", "1E0500", 1e500L}, FloatCase{"ThreeDigitExponent", "1E999", 1e999L},
                    FloatCase{"Largest4932", "1,1E4932", 1.1e4932L}, FloatCase{"BelowDenormals", "1E-4999", 0.0L},
                    FloatCase{"NegativeBelowDenormals", "-1E-4999", -0.0L}, FloatCase{"Denormal", "1E-4940", 1e-4940L},
                    FloatCase{"ZeroWithLargeExponent", "0E4999", 0.0L},
                    FloatCase{"LeadingFractionZeros", "0,0001", 0.0001L}),
    [](const auto& info) { return std::string(info.param.name); });

class StrToFloatCommaRejects : public testing::TestWithParam<FloatCase> {};

TEST_P(StrToFloatCommaRejects, QuotesWholeText) {
  SeparatorScope comma(',');
  const std::string& text = GetParam().text;
  EXPECT_EQ(MessageOf<EConvertError>([&] { StrToFloat(text); }), "'" + text + "' is not a valid floating point value");
}

// The exponent rows of both tables fit a reader that takes digits while the exponent so far is
// below 500. 1E999 passes 99 and becomes 999, and 1E4933 passes 493 and then overflows. 1E5000
// stops at 500 and leaves a 0 over, which spoils the text. 1,19E4932 lies just above the largest
// value, about 1,18973E4932.
INSTANTIATE_TEST_SUITE_P(Grammar, StrToFloatCommaRejects,
                         testing::Values(FloatCase{"Empty", "", 0}, FloatCase{"Point", "1.5", 0},
                                         FloatCase{"ExponentOnly", "E3", 0}, FloatCase{"BlankAfterSign", "- 2", 0},
                                         FloatCase{"DigitGroups", "1 000", 0}, FloatCase{"Overflow", "1E4933", 0},
                                         FloatCase{"ExponentPast500", "1E5000", 0}, FloatCase{"SignAlone", "-", 0},
                                         FloatCase{"TwoSeparators", "1,2,3", 0}, FloatCase{"TwoExponents", "1E2E3", 0},
                                         FloatCase{"Tab", "1\t", 0}, FloatCase{"Cyrillic", "1,5\xD0\xB5", 0},
                                         FloatCase{"Nul", WithNul("1", ""), 0}, FloatCase{"Format", "%s", 0},
                                         FloatCase{"Inf", "INF", 0}, FloatCase{"Nan", "NAN", 0},
                                         FloatCase{"Hex", "$10", 0}, FloatCase{"JustAboveLargest", "1,19E4932", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StrToFloat, PointSeparatorAcceptsPointAndRejectsComma) {
  SeparatorScope point('.');
  EXPECT_EQ(StrToFloat("1.5"), 1.5L);
  EXPECT_EQ(MessageOf<EConvertError>([] { StrToFloat("1,5"); }), "'1,5' is not a valid floating point value");
}

TEST(StrToFloat, IsCorrectlyRoundedOnLongMantissas) {
  SeparatorScope point('.');
  // 0.1 with 40 digits, and 2/3 written out with 200 digits.
  EXPECT_EQ(StrToFloat("0.1000000000000000000000000000000000000000"), 0.1L);
  EXPECT_EQ(StrToFloat("0." + std::string(199, '6') + "7"), 2.0L / 3.0L);
  // 2^64 + 1 lies exactly half-way between 2^64 and its upper neighbour:
  // ties go to even, and one non-zero digit far behind a long run of zeros
  // (past the digits the conversion keeps) still tips it up.
  EXPECT_EQ(StrToFloat("18446744073709551617"), 18446744073709551616.0L);
  // Above 2^64 the representable values are 2 apart, so the candidates end in 616 and 618. The far
  // digit puts the number above the midpoint, and 618 is the only right answer.
  EXPECT_EQ(StrToFloat("18446744073709551617." + std::string(13000, '0') + "1"), 18446744073709551618.0L);
  // The 4000 zeros and E-4000 cancel, which leaves the exact tie again. Long runs of trailing
  // zeros must not be mistaken for a non-zero remainder.
  EXPECT_EQ(StrToFloat("18446744073709551617" + std::string(4000, '0') + "E-4000"), 18446744073709551616.0L);
}

TEST(StrToFloat, LongMantissasKeepTheirScale) {
  SeparatorScope point('.');
  // 10^5000 x 10^-4999 is 10, even though the mantissa alone would overflow.
  EXPECT_EQ(StrToFloat("1" + std::string(5000, '0') + "E-4999"), 10.0L);
  // The digit 1 stands at place 6001 after the point, so the value is 10^-6001 x 10^4999 =
  // 10^-1002. The mantissa alone would underflow to zero if it were converted before scaling.
  EXPECT_EQ(StrToFloat("0." + std::string(6000, '0') + "1E4999"), std::pow(10.0L, -1002.0L));
}

TEST(StrToFloat, DenormalsAndTheUnderflowBoundary) {
  SeparatorScope point('.');
  const Extended smallest = std::nextafter(0.0L, 1.0L);  // 2^-16445
  EXPECT_EQ(StrToFloat("3.6451995318824746E-4951"), smallest);
  // 10^-4952 is less than half of the smallest denormal, about 3.6 x 10^-4951, so rounding to
  // nearest gives zero.
  EXPECT_EQ(StrToFloat("1E-4952"), 0.0L);
}

TEST(StrToFloat, LeavesNoFlagPendingAndRestoresSettings) {
  SeparatorScope point('.');
  StrToFloat("1E-4940");
  StrToFloat("0.1");
  // Inexact and underflow are left out of the mask because 0.1 has no exact binary form and
  // 1E-4940 is a denormal, so both flags may rightly be set.
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT & ~FE_UNDERFLOW), 0);
  EXPECT_THROW(StrToFloat("1E4933"), EConvertError);
  // The refused text goes through the failing path, which must not leave the overflow flag behind
  // either.
  EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
  EXPECT_EQ(FDiv(1.0L, 4.0L), 0.25L);
}

TEST(StrToFloat, RejectsHugeTextsWithTheWholeText) {
  SeparatorScope point('.');
  const std::string junk = std::string(1 << 20, '1') + "x";
  EXPECT_EQ(MessageOf<EConvertError>([&] { StrToFloat(junk); }), "'" + junk + "' is not a valid floating point value");
  // A million nines is well-formed text but far above the largest value, so it is refused as well.
  // Only the length is compared: the digits plus the fixed wording, whose two quote characters are
  // counted in the literal.
  EXPECT_EQ(MessageOf<EConvertError>([&] { StrToFloat(std::string(1 << 20, '9')); }).size(),
            (1u << 20) + std::strlen("'' is not a valid floating point value"));
  EXPECT_EQ(StrToFloat(std::string(1 << 20, '0') + ".25"), 0.25L);
}

// ---- FloatToStr ----

struct TextCase {
  // This struct serves both the FloatToStr and the Str table.
  const char* name;
  Extended value;
  const char* text;
};

class FloatToStrWrites : public testing::TestWithParam<TextCase> {};

TEST_P(FloatToStrWrites, Text) {
  SeparatorScope point('.');
  EXPECT_EQ(FloatToStr(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FloatToStrWrites,
    testing::Values(TextCase{"Half", 0.5L, "0.5"}, TextCase{"Third", 1.0L / 3.0L, "0.333333333333333"},
                    TextCase{"TwoThirds", 2.0L / 3.0L, "0.666666666666667"},
                    TextCase{"NegativeTwoAndHalf", -2.5L, "-2.5"}, TextCase{"Hundred", 100.0L, "100"},
                    TextCase{"E14", 1e14L, "100000000000000"},
                    TextCase{"FifteenDigits", 123456789012345.0L, "123456789012345"},
                    TextCase{"CarryIntoE15", 999999999999999.5L, "1E15"}, TextCase{"E15", 1e15L, "1E15"},
                    TextCase{"SixteenDigits", 1234567890123456.0L, "1.23456789012346E15"},
                    TextCase{"TenThousandth", 0.0001L, "0.0001"}, TextCase{"NegativeThousandth", -0.001L, "-0.001"},
                    TextCase{"EMinus5", 1e-5L, "1E-5"}, TextCase{"OnePointFiveEMinus7", 1.5e-7L, "1.5E-7"},
                    TextCase{"NegativeZero", -0.0L, "0"}, TextCase{"Zero", 0.0L, "0"}, TextCase{"One", 1.0L, "1"},
                    TextCase{"SmallestNormal", LDBL_MIN, "3.36210314311209E-4932"},
                    TextCase{"Denormal", LDBL_MIN / 2, "0"}, TextCase{"Largest", LDBL_MAX, "1.18973149535723E4932"},
                    TextCase{"PaddedWhole", 120000.0L, "120000"}, TextCase{"MixedDigits", 1234.5L, "1234.5"},
                    // 18-digit rounding ties to even, then the 15-digit cut rounds half up:
                    // ...4995 goes to ...500 (odd 9 rounds up) and then carries.
                    TextCase{"DoubleRoundingCarries", 1000000000000004995.0L, "1.00000000000001E18"},
                    // ...4985 stays ...498 (even 8), so the 16th digit is 4.
                    TextCase{"DoubleRoundingStays", 1000000000000004985.0L, "1E18"},
                    // Exactly half at the 16th digit rounds up.
                    TextCase{"HalfUpAtSixteenth", 1000000000000005.0L, "1.00000000000001E15"},
                    TextCase{"BelowHalfAtSixteenth", 1000000000000004.0L, "1E15"},
                    TextCase{"AllNinesCarry", 9999999999999999.0L, "1E16"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloatToStr, WritesTheDecimalSeparator) {
  SeparatorScope comma(',');
  EXPECT_EQ(FloatToStr(0.5L), "0,5");
  EXPECT_EQ(FloatToStr(1.5e-7L), "1,5E-7");
  EXPECT_EQ(FloatToStr(1234567890123456.0L), "1,23456789012346E15");
}

TEST(FloatToStr, ReadsBackWithinFifteenDigits) {
  SeparatorScope point('.');
  for (Extended v : {1.0L / 7.0L, -123.456L, 6.02214076e23L, 1.6e-19L, 9.87654321e-300L, 3.0e4000L}) {
    const Extended back = StrToFloat(FloatToStr(v));
    // Rounding to fifteen digits moves the value by about half a unit of the last digit, which
    // relative to the value is at most 5E-15. The bound of 1E-14 leaves room for the rounding on
    // reading back.
    EXPECT_LE(std::fabs(back - v), std::fabs(v) * 1e-14L) << FloatToStr(v);
  }
}

// ---- Str ----

class StrWrites : public testing::TestWithParam<TextCase> {};

TEST_P(StrWrites, Text) {
  SeparatorScope comma(',');  // Str always writes a point
  const std::string text = Str(GetParam().value);
  EXPECT_EQ(text, GetParam().text);
  // The width is fixed: sign or blank, one digit, the point, 14 decimals, E, the exponent's sign
  // and four exponent digits make 1 + 1 + 1 + 14 + 1 + 1 + 4 = 23.
  EXPECT_EQ(text.size(), 23u);
}

// Unlike FloatToStr, Str keeps the sign of a negative zero and writes denormals with their digits.
// In the last row sixteen nines round up to 10, so the mantissa becomes 1 and the exponent rises
// from 10 to 11.
INSTANTIATE_TEST_SUITE_P(
    Examples, StrWrites,
    testing::Values(TextCase{"Zero", 0.0L, " 0.00000000000000E+0000"},
                    TextCase{"NegativeZero", -0.0L, "-0.00000000000000E+0000"},
                    TextCase{"Power1024", 1024.0L, " 1.02400000000000E+0003"},
                    TextCase{"MinusEight", -8.0L, "-8.00000000000000E+0000"},
                    TextCase{"Half", 0.5L, " 5.00000000000000E-0001"},
                    TextCase{"E15", 1e15L, " 1.00000000000000E+0015"},
                    TextCase{"ThreeTo40", 12157665459056928801.0L, " 1.21576654590569E+0019"},
                    TextCase{"SevenToMinus2", 1.0L / 49.0L, " 2.04081632653061E-0002"},
                    TextCase{"TwelveTo15", 15407021574586368.0L, " 1.54070215745864E+0016"},
                    TextCase{"TwoTo64", 18446744073709551616.0L, " 1.84467440737096E+0019"},
                    TextCase{"Largest", LDBL_MAX, " 1.18973149535723E+4932"},
                    TextCase{"SmallestDenormal", 3.6451995318824746025e-4951L, " 3.64519953188247E-4951"},
                    TextCase{"CarryRaisesExponent", 9.999999999999999e10L, " 1.00000000000000E+0011"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Sin, Cos, Tan, Round ----

TEST(Trigonometry, ValuesAndTheLimitAt2To63) {
  EXPECT_EQ(Sin(0.0L), 0.0L);
  EXPECT_EQ(Cos(0.0L), 1.0L);
  EXPECT_EQ(Tan(0.0L), 0.0L);
  // The argument misses pi/2 by about 3.4E-15, which lowers the sine by only some 6E-30. That is
  // far below the spacing of long double near 1, so the result is exactly 1.
  EXPECT_EQ(Sin(1.5707963267949L), 1.0L);
  const Extended two63 = 9223372036854775808.0L;
  // The neighbour just below 2^63, which is 2^63 - 0.5 with a 64-bit significand.
  const Extended below = std::nextafter(two63, 0.0L);
  // From 2^63 on, in either direction, Sin and Cos give 0 without a failure while Tan raises one.
  // The limit itself belongs to the refused side.
  for (Extended x : {two63, -two63, 1e19L, LDBL_MAX}) {
    EXPECT_EQ(Sin(x), 0.0L);
    EXPECT_EQ(Cos(x), 0.0L);
    EXPECT_EQ(MessageOf<EInvalidOp>([&] { Tan(x); }), "Invalid floating point operation");
  }
  EXPECT_NE(Cos(below), 0.0L);
  EXPECT_NO_THROW(Tan(below));
}

TEST(Round, TiesToEvenAndRangeFailure) {
  EXPECT_EQ(Round(2.5L), 2);
  EXPECT_EQ(Round(3.5L), 4);
  EXPECT_EQ(Round(-2.5L), -2);
  EXPECT_EQ(Round(-0.5L), 0);
  EXPECT_EQ(Round(2.4999L), 2);
  // The range is judged after rounding: 2147483647.4 rounds down into it, and -2147483648.5 is a
  // tie that goes to the even -2147483648.
  EXPECT_EQ(Round(2147483647.4L), 2147483647);
  EXPECT_EQ(Round(-2147483648.5L), -2147483647 - 1);
  // The tie 2147483647.5 goes to the even 2147483648, one above the largest Integer, and
  // -2147483648.6 rounds to -2147483649, one below the lowest.
  for (Extended x : {2147483647.5L, -2147483648.6L, 1e30L}) {
    EXPECT_EQ(MessageOf<EInvalidOp>([&] { Round(x); }), "Invalid floating point operation") << x;
  }
}

// ---- IntPower, Power ----

struct PowerCase {
  const char* name;
  Extended base;
  Extended exponent;
  Extended value;
};

class PowerComputes : public testing::TestWithParam<PowerCase> {};

TEST_P(PowerComputes, Value) {
  const PowerCase& c = GetParam();
  EXPECT_EQ(Power(c.base, c.exponent), c.value);
}

// Results too small to represent are a plain 0 here, as for 0.5 to the power 100000. That differs
// from a negative whole exponent whose positive power overflows before the reciprocal is taken, as
// the failure tests below show.
INSTANTIATE_TEST_SUITE_P(Cases, PowerComputes,
                         testing::Values(PowerCase{"ZeroToZero", 0, 0, 1}, PowerCase{"ZeroToFive", 0, 5, 0},
                                         PowerCase{"MinusTwoCubed", -2, 3, -8},
                                         PowerCase{"TwoToMinusThree", 2, -3, 0.125L},
                                         PowerCase{"TwoTo64", 2, 64, 18446744073709551616.0L},
                                         PowerCase{"ThreeTo40", 3, 40, 12157665459056928801.0L},
                                         PowerCase{"OneToMinInteger", 1, -2147483648.0L, 1},
                                         PowerCase{"TwoToMinIntegerUnderflows", 2, -2147483648.0L, 0},
                                         PowerCase{"FractionalExponent", 4, 0.5L, 2},
                                         PowerCase{"HalfToLargePower", 0.5L, 100000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IntPower, RoundsEveryProductLikeRepeatedSquaring) {
  // 3^65 needs 104 bits: the result is the product of the rounded squares,
  // one unit in the last place below the correctly rounded power (both
  // worked out with mpmath at 64 bits, each product rounded to nearest).
  EXPECT_EQ(IntPower(3, 65), 0x41023F075735CB3BP41L);
  // Written with the same exponent, the value above is 0x82047E0EAE6B9676P40, so the two differ by
  // one in the last place.
  EXPECT_NE(IntPower(3, 65), 0x82047E0EAE6B9677P40L);
  EXPECT_EQ(IntPower(0, 0), 1);
  // The magnitude of the lowest exponent does not fit an Integer, so it cannot simply be negated;
  // the exponent is even and the result must be 1.
  EXPECT_EQ(IntPower(-1, -2147483647 - 1), 1);
  const Extended tiny = IntPower(10, -4900);  // 10^4900 still fits, its reciprocal is tiny but normal
  // The ratio is compared because EXPECT_NEAR works on double, where 10^-4900 itself would become
  // 0.
  EXPECT_NEAR(static_cast<double>(tiny / std::pow(10.0L, -4900.0L)), 1.0, 1e-15);
}

TEST(IntPower, Failures) {
  // 10^5000 overflows before the reciprocal is formed, so a tiny result is reported as an overflow
  // and not as 0.
  EXPECT_EQ(MessageOf<EOverflow>([] { IntPower(10, -5000); }), "Floating point overflow");
  // The largest long double lies just below 2^16384, so this is the first power of two that fails.
  EXPECT_EQ(MessageOf<EOverflow>([] { Power(2, 16384); }), "Floating point overflow");
  EXPECT_EQ(MessageOf<EOverflow>([] { IntPower(LDBL_MAX, 2); }), "Floating point overflow");
  EXPECT_EQ(MessageOf<EZeroDivide>([] { IntPower(0, -1); }), "Floating point division by zero");
  EXPECT_EQ(MessageOf<EZeroDivide>([] { Power(0, -3); }), "Floating point division by zero");
  // r underflows to 0 before the reciprocal.
  EXPECT_EQ(MessageOf<EZeroDivide>([] { IntPower(1e-3000L, -2); }), "Floating point division by zero");
}

TEST(Power, LogarithmPathFailures) {
  EXPECT_EQ(MessageOf<EInvalidOp>([] { Power(-2, 0.5L); }), "Invalid floating point operation");
  // The exponent is whole, yet a negative base is refused, as with 0.5: the lowest Integer does
  // not go the way of the other whole exponents such as 3.
  EXPECT_EQ(MessageOf<EInvalidOp>([] { Power(-2, -2147483648.0L); }), "Invalid floating point operation");
  EXPECT_EQ(MessageOf<EZeroDivide>([] { Power(0, -0.5L); }), "Floating point division by zero");
  EXPECT_EQ(MessageOf<EOverflow>([] { Power(10, 5000.5L); }), "Floating point overflow");
  EXPECT_EQ(MessageOf<EOverflow>([] { Power(2, 1e4000L); }), "Floating point overflow");
}

// ---- failure classes ----

TEST(Exceptions, BasesAndNames) {
  const EZeroDivide zero("m");
  // The pointer form of dynamic_cast gives null when the base is missing, so a changed hierarchy
  // shows up as a failed check and not as a thrown std::bad_cast.
  EXPECT_NE(dynamic_cast<const EMathError*>(&zero), nullptr);
  const EIntOverflow int_overflow(kIntOverflowMessage);
  EXPECT_NE(dynamic_cast<const EIntError*>(&int_overflow), nullptr);
  const EStackOverflow stack(kStackOverflowMessage);
  EXPECT_STREQ(stack.ClassName(), "EStackOverflow");
  EXPECT_STREQ(stack.what(), "Stack overflow");
  const Exception& base = zero;
  // Asked through a base reference, the name must still be that of the actual class; handlers that
  // catch Exception depend on this.
  EXPECT_STREQ(base.ClassName(), "EZeroDivide");
  EXPECT_STREQ(Exception("x").ClassName(), "Exception");
}

}  // namespace
