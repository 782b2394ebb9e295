// An icon made only when it is first needed.
#pragma once

#include <QIcon>

#include <functional>

namespace orvadel::platform {

// Stands for the icon of pixmaps `make` returns (the style's own icons are
// such), and calls it only when the icon is first drawn, measured or asked
// for its sizes; until then it is not null and costs nothing. Copies share
// the one made.
QIcon DeferredIcon(std::function<QIcon()> make);

}  // namespace orvadel::platform
