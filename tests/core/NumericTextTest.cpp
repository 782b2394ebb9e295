// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "core/NumericText.h"
#include "tests/core/TestSupport.h"

using namespace orvadel;
using testing_support::ClassAndMessageOf;
using testing_support::SeparatorScope;

namespace {

// Checks the conversions between texts and numbers in both directions: reading integers and exact
// decimals, writing integers, and laying out fifteen significant digits in two result formats.
// Tables of named cases feed the parameterised tests, one table for texts that are read and one
// for texts that are refused. Refusals are compared as class and whole message, so the quoted user
// text must come back byte for byte, even with a NUL inside. Tests that depend on the decimal
// separator set it through a SeparatorScope before they convert anything.
std::string WithNul(const char* a, const char* b) { return std::string(a) + '\0' + b; }

// Joined as std::string, so a NUL inside the text stays in the expected message instead of cutting
// it short.
std::string IntegerFailure(const std::string& text) {
  return "EConvertError: '" + text + "' is not a valid integer value";
}
// Differs from IntegerFailure only in its last words. Malformed decimal texts and numbers beyond
// the range share this one message.
std::string FloatFailure(const std::string& text) {
  return "EConvertError: '" + text + "' is not a valid floating point value";
}

// ---- StrToInt ----

struct IntCase {
  // Becomes part of the test's name, so it must be unique within its table and made of letters and
  // digits.
  const char* name;
  std::string text;
  // Not looked at by the rejecting test, whose rows put 0 here.
  Integer value;
};

// GoogleTest finds this by the argument's type and uses it to describe the parameter when a case
// fails.
void PrintTo(const IntCase& c, std::ostream* os) { *os << c.name << " \"" << c.text << "\" -> " << c.value; }

class StrToIntAccepts : public testing::TestWithParam<IntCase> {};

TEST_P(StrToIntAccepts, ReadsValue) { EXPECT_EQ(StrToInt(GetParam().text), GetParam().value); }

// Hexadecimal digits give the 32-bit pattern, not a magnitude: $FFFFFFFF is -1 and $80000000 is
// the smallest integer. Leading zeros do not count towards the eight digits. The minimum is
// spelled -2147483647 - 1 because 2147483648 alone does not fit a 32-bit int.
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
  // The message quotes the text as it was given, including leading blanks and whatever follows the
  // first bad character.
  EXPECT_EQ(ClassAndMessageOf([&] { StrToInt(text); }), IntegerFailure(text));
}

// Blanks are accepted in front but not behind, and a tab is not a blank. A sign and a dollar do
// not go together. $100000000 needs 33 bits and is refused, while $FFFFFFFF is still read. In the
// NUL case the text goes on after the NUL, so a reader that stopped there would wrongly return 1.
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
  // Neither reader accepts any of these. The lone apostrophe shows that the quoted part cannot be
  // found by searching the message for quote marks. The fourth text is split into two literals
  // because the digits 123 would otherwise be taken into the hexadecimal escape before them.
  const std::string texts[] = {"", "x", "'",
                               "\xE2\x80\xAE"
                               "123",
                               WithNul("1", "2")};
  for (const std::string& text : texts) {
    for (const bool integer : {true, false}) {
      try {
        // Both arms are cast to void because the readers return different types and a conditional
        // expression needs a common one.
        integer ? void(StrToInt(text)) : void(StrToExactDecimal(text));
        ADD_FAILURE() << "'" << text << "' was read";
      } catch (const EConvertError& e) {
        // Stops the test here, since the lines below read through the optional and it must not be
        // empty.
        ASSERT_TRUE(e.Quoted().has_value());
        // Byte 0 is the opening quote mark, so the text starts at byte 1 whatever its length. For
        // "x" the marked part is offset 1, size 1; for the empty text its size is 0.
        EXPECT_EQ(e.Quoted()->offset, 1u);
        EXPECT_EQ(e.Message().substr(e.Quoted()->offset, e.Quoted()->size), text);
      }
    }
  }
  EXPECT_FALSE(EInvalidOp(kInvalidOpMessage).Quoted().has_value());
  // A quote that reaches past the message is dropped: 1 + 2 is 3, but "ab" has only two bytes.
  EXPECT_FALSE(EConvertError("ab", Exception::Quote{1, 2}).Quoted().has_value());
}

