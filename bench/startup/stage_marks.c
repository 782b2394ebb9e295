/* Time stamps at the stages of a Qt Widgets program's start-up, for
 * stages.py. Preloaded into the program (LD_PRELOAD), it wraps a few entry
 * points of Qt's libraries that every such program passes through and writes
 * "<CLOCK_MONOTONIC ms> <stage>" lines to the file named by STAGE_MARKS.
 * Nothing of the program itself is changed, so the same marks are taken from
 * the real program and from the bare window. Only a process running the file
 * STAGE_MARKS_EXE writes: helpers it spawns inherit the preload. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <limits.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static FILE* marks;
static bool silent;

static void mark(const char* stage) {
  if (silent) return;
  if (!marks) {
    const char* path = getenv("STAGE_MARKS");
    const char* exe = getenv("STAGE_MARKS_EXE");
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) self[n] = 0;
    if (!path || !exe || n <= 0 || strcmp(self, exe) != 0) {
      silent = true;
      return;
    }
    marks = fopen(path, "a");
    if (!marks) {
      silent = true;
      return;
    }
  }
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  fprintf(marks, "%.3f %s\n", t.tv_sec * 1e3 + t.tv_nsec / 1e6, stage);
  fflush(marks);
}

/* Runs once the dynamic loader has mapped and relocated every library. */
__attribute__((constructor(101))) static void libraries_loaded(void) { mark("libraries-loaded"); }

#define REAL(name, type)   \
  static type real_##name; \
  if (!real_##name) real_##name = (type)dlsym(RTLD_NEXT, #name)

/* QApplication::QApplication(int&, char**, int), both constructor symbols. */
typedef void (*app_ctor)(void*, int*, char**, int);
void _ZN12QApplicationC1ERiPPci(void* self, int* argc, char** argv, int flags) {
  REAL(_ZN12QApplicationC1ERiPPci, app_ctor);
  mark("qapplication-begin");
  real__ZN12QApplicationC1ERiPPci(self, argc, argv, flags);
  mark("qapplication-end");
}
void _ZN12QApplicationC2ERiPPci(void* self, int* argc, char** argv, int flags) {
  REAL(_ZN12QApplicationC2ERiPPci, app_ctor);
  mark("qapplication-begin");
  real__ZN12QApplicationC2ERiPPci(self, argc, argv, flags);
  mark("qapplication-end");
}

/* QTranslator::load(const QString&, const QString&, const QString&, const QString&) */
typedef bool (*translator_load)(void*, void*, void*, void*, void*);
bool _ZN11QTranslator4loadERK7QStringS2_S2_S2_(void* self, void* a, void* b, void* c, void* d) {
  REAL(_ZN11QTranslator4loadERK7QStringS2_S2_S2_, translator_load);
  mark("translation-begin");
  bool r = real__ZN11QTranslator4loadERK7QStringS2_S2_S2_(self, a, b, c, d);
  mark("translation-end");
  return r;
}

/* QGuiApplication::setWindowIcon(const QIcon&) */
typedef void (*set_icon)(void*);
void _ZN15QGuiApplication13setWindowIconERK5QIcon(void* icon) {
  REAL(_ZN15QGuiApplication13setWindowIconERK5QIcon, set_icon);
  mark("application-icon");
  real__ZN15QGuiApplication13setWindowIconERK5QIcon(icon);
}

/* QMainWindow::QMainWindow(QWidget*, Qt::WindowFlags) */
typedef void (*main_window_ctor)(void*, void*, int);
void _ZN11QMainWindowC2EP7QWidget6QFlagsIN2Qt10WindowTypeEE(void* self, void* parent, int flags) {
  REAL(_ZN11QMainWindowC2EP7QWidget6QFlagsIN2Qt10WindowTypeEE, main_window_ctor);
  mark("main-window-begin");
  real__ZN11QMainWindowC2EP7QWidget6QFlagsIN2Qt10WindowTypeEE(self, parent, flags);
}
void _ZN11QMainWindowC1EP7QWidget6QFlagsIN2Qt10WindowTypeEE(void* self, void* parent, int flags) {
  REAL(_ZN11QMainWindowC1EP7QWidget6QFlagsIN2Qt10WindowTypeEE, main_window_ctor);
  mark("main-window-begin");
  real__ZN11QMainWindowC1EP7QWidget6QFlagsIN2Qt10WindowTypeEE(self, parent, flags);
}

/* QWidget::show(), called by the program on its main window: creates the
 * native window (with its icon), lays out and maps it. */
typedef void (*show_fn)(void*);
void _ZN7QWidget4showEv(void* self) {
  REAL(_ZN7QWidget4showEv, show_fn);
  mark("show-begin");
  real__ZN7QWidget4showEv(self);
  mark("show-end");
}

/* QCoreApplication::exec() */
typedef int (*exec_fn)(void);
int _ZN16QCoreApplication4execEv(void) {
  REAL(_ZN16QCoreApplication4execEv, exec_fn);
  mark("event-loop");
  return real__ZN16QCoreApplication4execEv();
}
