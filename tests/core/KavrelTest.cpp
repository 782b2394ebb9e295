#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Kavrel.h"
#include "core/NumericText.h"
#include "tests/core/SharedCases.h"
#include "tests/core/TestSupport.h"

using namespace orvadel;
using testing_support::ClassAndMessageOf;

namespace {

// Every whole result is checked under both separators: the expected texts
// carry a comma.
void ExpectWritten(const BigInteger& value, const std::string& with_comma) {
  for (const char separator : {',', '.'}) {
    const testing_support::SeparatorScope scope(separator);
    std::string expected = with_comma;
    for (char& ch : expected) {
      if (ch == ',') ch = separator;
    }
    const std::string written = WholeToStr(value);
    EXPECT_EQ(written.size(), expected.size()) << "separator " << separator;
    EXPECT_EQ(written, expected) << "separator " << separator;
  }
}

using cases::CombinationsCase;
using cases::FactorialCase;

class FactorialWritten : public testing::TestWithParam<FactorialCase> {};

TEST_P(FactorialWritten, Text) { ExpectWritten(Factorial(GetParam().n), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Values, FactorialWritten, testing::ValuesIn(cases::FactorialCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Factorial, NegativeIsARangeError) {
  for (const Integer n : {-1, -2, -2147483647 - 1}) {
    EXPECT_EQ(ClassAndMessageOf([n] { Factorial(n); }), "ERangeError: Range check error") << n;
  }
}

TEST(Factorial, MoreThan300000DigitsIsRefused) {
  // 68191! has 300,005 digits.
  for (const Integer n : {68191, 100000, 1000000, 2147483647}) {
    EXPECT_EQ(ClassAndMessageOf([n] { Factorial(n); }), "EIntOverflow: Integer overflow") << n;
  }
}

class CombinationsWritten : public testing::TestWithParam<CombinationsCase> {};

TEST_P(CombinationsWritten, Text) { ExpectWritten(Combinations(GetParam().a, GetParam().b), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Values, CombinationsWritten, testing::ValuesIn(cases::CombinationsCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Combinations, MoreThan300000DigitsIsRefused) {
  const std::pair<Integer, Integer> refused[] = {
      {2147431217, 60158},       // 300,001 digits, one more a than the longest computed
      {2147483647, 60158},       // the estimate alone refuses it
      {2147483647, 1073741823},  // the largest of all, about 646 million digits
      {2147483647, 1073741824},  // the same by symmetry
      {1000000, 500000},         // 301,027 digits
  };
  for (const auto& [a, b] : refused) {
    EXPECT_EQ(ClassAndMessageOf([a = a, b = b] { Combinations(a, b); }), "EIntOverflow: Integer overflow") << a << " " << b;
  }
}

BigInteger PowerOfTen(unsigned long exponent) {
  BigInteger power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
  return power;
}

// The writing rule on numbers built to sit on its edges.
TEST(WholeToStr, EdgesOfTheRule) {
  ExpectWritten(0, "0");
  ExpectWritten(-2147483647 - 1, "-2147483648");
  const BigInteger nines = PowerOfTen(10000) - 1;
  ExpectWritten(nines, std::string(10000, '9'));
  ExpectWritten(-nines, "-" + std::string(10000, '9'));
  ExpectWritten(PowerOfTen(10000), "1E10000");
  ExpectWritten(-PowerOfTen(10000), "-1E10000");
  // Fifteen nines and more round up into a carry.
  ExpectWritten(PowerOfTen(10001) - 1, "1E10001");
  // Exactly half of the 15th digit rounds up, anything below it down.
  const BigInteger half = 5 * PowerOfTen(20000 - 15);
  ExpectWritten(PowerOfTen(20000) + half, "1,00000000000001E20000");
  ExpectWritten(PowerOfTen(20000) + half - 1, "1E20000");
  ExpectWritten(12345 * PowerOfTen(30000), "1,2345E30004");
  ExpectWritten(PowerOfTen(30000) * 987654321012345 + PowerOfTen(29999) * 4, "9,87654321012345E30014");
}

}  // namespace
