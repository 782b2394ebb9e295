// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

/* The yardstick for the figures of another architecture under emulation: a
 * plain C program, built for amd64 and for arm64, whose two times give the
 * factor that qemu's user-mode emulation costs by itself. The program's own
 * figures (65535!, the first calculation) are held against that factor.
 *   schoolbook N   N! in base 10^9 by schoolbook multiplication, with no
 *                  library but the C library (plain integer code)
 *   gmp N          N! by GMP's mpz_fac_ui and its decimal text by
 *                  mpz_get_str: the library work behind the factorial
 *                  button, without the program around it
 * Each prints the best of five runs.
 *   cc -O2 -o yardstick yardstick.c -lgmp && ./yardstick gmp 65535 */
#include <gmp.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

/* The number of decimal digits of n!. */
static size_t Schoolbook(unsigned long n) {
  size_t capacity = 16, used = 1;
  uint32_t* limbs = malloc(capacity * sizeof *limbs);
  if (!limbs) exit(1);
  limbs[0] = 1;
  for (unsigned long k = 2; k <= n; ++k) {
    uint64_t carry = 0;
    for (size_t i = 0; i < used; ++i) {
      const uint64_t product = (uint64_t)limbs[i] * (uint64_t)k + carry;
      limbs[i] = (uint32_t)(product % 1000000000u);
      carry = product / 1000000000u;
    }
    while (carry) {
      if (used == capacity) {
        capacity *= 2;
        limbs = realloc(limbs, capacity * sizeof *limbs);
        if (!limbs) exit(1);
      }
      limbs[used++] = (uint32_t)(carry % 1000000000u);
      carry /= 1000000000u;
    }
  }
  int top = 0;
  for (uint32_t v = limbs[used - 1]; v; v /= 10) ++top;
  free(limbs);
  return (used - 1) * 9 + (size_t)top;
}

static size_t Gmp(unsigned long n) {
  mpz_t value;
  mpz_init(value);
  mpz_fac_ui(value, n);
  char* text = mpz_get_str(NULL, 10, value);
  const size_t digits = strlen(text);
  free(text);
  mpz_clear(value);
  return digits;
}

int main(int argc, char** argv) {
  if (argc != 3 || (strcmp(argv[1], "schoolbook") != 0 && strcmp(argv[1], "gmp") != 0)) {
    fprintf(stderr, "usage: %s schoolbook|gmp N\n", argv[0]);
    return 2;
  }
  const unsigned long n = strtoul(argv[2], NULL, 10);
  size_t (*const work)(unsigned long) = strcmp(argv[1], "gmp") == 0 ? Gmp : Schoolbook;
  double best = 0;
  size_t digits = 0;
  for (int run = 0; run < 5; ++run) {
    const double start = Now();
    digits = work(n);
    const double took = Now() - start;
    if (run == 0 || took < best) best = took;
  }
  printf("%s %lu!: %zu digits, best of 5 runs %.1f us\n", argv[1], n, digits, best * 1e3);
  return 0;
}
