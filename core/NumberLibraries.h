// GMP and MPFR, which every exact calculation is built on, made ready in
// this process.
//
// The program itself does not link them: it loads them at its first
// calculation (NumberLibrariesOnDemand.cpp), so that a start-up which
// computes nothing neither maps nor relocates them. Tests, benchmarks and
// the fuzz targets link them as usual (NumberLibrariesLinked.cpp). Which of
// the two a program gets is the property ORVADEL_NUMBERS of its executable
// (core/CMakeLists.txt).
#pragma once

namespace orvadel {

// Loads GMP and MPFR unless they are loaded or linked. Throws Exception,
// with the system loader's own account, when they cannot be loaded; a later
// call tries again. CalculateApart calls it before it makes the process the
// calculation runs in, so that each such copy finds them ready.
void LoadNumberLibraries();

}  // namespace orvadel
