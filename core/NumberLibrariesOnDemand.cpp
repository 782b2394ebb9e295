#include "core/NumberLibraries.h"

#include <dlfcn.h>
#include <gmp.h>
#include <mpfr.h>

#include <atomic>
#include <mutex>
#include <string>

#include "core/Types.h"

// The program's own definitions of the GMP and MPFR functions the core
// calls: each hands its call to the function of that name in the library
// loaded at the first calculation. The program is linked against neither
// library, so the system loader never maps or relocates them at start-up,
// and a run that computes nothing never pays for them.
//
// Each entry: the library, the result, the name as the headers spell it,
// the parameters as gmp.h and mpfr.h declare them, the arguments, and
// noexcept where the header says the function cannot throw. Some are
// inline in gmp.h (mpz_abs, mpz_get_ui, mpz_neg), and called only where the
// build does not optimise (the sanitizer and debug builds). The compiler
// holds each definition against the header's declaration, so a wrong
// parameter type or a missing or extra noexcept does not build. A core that
// calls a function missing here does not link into the program: the linker
// names it ("undefined reference to `__gmpz_…'"), and it is added here.
// clang-format off
#define ORVADEL_NUMBER_FUNCTIONS(X)                                                                                    \
  X(kGmp, void, mp_get_memory_functions,                                                                               \
    (void* (**allocate)(size_t), void* (**reallocate)(void*, size_t, size_t), void (**release)(void*, size_t)),        \
    (allocate, reallocate, release), noexcept)                                                                         \
  X(kGmp, void, mp_set_memory_functions,                                                                               \
    (void* (*allocate)(size_t), void* (*reallocate)(void*, size_t, size_t), void (*release)(void*, size_t)),           \
    (allocate, reallocate, release), noexcept)                                                                         \
  X(kGmp, void, mpz_abs, (mpz_ptr r, mpz_srcptr a), (r, a), )                                                          \
  X(kGmp, void, mpz_add, (mpz_ptr r, mpz_srcptr a, mpz_srcptr b), (r, a, b), )                                         \
  X(kGmp, void, mpz_add_ui, (mpz_ptr r, mpz_srcptr a, unsigned long b), (r, a, b), )                                   \
  X(kGmp, void, mpz_bin_uiui, (mpz_ptr r, unsigned long n, unsigned long k), (r, n, k), )                              \
  X(kGmp, void, mpz_clear, (mpz_ptr x), (x), )                                                                         \
  X(kGmp, int, mpz_cmp, (mpz_srcptr a, mpz_srcptr b), (a, b), noexcept)                                                \
  X(kGmp, int, _mpz_cmp_si, (mpz_srcptr a, signed long b), (a, b), noexcept)                                           \
  X(kGmp, void, mpz_divexact, (mpz_ptr q, mpz_srcptr n, mpz_srcptr d), (q, n, d), )                                    \
  X(kGmp, void, mpz_divexact_ui, (mpz_ptr q, mpz_srcptr n, unsigned long d), (q, n, d), )                              \
  X(kGmp, void, mpz_fac_ui, (mpz_ptr r, unsigned long n), (r, n), )                                                    \
  X(kGmp, void, mpz_fdiv_q_2exp, (mpz_ptr q, mpz_srcptr n, mp_bitcnt_t bits), (q, n, bits), )                          \
  X(kGmp, void, mpz_fdiv_qr, (mpz_ptr q, mpz_ptr r, mpz_srcptr n, mpz_srcptr d), (q, r, n, d), )                       \
  X(kGmp, char*, mpz_get_str, (char* text, int base, mpz_srcptr x), (text, base, x), )                                 \
  X(kGmp, unsigned long, mpz_get_ui, (mpz_srcptr x), (x), noexcept)                                                    \
  X(kGmp, void, mpz_init, (mpz_ptr x), (x), noexcept)                                                                  \
  X(kGmp, void, mpz_init_set, (mpz_ptr r, mpz_srcptr a), (r, a), )                                                     \
  X(kGmp, void, mpz_init_set_si, (mpz_ptr r, signed long a), (r, a), )                                                 \
  X(kGmp, void, mpz_init_set_ui, (mpz_ptr r, unsigned long a), (r, a), )                                               \
  X(kGmp, void, mpz_mul, (mpz_ptr r, mpz_srcptr a, mpz_srcptr b), (r, a, b), )                                         \
  X(kGmp, void, mpz_mul_2exp, (mpz_ptr r, mpz_srcptr a, mp_bitcnt_t bits), (r, a, bits), )                             \
  X(kGmp, void, mpz_mul_si, (mpz_ptr r, mpz_srcptr a, long b), (r, a, b), )                                            \
  X(kGmp, void, mpz_mul_ui, (mpz_ptr r, mpz_srcptr a, unsigned long b), (r, a, b), )                                   \
  X(kGmp, void, mpz_neg, (mpz_ptr r, mpz_srcptr a), (r, a), )                                                          \
  X(kGmp, void, mpz_pow_ui, (mpz_ptr r, mpz_srcptr a, unsigned long b), (r, a, b), )                                   \
  X(kGmp, mp_bitcnt_t, mpz_scan1, (mpz_srcptr x, mp_bitcnt_t from), (x, from), noexcept)                               \
  X(kGmp, void, mpz_set, (mpz_ptr r, mpz_srcptr a), (r, a), )                                                          \
  X(kGmp, void, mpz_set_si, (mpz_ptr r, signed long a), (r, a), )                                                      \
  X(kGmp, void, mpz_set_ui, (mpz_ptr r, unsigned long a), (r, a), )                                                    \
  X(kGmp, size_t, mpz_sizeinbase, (mpz_srcptr x, int base), (x, base), noexcept)                                       \
  X(kGmp, void, mpz_sqrt, (mpz_ptr r, mpz_srcptr a), (r, a), )                                                         \
  X(kGmp, void, mpz_sub, (mpz_ptr r, mpz_srcptr a, mpz_srcptr b), (r, a, b), )                                         \
  X(kGmp, void, mpz_sub_ui, (mpz_ptr r, mpz_srcptr a, unsigned long b), (r, a, b), )                                   \
  X(kGmp, void, mpz_tdiv_qr, (mpz_ptr q, mpz_ptr r, mpz_srcptr n, mpz_srcptr d), (q, r, n, d), )                       \
  X(kGmp, int, mpz_tstbit, (mpz_srcptr x, mp_bitcnt_t bit), (x, bit), noexcept)                                        \
  X(kGmp, void, mpz_ui_pow_ui, (mpz_ptr r, unsigned long a, unsigned long b), (r, a, b), )                             \
  X(kGmp, void, mpz_ui_sub, (mpz_ptr r, unsigned long a, mpz_srcptr b), (r, a, b), )                                   \
  X(kMpfr, int, mpfr_add, (mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t rounding), (r, a, b, rounding), )      \
  X(kMpfr, void, mpfr_clear, (mpfr_ptr x), (x), )                                                                      \
  X(kMpfr, int, mpfr_cos, (mpfr_ptr r, mpfr_srcptr a, mpfr_rnd_t rounding), (r, a, rounding), )                        \
  X(kMpfr, int, mpfr_div, (mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t rounding), (r, a, b, rounding), )      \
  X(kMpfr, mpfr_exp_t, mpfr_get_z_2exp, (mpz_ptr z, mpfr_srcptr x), (z, x), )                                          \
  X(kMpfr, void, mpfr_init2, (mpfr_ptr x, mpfr_prec_t precision), (x, precision), )                                    \
  X(kMpfr, int, mpfr_max, (mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t rounding), (r, a, b, rounding), )      \
  X(kMpfr, int, mpfr_min, (mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t rounding), (r, a, b, rounding), )      \
  X(kMpfr, int, mpfr_set4, (mpfr_ptr r, mpfr_srcptr a, mpfr_rnd_t rounding, int sign), (r, a, rounding, sign), )       \
  X(kMpfr, void, mpfr_set_erangeflag, (), (), )                                                                        \
  X(kMpfr, int, mpfr_set_ui_2exp, (mpfr_ptr r, unsigned long a, mpfr_exp_t e, mpfr_rnd_t rounding),                    \
    (r, a, e, rounding), )                                                                                             \
  X(kMpfr, void, mpfr_set_zero, (mpfr_ptr x, int sign), (x, sign), )                                                   \
  X(kMpfr, int, mpfr_sin, (mpfr_ptr r, mpfr_srcptr a, mpfr_rnd_t rounding), (r, a, rounding), )                        \
  X(kMpfr, int, mpfr_sin_cos, (mpfr_ptr s, mpfr_ptr c, mpfr_srcptr a, mpfr_rnd_t rounding), (s, c, a, rounding), )     \
  X(kMpfr, int, mpfr_strtofr, (mpfr_ptr r, const char* text, char** end, int base, mpfr_rnd_t rounding),               \
    (r, text, end, base, rounding), )                                                                                  \
  X(kMpfr, int, mpfr_sub, (mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t rounding), (r, a, b, rounding), )      \
  X(kMpfr, int, mpfr_ui_div, (mpfr_ptr r, unsigned long a, mpfr_srcptr b, mpfr_rnd_t rounding), (r, a, b, rounding), )
