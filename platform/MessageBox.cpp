#include "MessageBox.h"

#include <QApplication>

namespace orvadel::platform {
namespace {
int beeps = 0;
}  // namespace

void Beep() {
  ++beeps;
  QApplication::beep();
}

int BeepCount() { return beeps; }

}  // namespace orvadel::platform
