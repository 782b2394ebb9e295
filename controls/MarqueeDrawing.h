// What the two halves of the marquee share: the text formats of its frames
// and how the buffer is cut into characters.
#pragma once

#include <QStringView>

#include "platform/TextDraw.h"

namespace orvadel::controls::marquee {

inline constexpr unsigned kLineFormat = platform::DT_SINGLELINE | platform::DT_VCENTER;
inline constexpr unsigned kCentredFormat = platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_CENTER;

// The first character of a text, a surrogate pair counting as one.
inline qsizetype FirstCharLength(QStringView text) {
  return text.size() >= 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate() ? 2 : 1;
}

}  // namespace orvadel::controls::marquee
