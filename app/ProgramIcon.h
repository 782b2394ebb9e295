// The program icon, the one picture every window of the program carries.
#pragma once

#include <QIcon>
#include <QList>

namespace orvadel {

// The sizes the icon is drawn in, smallest first: each is a bitmap of its
// own, so the window list, the title bar and the task switcher (up to 128
// pixels) show one unscaled.
QList<int> ProgramIconSizes();

// The icon with all its bitmaps, from pixels compiled into the program: no
// image plugin, no SVG library and no PNG decoding is needed to show it.
QIcon ProgramIcon();

}  // namespace orvadel