TEST(StrToInt, EmptyTextMessage) {
  // Written out in full, so the wording is also checked without the help of IntegerFailure.
  EXPECT_EQ(ClassAndMessageOf([] { StrToInt(""); }), "EConvertError: '' is not a valid integer value");
}

TEST(StrToInt, HugeTextsAreLinearAndQuotedWhole) {
  // About 4.2 million zeros. A reader whose work grew with the square of the length would need
  // some 10^13 steps here.
  const std::string zeros(4 << 20, '0');
  EXPECT_EQ(StrToInt(zeros + "5"), 5);
  // The only bad character comes last, so the zeros have all been passed before the text turns out
  // to be wrong.
  const std::string junk = zeros + "x";
  EXPECT_EQ(ClassAndMessageOf([&] { StrToInt(junk); }), IntegerFailure(junk));
}

// ---- IntToStr ----

TEST(IntToStr, WritesPlainDigits) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-1), "-1");
  EXPECT_EQ(IntToStr(1932053504), "1932053504");
  EXPECT_EQ(IntToStr(2147483647), "2147483647");
  // The smallest integer has no positive counterpart in 32 bits, so its digits cannot be had by
  // simply negating it first.
  EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
}

TEST(IntToStr, RoundTripsThroughStrToIntAtTheLimits) {
  // Both ends of the range with their neighbours, and 9 and 10, where the number of digits
  // changes.
  for (Integer v : {-2147483647 - 1, -2147483647, -10, 0, 9, 10, 2147483646, 2147483647}) {
    EXPECT_EQ(StrToInt(IntToStr(v)), v);
  }
}

// ---- decimal texts ----

// A text and the exact number it spells: digits x 10^scale.
struct DecimalCase {
  const char* name;
  std::string text;
  // Kept even for zero: "-0" is negative and has no digits. The defaults here and below let the
  // refused cases give just a name and a text.
  bool negative = false;
  // Without leading or trailing zeros; zero is the empty string with scale 0. For example
  // "00120,0500" is 12005 with scale -2.
  std::string digits;
  std::int64_t scale = 0;
};

// Prints the expected number as sign, digits and scale, so the text "-,5" is followed by -5e-1.
void PrintTo(const DecimalCase& c, std::ostream* os) {
  *os << c.name << " \"" << c.text << "\" -> " << (c.negative ? "-" : "") << c.digits << "e" << c.scale;
}

class DecimalTextCommaAccepts : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalTextCommaAccepts, ReadsTheExactNumber) {
  // Must come before the read, because the same text is valid or not depending on the separator in
  // force.
  SeparatorScope comma(',');
  const ExactDecimal read = StrToExactDecimal(GetParam().text);
  // The three parts are compared one by one and no floating point value is formed, so rounding
  // cannot hide a lost digit or a wrong scale.
  EXPECT_EQ(read.negative, GetParam().negative);
  EXPECT_EQ(read.digits, GetParam().digits);
  EXPECT_EQ(read.scale, GetParam().scale);
}

