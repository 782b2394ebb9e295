// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

/* Preloaded into the program by e2e.hostile_environments: makes the calls
 * the environment variables name fail as a hostile environment makes them
 * fail.
 *   ORVADEL_SHIM_NO_PROCESSES=FILE  while FILE exists, fork, vfork and
 *                                pthread_create fail with EAGAIN, as at a
 *                                process limit reached;
 *   ORVADEL_SHIM_UNREADABLE=END  opening a file whose name ends in END
 *                                fails with EACCES. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

// Takes the place of the C library's process, thread and file-opening calls by defining functions
// of the same names, each of which first asks one of two predicates whether to fail. If not, it
// finds the next definition of its name with dlsym and passes the arguments on. The environment,
// and for processes the file's existence too, is looked at afresh on every call, so creating or
// removing that file switches the failure while the program runs.
static int no_processes(void) {
  const char* file = getenv("ORVADEL_SHIM_NO_PROCESSES");
  return file && *file && access(file, F_OK) == 0;
}

// Compares the tail of the path as the caller wrote it, without resolving it. With ".conf",
// "/etc/app.conf" is compared from offset 13 - 5 = 8. An empty ending is turned away first because
// it would match every path, and n >= m keeps the pointer from starting before the path.
static int unreadable(const char* path) {
  const char* end = getenv("ORVADEL_SHIM_UNREADABLE");
  if (!end || !*end || !path) return 0;
  const size_t n = strlen(path), m = strlen(end);
  return n >= m && strcmp(path + n - m, end) == 0;
}

pid_t fork(void) {
  if (no_processes()) {
    errno = EAGAIN;
    return -1;
  }
  // RTLD_NEXT searches past this library; calling fork by name here would recurse.
  pid_t (*real)(void) = (pid_t(*)(void))dlsym(RTLD_NEXT, "fork");
  return real();
}

// A real vfork child borrows the parent's stack, so it must not return through a wrapper; fork
// gives the child its own copy.
pid_t vfork(void) { return fork(); }

int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*), void* arg) {
  // The error is the return value here, not errno as with fork.
  if (no_processes()) return EAGAIN;
  int (*real)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) =
      (int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*))dlsym(RTLD_NEXT, "pthread_create");
  return real(thread, attr, start, arg);
}

// The parameter list must name the file "path", since the body and the REAL_ macros use that name.
#define OPEN_LIKE(name, ...)                                                   \
  int name(__VA_ARGS__, int flags, ...) {                                      \
    mode_t mode = 0;                                                           \
    if (flags & (O_CREAT | O_TMPFILE)) {                                       \
      va_list args;                                                            \
      va_start(args, flags);                                                   \
      mode = va_arg(args, mode_t);                                             \
      va_end(args);                                                            \
    }                                                                          \
    if (unreadable(path)) {                                                    \
      errno = EACCES;                                                          \
      return -1;                                                               \
    }                                                                          \
    return REAL_##name(mode);                                                  \
  }

#define REAL_open(mode) ((int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open"))(path, flags, mode)
#define REAL_open64(mode) ((int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open64"))(path, flags, mode)
#define REAL_openat(mode) ((int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, "openat"))(dir, path, flags, mode)
#define REAL_openat64(mode) \
  ((int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, "openat64"))(dir, path, flags, mode)

OPEN_LIKE(open, const char* path)
OPEN_LIKE(open64, const char* path)
OPEN_LIKE(openat, int dir, const char* path)
OPEN_LIKE(openat64, int dir, const char* path)
