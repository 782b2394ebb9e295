// The program icon, the one picture every window of the program carries.
#pragma once

#include <QIcon>

namespace orvadel {

// The icon with a bitmap of its own for each size from 16 to 128 pixels
// (resources/icons), so the window list, the title bar and the task
// switcher show one unscaled. From pixels compiled into the program: no
// image plugin, no SVG library and no PNG decoding is needed to show it.
QIcon ProgramIcon();

}  // namespace orvadel
