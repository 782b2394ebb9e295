// GMP is there but MPFR is not (its name here is one no library has): a
// calculation fails with the system loader's own account, before any copy
// of the process is made, as often as it is tried; and what was loaded on
// the way is unloaded again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Calculator.h"
#include "core/Memory.h"
#include "core/NumberLibraries.h"
#include "core/Types.h"
#include "tests/core/LoadedObjects.h"

namespace orvadel {
namespace {

// What the system loader says of a library it cannot find.
constexpr const char* kAccount = "libmpfr-absent.so.6: cannot open shared object file: No such file or directory";

TEST(NumberLibrariesMissing, EveryCalculationFailsWithTheLoadersAccount) {
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    try {
      CalculateApart([] { return CalcFactorial("5"); });
      ADD_FAILURE() << "the calculation ran without MPFR";
    } catch (const EOutOfMemory& e) {
      ADD_FAILURE() << "reported as running out of memory: " << e.Message();
    } catch (const Exception& e) {
      EXPECT_STREQ(e.ClassName(), "Exception");
      EXPECT_EQ(e.Message(), kAccount);
    }
    EXPECT_EQ(LoadedObjects("libgmp.so"), std::vector<std::string>{});
  }
  EXPECT_THROW(LoadNumberLibraries(), Exception);
}

}  // namespace
}  // namespace orvadel
