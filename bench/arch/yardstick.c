/* The yardstick for the figures of another architecture under emulation: a
 * plain C program, with no library but the C library's, that multiplies out
 * N! in base 10^9 by schoolbook multiplication and prints how long it took.
 * Built for amd64 and for arm64, its two times give the factor that qemu's
 * user-mode emulation costs by itself; the program's own figures (65535!,
 * the first calculation) are held against that factor.
 *   cc -O2 -o yardstick yardstick.c && ./yardstick [N]   (default 20000) */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int main(int argc, char** argv) {
  const long n = argc > 1 ? atol(argv[1]) : 20000;
  size_t capacity = 16, used = 1;
  uint32_t* limbs = malloc(capacity * sizeof *limbs);
  if (!limbs) return 1;
  limbs[0] = 1;
  struct timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (long k = 2; k <= n; ++k) {
    uint64_t carry = 0;
    for (size_t i = 0; i < used; ++i) {
      const uint64_t product = (uint64_t)limbs[i] * (uint64_t)k + carry;
      limbs[i] = (uint32_t)(product % 1000000000u);
      carry = product / 1000000000u;
    }
    while (carry) {
      if (used == capacity) {
        capacity *= 2;
        uint32_t* grown = realloc(limbs, capacity * sizeof *limbs);
        if (!grown) return 1;
        limbs = grown;
      }
      limbs[used++] = (uint32_t)(carry % 1000000000u);
      carry /= 1000000000u;
    }
  }
  clock_gettime(CLOCK_MONOTONIC, &end);
  int top = 0;
  for (uint32_t v = limbs[used - 1]; v; v /= 10) ++top;
  printf("%ld! has %zu digits, computed in %.1f ms\n", n, (used - 1) * 9 + (size_t)top,
         (double)(end.tv_sec - start.tv_sec) * 1e3 + (double)(end.tv_nsec - start.tv_nsec) / 1e6);
  free(limbs);
  return 0;
}
