// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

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

// C(n, k) next to k = n / 16, where GMP's own routine changes its method,
// and the mirrors n - k; the longest row is the longest combination of
// that n the program computes. Digits and residues from Python's exact
// integers (data/make_binomial_residues.py).
TEST(Combinations, ExactAroundOneSixteenth) {
  struct Row {
    Integer a;
    Integer b;
    std::size_t digits;
    unsigned long long residue_mersenne;  // modulo 2^61 - 1
    unsigned long long residue_prime;     // modulo 10^9 + 7
  };
  const Row rows[] = {
      {160000, 9999, 16242, 110362055764922898u, 86365889u},
      {160000, 150001, 16242, 110362055764922898u, 86365889u},
      {160000, 10000, 16244, 1471435600544167185u, 782796968u},
      {160000, 150000, 16244, 1471435600544167185u, 782796968u},
      {160000, 10001, 16245, 2243135074125619559u, 743380105u},
      {160000, 149999, 16245, 2243135074125619559u, 743380105u},
      {160015, 9999, 16243, 149049532033362680u, 414983411u},
      {160015, 150016, 16243, 149049532033362680u, 414983411u},
      {160015, 10000, 16244, 649561469412672142u, 588615099u},
      {160015, 150015, 16244, 649561469412672142u, 588615099u},
      {160015, 10001, 16245, 520050004335306326u, 829226429u},
      {160015, 150014, 16245, 520050004335306326u, 829226429u},
      {2954700, 184667, 299999, 826861051458642460u, 341133842u},
      {2954700, 2770033, 299999, 826861051458642460u, 341133842u},
      {2954700, 184668, 300000, 382692837748875934u, 405105344u},
      {2954700, 2770032, 300000, 382692837748875934u, 405105344u},
  };
  const BigInteger mersenne("2305843009213693951");
  const BigInteger prime("1000000007");
  for (const Row& row : rows) {
    const BigInteger value = Combinations(row.a, row.b);
    EXPECT_EQ(value.get_str().size(), row.digits) << row.a << " " << row.b;
    EXPECT_EQ(BigInteger(value % mersenne).get_str(), std::to_string(row.residue_mersenne)) << row.a << " " << row.b;
    EXPECT_EQ(BigInteger(value % prime).get_str(), std::to_string(row.residue_prime)) << row.a << " " << row.b;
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
  ExpectWritten(PowerOfTen(30000) * BigInteger("987654321012345") + PowerOfTen(29999) * 4, "9,87654321012345E30014");
}

}  // namespace