// The largest extended value is 1.18973149535723176502...E4932, and a number
// rounds to it up to 1.18973149535723176505351...E4932, half a unit in its
// last place above it (Python's exact integers).
INSTANTIATE_TEST_SUITE_P(
    Grammar, DecimalTextCommaAccepts,
    testing::Values(DecimalCase{"Comma", "1,5", false, "15", -1}, DecimalCase{"SeparatorAlone", ",", false, "", 0},
                    DecimalCase{"MinusSeparatorFraction", "-,5", true, "5", -1},
                    DecimalCase{"MinusSeparatorAlone", "-,", true, "", 0},
                    DecimalCase{"TrailingSeparator", "3,", false, "3", 0},
                    DecimalCase{"LowerExponent", "1e3", false, "1", 3},
                    DecimalCase{"UpperExponent", "1E3", false, "1", 3},
                    DecimalCase{"ExponentWithoutDigits", "1E", false, "1", 0},
                    DecimalCase{"ExponentSignWithoutDigits", "1E+", false, "1", 0},
                    DecimalCase{"NegativeExponent", "25E-1", false, "25", -1},
                    DecimalCase{"Blanks", " 2 ", false, "2", 0}, DecimalCase{"MinusZero", "-0", true, "", 0},
                    DecimalCase{"PlusSign", "+7", false, "7", 0}, DecimalCase{"Large", "1E500", false, "1", 500},
                    DecimalCase{"ExponentStopsAt500", "1E0500", false, "1", 500},
                    DecimalCase{"ThreeDigitExponent", "1E999", false, "1", 999},
                    DecimalCase{"Largest4932", "1,1E4932", false, "11", 4931},
                    DecimalCase{"NearTheLargestValue", "1,18973149535723176502E4932", false,
                                "118973149535723176502", 4912},
                    DecimalCase{"JustBelowTheOverflowThreshold", "1,189731495357231765053E4932", false,
                                "1189731495357231765053", 4911},
                    DecimalCase{"BelowDenormals", "1E-4999", false, "1", -4999},
                    DecimalCase{"NegativeBelowDenormals", "-1E-4999", true, "1", -4999},
                    DecimalCase{"ZeroWithLargeExponent", "0E4999", false, "", 0},
                    DecimalCase{"LeadingAndTrailingZeros", "00120,0500", false, "12005", -2},
                    DecimalCase{"LeadingFractionZeros", "0,0001", false, "1", -4}),
    [](const auto& info) { return std::string(info.param.name); });

class DecimalTextCommaRejects : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalTextCommaRejects, QuotesWholeText) {
  SeparatorScope comma(',');
  const std::string& text = GetParam().text;
  // The range is part of the check: "1E4933" is well formed but too large, and it gets the same
  // message as the malformed "E3".
  EXPECT_EQ(ClassAndMessageOf([&] { StrToExactDecimal(text); }), FloatFailure(text));
}

