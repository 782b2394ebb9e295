// Running out of memory in a calculation, and the memory kept back so that
// the program can still report it.
//
// GMP, and MPFR on top of it, cannot hand a failed allocation back to their
// caller: an allocation function must not return without the memory, and
// leaving one by an exception or longjmp leaves their objects in an undefined
// state. So a calculation runs in a short-lived copy of the process: if it
// runs out of memory there, that copy ends at once and takes all it had
// allocated with it, and this process, which never entered GMP for it, only
// learns that the memory ran out.
#pragma once

#include <functional>

#include "core/Calculator.h"

namespace orvadel {

// Runs `calculation` in a copy of this process and hands back its outcome
// here, or throws the failure it raised there again, with the same class and
// message. Throws EOutOfMemory, without starting it, when this process could
// not hold its reserve and room for the calculation and for showing its
// result besides; and when the calculation ran out of memory, or the system
// could not start its process. The calculation sees this process's state as
// it is now (the decimal separator, the floating-point settings); nothing it
// changes comes back.
CalcOutcome CalculateApart(const std::function<CalcOutcome()>& calculation);

// A block of address space held back for the failure display: released just
// before the "Out of memory" box is drawn, so that the box and the window
// behind it can still be painted, and held again by the next calculation.
// Holding it when it is held does nothing; the result says whether it is held.
bool HoldMemoryReserve() noexcept;
void ReleaseMemoryReserve() noexcept;

}  // namespace orvadel
