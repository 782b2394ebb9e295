// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The cases that both the core's functions and the calculator's operations
// are checked on: each row holds the inputs, the value the function gives
// where it is a number, and the text the operation writes (with a comma).
#pragma once

#include <fstream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/NumericText.h"

namespace orvadel::cases {

// Expected texts too long to hold here, written by data/make_expected.py.
inline const std::string& LongExpected(const std::string& name) {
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

struct RootsCase {
  const char* name;
  Integer a, b, c;
  const char* text1;
  const char* text2;
};

// A failing row names its inputs, not its bytes.
inline void PrintTo(const RootsCase& c, std::ostream* os) {
  *os << c.name << ": a=" << c.a << " b=" << c.b << " c=" << c.c;
}

// The true roots rounded once, as data/make_expected_exact.py's root_texts
// works them out; the whole and the zero roots by hand.
inline const std::vector<RootsCase>& RootsCases() {
  static const std::vector<RootsCase> cases = {
      // The textbook formula loses the last digits of the smaller root.
      {"BSquaredFarAboveFourAC", 1, 50000, 1, "-2,0000000008E-5", "-49999,99998"},
      {"CancellingX2", -10, -968401870, 6, "-96840187", "6,19577490076511E-9"},
      {"CancellingLargestB", 1, -2147483647, 1, "2147483647", "4,6566128752458E-10"},
      // b*b - 4ac needs more than 64 bits.
      {"DiscriminantBeyond64Bits", -2147483647 - 1, 2147483647, 2147483647, "-0,61803398867035", "1,61803398820469"},
      {"DiscriminantBeyond64BitsOtherSigns", 2147483647, -2147483647 - 1, -2147483647 - 1, "1,6180339892951", "-0,618033988829439"},
      {"DiscriminantBeyond32Bits", 1, 65536, -1, "1,52587890589473E-5", "-65536,0000152588"},
      // 2a is -2^32, beyond 32 bits.
      {"SmallestA", -2147483647 - 1, -1, 0, "-4,65661287307739E-10", "0"},
      {"SmallestABothZero", -2147483647 - 1, 0, 0, "0", "0"},
      {"Irrational", 1, 0, -2, "1,4142135623731", "-1,4142135623731"},
      {"NegativeA", -1, 0, 4, "-2", "2"},
      // Whole roots.
      {"TwoAndOne", 1, -3, 2, "2", "1"},
      {"Double", 1, 2, 1, "-1", "-1"},
      {"TwoAndZero", 1, -2, 0, "2", "0"},
      {"PlusMinusTwo", 1, 0, -4, "2", "-2"},
      {"ThreeAndMinusOne", 1, -2, -3, "3", "-1"},
      {"BothZero", 5, 0, 0, "0", "0"},
  };
  return cases;
}

struct FactorialCase {
  const char* name;
  Integer n;
  std::string text;
};

inline void PrintTo(const FactorialCase& c, std::ostream* os) { *os << c.name << ": " << c.n << "!"; }

// From Python's math.factorial, rounded by its decimal module.
inline const std::vector<FactorialCase>& FactorialCases() {
  static const std::vector<FactorialCase> cases = {
      {"Zero", 0, "1"},
      {"One", 1, "1"},
      {"Twelve", 12, "479001600"},
      {"ThirteenBeyond32Bits", 13, "6227020800"},
      {"Twenty", 20, "2432902008176640000"},
      {"ThirtyFour", 34, "295232799039604140847618609643520000000"},
      // 9,998 digits: the longest factorial written in full.
      {"LongestInFull3248", 3248, LongExpected("factorial_3248")},
      // 10,001 digits.
      {"FirstRounded3249", 3249, "6,41233768827655E10000"},
      // The 16th to 19th digits are 4999: rounding first to 18 digits and
      // then to 15 would end in 697.
      {"RoundedOnce5532", 5532, "2,38581115190696E18305"},
      {"SpinFieldMaximum65535", 65535, "7,87803424544908E287188"},
      // 300,000 digits, the longest result computed.
      {"LongestComputed68190", 68190, "4,88777546389577E299999"},
  };
  return cases;
}

struct CombinationsCase {
  const char* name;
  Integer a;
  Integer b;
  std::string text;
};

inline void PrintTo(const CombinationsCase& c, std::ostream* os) {
  *os << c.name << ": C(" << c.a << ", " << c.b << ")";
}

// From Python's math.comb.
inline const std::vector<CombinationsCase>& CombinationsCases() {
  static const std::vector<CombinationsCase> cases = {
      {"ThirteenOne", 13, 1, "13"},
      {"FiveTwo", 5, 2, "10"},
      {"TwentyTen", 20, 10, "184756"},
      {"FiftyTwentyFive", 50, 25, "126410606437752"},
      {"BZeroIsOne", 5, 0, "1"},
      {"BEqualAIsOne", 5, 5, "1"},
      {"ZeroOfZero", 0, 0, "1"},
      {"BNegativeIsZero", 5, -1, "0"},
      {"AZeroBNegativeIsZero", 0, -3, "0"},
      {"BGreaterIsZero", 5, 6, "0"},
      {"BothNegativeIsZero", -3, -5, "0"},
      {"ANegativeIsZero", -3, 2, "0"},
      {"LargestATwo", 2147483647, 2, "2305843005992468481"},
      {"LargestAThree", 2147483647, 3, "1650586714435487685375164415"},
      {"LargestAAllButOne", 2147483647, 2147483646, "2147483647"},
      {"TenThousandDigitsInFull", 40000, 10504, LongExpected("combinations_40000_10504")},
      {"TenThousandAndOneDigitsRounded", 40000, 10505, "1,15177649049063E10000"},
      // 300,000 digits: the estimate of the size is too close to the limit
      // to decide, so the computed number settles it.
      {"LongestComputed", 2147431216, 60158, "9,99996982655072E299999"},
      // The largest arguments whose size is bounded without any estimate.
      {"CentralBelowEstimate", 996000, 498000, "6,00470406467309E299822"},
  };
  return cases;
}

}  // namespace orvadel::cases
