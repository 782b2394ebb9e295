// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The trigonometric buttons, the power and the roots against values worked
// out by mpmath and Python's fractions from the exact inputs
// (data/make_expected_exact.py writes data/exact_results.txt).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/Calculator.h"
#include "core/NumericText.h"
#include "tests/core/TestSupport.h"

using namespace orvadel;

namespace {

// Checks the calculator functions against a table of texts. Each non-empty line of the data file
// is cut at its tabs into one case: the operation first, then its inputs, then the texts it should
// show. RunCase calls the function the operation names and Shown turns its outcome, error code or
// failure into texts, while Expected cuts the wanted texts out of the same fields. The decimal
// separator has to be set before a case runs.
struct ExactCase {
  std::vector<std::string> fields;  // operation, inputs, expected texts
};

// Empty fields are kept: "a", two tabs and "b" give "a", "" and "b". Even a line without a tab
// gives one field, so the operation at index 0 exists.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> out;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', begin);
    out.push_back(line.substr(begin, tab == std::string::npos ? std::string::npos : tab - begin));
    if (tab == std::string::npos) return out;
    begin = tab + 1;
  }
}

std::vector<ExactCase> LoadCases() {
  std::vector<ExactCase> cases;
  std::ifstream file(ORVADEL_CORE_TEST_DATA "/exact_results.txt");
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty()) cases.push_back({SplitTabs(line)});
  }
  return cases;
}

// The texts an outcome shows, in the file's notation: "#code", "!message".
std::vector<std::string> Shown(const std::function<CalcOutcome()>& run) {
  try {
    const CalcOutcome outcome = run();
    // An error code takes the place of the results, so any texts beside it are not compared.
    if (outcome.error) return {"#" + std::string(ErrorCodeText(outcome.error))};
    return outcome.results;
  } catch (const Exception& failure) {
    return {"!" + failure.Message()};
  }
}

// A line with too few inputs makes at() throw std::out_of_range, which Shown does not turn into a
// text, so the test fails.
std::vector<std::string> RunCase(const std::vector<std::string>& f) {
  const std::string& op = f.at(0);
  if (op == "power") return Shown([&] { return CalcPower(f.at(1), f.at(2)); });
  if (op == "roots") return Shown([&] { return CalcRoots(f.at(1), f.at(2), f.at(3)); });
  const std::string& x = f.at(1);
  if (op == "sin") return Shown([&] { return CalcSin(x); });
  if (op == "cos") return Shown([&] { return CalcCos(x); });
  if (op == "tg") return Shown([&] { return CalcTg(x); });
  if (op == "ctg") return Shown([&] { return CalcCtg(x); });
  if (op == "sc") return Shown([&] { return CalcSc(x); });
  if (op == "csc") return Shown([&] { return CalcCsc(x); });
  return {"unknown operation " + op};
}

// The line must hold at least the operation and its inputs. For "power" the wanted texts start at
// index 3, after two inputs. Empty fields at the end are dropped, so lines padded with tabs still
// match shorter outcomes.
std::vector<std::string> Expected(const std::vector<std::string>& f) {
  const std::size_t inputs = f.at(0) == "roots" ? 3 : f.at(0) == "power" ? 2 : 1;
  std::vector<std::string> out(f.begin() + static_cast<std::ptrdiff_t>(1 + inputs), f.end());
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

TEST(ExactResults, EveryCaseShowsItsTrueValue) {
  const testing_support::SeparatorScope comma(',');
  const std::vector<ExactCase> cases = LoadCases();
  // A data file that cannot be opened also gives no cases, and the loop below would then pass
  // without checking anything.
  ASSERT_FALSE(cases.empty()) << "no cases in exact_results.txt";
  for (const ExactCase& c : cases) {
    std::ostringstream name;
    for (const std::string& field : c.fields) name << '[' << field << ']';
    EXPECT_EQ(RunCase(c.fields), Expected(c.fields)) << name.str();
  }
}

// The same values with a point: only the separator of the texts changes.
TEST(ExactResults, PointSeparator) {
  const testing_support::SeparatorScope point('.');
  EXPECT_EQ(CalcSin("1E19").results, std::vector<std::string>{"-0.92706316604865"});
  // The input lies about 3.38E-15 above half of pi, so the cosine is that small distance with a
  // minus sign.
  EXPECT_EQ(CalcCos("1.5707963267949").results, std::vector<std::string>{"-3.38076867830836E-15"});
  EXPECT_EQ(CalcPower("2", "-1").results, std::vector<std::string>{" 5.00000000000000E-0001"});
}

}  // namespace