// The threshold cases differ from the accepted ones after the digits 1,18973149535723176505: the
// limit goes on with 351, so 3 is still read and 36 is refused. Exponents up to 4999 are read in
// the accepting table, while 5000 is refused here even with a minus sign, where nothing could
// overflow. Unlike in integers, a blank at the end is no error, but a tab or a NUL there is.
INSTANTIATE_TEST_SUITE_P(
    Grammar, DecimalTextCommaRejects,
    testing::Values(DecimalCase{"Empty", ""}, DecimalCase{"Point", "1.5"}, DecimalCase{"ExponentOnly", "E3"},
                    DecimalCase{"BlankAfterSign", "- 2"}, DecimalCase{"DigitGroups", "1 000"},
                    DecimalCase{"Overflow", "1E4933"}, DecimalCase{"ExponentPast500", "1E5000"},
                    DecimalCase{"NegativeExponentPast500", "1E-5000"}, DecimalCase{"SignAlone", "-"},
                    DecimalCase{"TwoSeparators", "1,2,3"}, DecimalCase{"TwoExponents", "1E2E3"},
                    DecimalCase{"Tab", "1\t"}, DecimalCase{"Cyrillic", "1,5\xD0\xB5"},
                    DecimalCase{"Nul", WithNul("1", "")}, DecimalCase{"Format", "%s"}, DecimalCase{"Inf", "INF"},
                    DecimalCase{"Nan", "NAN"}, DecimalCase{"Hex", "$10"},
                    DecimalCase{"JustAboveLargest", "1,19E4932"},
                    DecimalCase{"JustAboveTheOverflowThreshold", "1,1897314953572317650536E4932"},
                    DecimalCase{"NegativeAboveTheThreshold", "-1,1897314953572317650536E4932"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecimalText, PointSeparatorAcceptsPointAndRejectsComma) {
  SeparatorScope point('.');
  EXPECT_EQ(StrToExactDecimal("1.5").digits, "15");
  // The separator in force replaces the other one; they are not accepted side by side.
  EXPECT_EQ(ClassAndMessageOf([] { StrToExactDecimal("1,5"); }), FloatFailure("1,5"));
}

TEST(DecimalText, LongMantissasKeepEveryDigitAndTheirScale) {
  SeparatorScope point('.');
  // 10^5000 x 10^-4999 is 10, even though the mantissa alone is far beyond the range.
  const ExactDecimal ten = StrToExactDecimal("1" + std::string(5000, '0') + "E-4999");
  EXPECT_EQ(ten.digits, "1");
  // The 5000 zeros at the end move from the digits into the scale, and 5000 - 4999 leaves 1.
  EXPECT_EQ(ten.scale, 1);
  // The whole part alone is more than 64 bits can hold, and the last 1 is separated from it by
  // 13,000 zeros that must all be kept.
  const ExactDecimal long_one = StrToExactDecimal("18446744073709551617." + std::string(13000, '0') + "1");
  EXPECT_EQ(long_one.digits, "18446744073709551617" + std::string(13000, '0') + "1");
  // There are 13,000 zeros and the final 1 after the point, so the last digit stands at 10^-13001.
  EXPECT_EQ(long_one.scale, -13001);
  // Just below the threshold with thousands of digits after the point, and
  // just above it by a unit in the last of them.
  const std::string below = "1.18973149535723176505351158982948866795" + std::string(6000, '9') + "E4932";
  // The text has 38 + 6000 digits after the point, and 4932 - 6038 is -1106.
  EXPECT_EQ(StrToExactDecimal(below).scale, -1106);
  const std::string above = "1.189731495357231765053511589829488667967" + std::string(6000, '0') + "1E4932";
  EXPECT_EQ(ClassAndMessageOf([&] { StrToExactDecimal(above); }), FloatFailure(above));
}

TEST(DecimalText, RejectsHugeTextsWithTheWholeText) {
  SeparatorScope point('.');
  const std::string junk = std::string(1 << 20, '1') + "x";
  EXPECT_EQ(ClassAndMessageOf([&] { StrToExactDecimal(junk); }), FloatFailure(junk));
  // Well formed, but with 1,048,576 digits before the point it lies far above the largest exponent
  // of 4932, so it is refused for its size.
  const std::string nines(1 << 20, '9');
  EXPECT_EQ(ClassAndMessageOf([&] { StrToExactDecimal(nines); }), FloatFailure(nines));
  // Leading zeros add nothing to the magnitude, so a whole part of the same length is accepted
  // when it holds nothing else.
  const ExactDecimal quarter = StrToExactDecimal(std::string(1 << 20, '0') + ".25");
  EXPECT_EQ(quarter.digits, "25");
  EXPECT_EQ(quarter.scale, -2);
}

// ---- the result formats ----

SignificantDigits DigitsOf(const char (&fifteen)[16], int exponent) {
  SignificantDigits out{};
  // Copies the fifteen digits without the literal's closing NUL. The parameter is a reference to
  // an array of 16 characters, so a literal with more or fewer digits does not compile.
  std::memcpy(out.digit.data(), fifteen, 15);
  // Counted from a point in front of the first digit: the digits 5000... with exponent 0 are 0.5,
  // and 1000... with exponent 3 are 100.
  out.exponent = exponent;
  return out;
}

struct LayoutCase {
  const char* name;
  bool negative;
  SignificantDigits digits;
  const char* general;  // with a point
  // Starts with a blank or a minus, then shows all fifteen digits and an exponent with its sign
  // and four digits, so these texts have the same length.
  const char* power;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name << ": " << (c.negative ? "-" : "") << "0." << std::string(c.digits.digit.data(), 15) << "E"
      << c.digits.exponent;
}

class ResultLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(ResultLayouts, GeneralAndPowerTexts) {
  // The general texts in the table are written with a point, so the separator must be one too.
  SeparatorScope point('.');
  EXPECT_EQ(GeneralText(GetParam().negative, GetParam().digits), GetParam().general);
  EXPECT_EQ(PowerText(GetParam().negative, GetParam().digits), GetParam().power);
}

// The cases stand on both sides of each change of layout. Exponents from -3 to 15 give plain
// digits (0.0001, 123456789012345), while -4 and 16 give 1E-5 and 1E15. The written exponent is
// one less than the stored one because the point moves behind the first digit. General texts drop
// zeros at the end of a fraction but fill up a whole number: the digits 12 with exponent 6 become
// 120000.
INSTANTIATE_TEST_SUITE_P(
    Examples, ResultLayouts,
    testing::Values(
        LayoutCase{"Half", false, DigitsOf("500000000000000", 0), "0.5", " 5.00000000000000E-0001"},
        LayoutCase{"Third", false, DigitsOf("333333333333333", 0), "0.333333333333333", " 3.33333333333333E-0001"},
        LayoutCase{"NegativeTwoAndHalf", true, DigitsOf("250000000000000", 1), "-2.5", "-2.50000000000000E+0000"},
        LayoutCase{"Hundred", false, DigitsOf("100000000000000", 3), "100", " 1.00000000000000E+0002"},
        LayoutCase{"FifteenDigits", false, DigitsOf("123456789012345", 15), "123456789012345",
                   " 1.23456789012345E+0014"},
        LayoutCase{"E15", false, DigitsOf("100000000000000", 16), "1E15", " 1.00000000000000E+0015"},
        LayoutCase{"SixteenDigits", false, DigitsOf("123456789012346", 16), "1.23456789012346E15",
                   " 1.23456789012346E+0015"},
        LayoutCase{"TenThousandth", false, DigitsOf("100000000000000", -3), "0.0001", " 1.00000000000000E-0004"},
        LayoutCase{"NegativeThousandth", true, DigitsOf("100000000000000", -2), "-0.001",
                   "-1.00000000000000E-0003"},
        LayoutCase{"EMinus5", false, DigitsOf("100000000000000", -4), "1E-5", " 1.00000000000000E-0005"},
        LayoutCase{"OnePointFiveEMinus7", false, DigitsOf("150000000000000", -6), "1.5E-7",
                   " 1.50000000000000E-0007"},
        LayoutCase{"PaddedWhole", false, DigitsOf("120000000000000", 6), "120000", " 1.20000000000000E+0005"},
        LayoutCase{"Largest", false, DigitsOf("118973149535723", 4933), "1.18973149535723E4932",
                   " 1.18973149535723E+4932"},
        LayoutCase{"SmallestDenormal", false, DigitsOf("364519953188247", -4950), "3.64519953188247E-4951",
                   " 3.64519953188247E-4951"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultLayouts, GeneralTextWritesTheSeparatorAndPowerTextAPoint) {
  SeparatorScope comma(',');
  EXPECT_EQ(GeneralText(false, DigitsOf("150000000000000", -6)), "1,5E-7");
  EXPECT_EQ(GeneralText(false, DigitsOf("123456789012346", 16)), "1,23456789012346E15");
  // 1024 is stored as 0.1024 with exponent 4 and written as 1.024 with exponent 3. The point stays
  // although the separator in force is a comma.
  EXPECT_EQ(PowerText(false, DigitsOf("102400000000000", 4)), " 1.02400000000000E+0003");
}

// ---- failure classes ----

TEST(Exceptions, BasesAndNames) {
  const EZeroDivide zero("m");
  // A handler for the base class must also catch the derived failure. The cast works on a pointer,
  // so a missing base would give null and not throw.
  EXPECT_NE(dynamic_cast<const EMathError*>(&zero), nullptr);
  const EIntOverflow int_overflow(kIntOverflowMessage);
  EXPECT_NE(dynamic_cast<const EIntError*>(&int_overflow), nullptr);
  EXPECT_STREQ(int_overflow.ClassName(), "EIntOverflow");
  // Gives the message alone; the class name comes only from ClassName.
  EXPECT_STREQ(int_overflow.what(), "Integer overflow");
  const Exception& base = zero;
  // Asked through the base class, the name must still be that of the actual failure, because
  // ClassAndMessageOf catches a reference to Exception and reads the name from it.
  EXPECT_STREQ(base.ClassName(), "EZeroDivide");
  EXPECT_STREQ(Exception("x").ClassName(), "Exception");
}

}  // namespace
