#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "core/Kavrel.h"
#include "core/NumericText.h"

using namespace orvadel;

namespace {

// Expected texts too long to hold here, written by data/make_expected.py.
const std::string& LongExpected(const std::string& name) {
  static const std::map<std::string, std::string> texts = [] {
    std::map<std::string, std::string> loaded;
    std::ifstream file(ORVADEL_CORE_TEST_DATA "/whole_numbers.txt");
    std::string line;
    while (std::getline(file, line)) {
      const std::size_t tab = line.find('\t');
      if (tab != std::string::npos) loaded[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return loaded;
  }();
  const auto found = texts.find(name);
  if (found == texts.end()) throw std::runtime_error("no expected text " + name + " in whole_numbers.txt");
  return found->second;
}

// Every whole result is checked under both separators: the expected texts
// carry a comma.
void ExpectWritten(const BigInteger& value, const std::string& with_comma) {
  const char saved = DecimalSeparator;
  for (const char separator : {',', '.'}) {
    DecimalSeparator = separator;
    std::string expected = with_comma;
    for (char& ch : expected) {
      if (ch == ',') ch = separator;
    }
    const std::string written = WholeToStr(value);
    EXPECT_EQ(written.size(), expected.size()) << "separator " << separator;
    EXPECT_EQ(written, expected) << "separator " << separator;
  }
  DecimalSeparator = saved;
}

template <typename Failure>
std::string FailureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Failure& failure) {
    return failure.Message();
  }
  return "no failure of the expected class";
}

struct FactorialCase {
  const char* name;
  Integer n;
  std::string text;
};

class FactorialWritten : public testing::TestWithParam<FactorialCase> {};

TEST_P(FactorialWritten, Text) { ExpectWritten(Factorial(GetParam().n), GetParam().text); }

// From Python's math.factorial, rounded by its decimal module.
INSTANTIATE_TEST_SUITE_P(
    Values, FactorialWritten,
    testing::Values(FactorialCase{"Zero", 0, "1"}, FactorialCase{"One", 1, "1"},
                    FactorialCase{"Twelve", 12, "479001600"}, FactorialCase{"ThirteenBeyond32Bits", 13, "6227020800"},
                    FactorialCase{"Twenty", 20, "2432902008176640000"},
                    FactorialCase{"ThirtyFour", 34, "295232799039604140847618609643520000000"},
                    // 9,998 digits: the longest factorial written in full.
                    FactorialCase{"LongestInFull3248", 3248, LongExpected("factorial_3248")},
                    // 10,001 digits.
                    FactorialCase{"FirstRounded3249", 3249, "6,41233768827655E10000"},
                    // The 16th to 19th digits are 4999: rounding first to 18
                    // digits and then to 15 would end in 697.
                    FactorialCase{"RoundedOnce5532", 5532, "2,38581115190696E18305"},
                    FactorialCase{"SpinFieldMaximum65535", 65535, "7,87803424544908E287188"},
                    // 300,000 digits, the longest result computed.
                    FactorialCase{"LongestComputed68190", 68190, "4,88777546389577E299999"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Factorial, NegativeIsARangeError) {
  for (const Integer n : {-1, -2, -2147483647 - 1}) {
    EXPECT_EQ(FailureOf<ERangeError>([n] { Factorial(n); }), "Range check error") << n;
  }
}

TEST(Factorial, MoreThan300000DigitsIsRefused) {
  // 68191! has 300,005 digits.
  for (const Integer n : {68191, 100000, 1000000, 2147483647}) {
    EXPECT_EQ(FailureOf<EIntOverflow>([n] { Factorial(n); }), "Integer overflow") << n;
  }
}

struct CombinationsCase {
  const char* name;
  Integer a;
  Integer b;
  std::string text;
};

class CombinationsWritten : public testing::TestWithParam<CombinationsCase> {};

TEST_P(CombinationsWritten, Text) { ExpectWritten(Combinations(GetParam().a, GetParam().b), GetParam().text); }

// From Python's math.comb.
INSTANTIATE_TEST_SUITE_P(
    Values, CombinationsWritten,
    testing::Values(
        CombinationsCase{"ThirteenOne", 13, 1, "13"}, CombinationsCase{"FiveTwo", 5, 2, "10"},
        CombinationsCase{"TwentyTen", 20, 10, "184756"}, CombinationsCase{"FiftyTwentyFive", 50, 25, "126410606437752"},
        CombinationsCase{"BZeroIsOne", 5, 0, "1"}, CombinationsCase{"BEqualAIsOne", 5, 5, "1"},
        CombinationsCase{"ZeroOfZero", 0, 0, "1"}, CombinationsCase{"BNegativeIsZero", 5, -1, "0"},
        CombinationsCase{"BGreaterIsZero", 5, 6, "0"}, CombinationsCase{"BothNegativeIsZero", -3, -5, "0"},
        CombinationsCase{"ANegativeIsZero", -3, 2, "0"},
        CombinationsCase{"LargestATwo", 2147483647, 2, "2305843005992468481"},
        CombinationsCase{"LargestAThree", 2147483647, 3, "1650586714435487685375164415"},
        CombinationsCase{"LargestAAllButOne", 2147483647, 2147483646, "2147483647"},
        CombinationsCase{"TenThousandDigitsInFull", 40000, 10504, LongExpected("combinations_40000_10504")},
        CombinationsCase{"TenThousandAndOneDigitsRounded", 40000, 10505, "1,15177649049063E10000"},
        // 300,000 digits: the estimate of the size is too close to the limit
        // to decide, so the computed number settles it.
        CombinationsCase{"LongestComputed", 2147431216, 60158, "9,99996982655072E299999"},
        // The largest arguments whose size is bounded without any estimate.
        CombinationsCase{"CentralBelowEstimate", 996000, 498000, "6,00470406467309E299822"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Combinations, MoreThan300000DigitsIsRefused) {
  const std::pair<Integer, Integer> refused[] = {
      {2147431217, 60158},          // 300,001 digits, one more a than the longest computed
      {2147483647, 60158},          // the estimate alone refuses it
      {2147483647, 1073741823},     // the largest of all, about 646 million digits
      {2147483647, 1073741824},     // the same by symmetry
      {1000000, 500000},            // 301,027 digits
  };
  for (const auto& [a, b] : refused) {
    EXPECT_EQ(FailureOf<EIntOverflow>([a = a, b = b] { Combinations(a, b); }), "Integer overflow") << a << " " << b;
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
