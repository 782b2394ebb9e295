#include "core/NumberLibraries.h"

namespace orvadel {

// Linked into the program: the system loader made them ready before main.
void LoadNumberLibraries() {}

}  // namespace orvadel