// clang-format on

// The name the library exports: gmp.h spells mpz_add as a macro for
// __gmpz_add, so the name is taken after expansion.
#define ORVADEL_EXPORTED_NAME(name) ORVADEL_QUOTE(name)
#define ORVADEL_QUOTE(text) #text

namespace orvadel {
namespace {

enum Library { kGmp, kMpfr };

struct Functions {
#define ORVADEL_FUNCTION_POINTER(library, result, name, parameters, arguments, nothrow) decltype(&name) name##_;
  ORVADEL_NUMBER_FUNCTIONS(ORVADEL_FUNCTION_POINTER)
#undef ORVADEL_FUNCTION_POINTER
};

std::mutex loading;
std::atomic<bool> loaded{false};
Functions functions;

std::string LoaderAccount() {
  const char* account = dlerror();
  return account ? account : "the system loader did not say why";
}

void Load() {
  const std::lock_guard lock(loading);
  if (loaded.load(std::memory_order_relaxed)) return;
  // Each library's own dependencies are found and bound as the system
  // loader finds the program's; RTLD_LOCAL keeps their names out of the
  // program's scope, so only the entries below reach them.
  void* const gmp = dlopen(ORVADEL_GMP_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!gmp) throw Exception(LoaderAccount());
  void* const mpfr = dlopen(ORVADEL_MPFR_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!mpfr) {
    const std::string account = LoaderAccount();
    dlclose(gmp);
    throw Exception(account);
  }
  void* const libraries[] = {gmp, mpfr};
  Functions found{};
  std::string missing;  // the loader's account of the first name not found
#define ORVADEL_RESOLVE(library, result, name, parameters, arguments, nothrow)                               \
  found.name##_ = reinterpret_cast<decltype(&name)>(dlsym(libraries[library], ORVADEL_EXPORTED_NAME(name))); \
  if (!found.name##_ && missing.empty()) missing = LoaderAccount();
  ORVADEL_NUMBER_FUNCTIONS(ORVADEL_RESOLVE)
#undef ORVADEL_RESOLVE
  if (!missing.empty()) {
    dlclose(mpfr);
    dlclose(gmp);
    throw Exception(missing);
  }
  functions = found;
  loaded.store(true, std::memory_order_release);
}

const Functions& Loaded() {
  if (!loaded.load(std::memory_order_acquire)) Load();
  return functions;
}

}  // namespace

void LoadNumberLibraries() { Loaded(); }

}  // namespace orvadel

// Every calculation loads the libraries before it starts (CalculateApart),
// so these find them ready. The parentheses keep MPFR's function-like
// macros of the same names out of the definitions; GMP's names are plain
// macros and still become the exported names.
#define ORVADEL_DEFINE(library, result, name, parameters, arguments, nothrow) \
  extern "C" result(name) parameters nothrow { return orvadel::Loaded().name##_ arguments; }
ORVADEL_NUMBER_FUNCTIONS(ORVADEL_DEFINE)
#undef ORVADEL_DEFINE
