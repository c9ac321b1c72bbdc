#pragma once
// Analog hands, caps, marks and pictures of the skin's three dials, painted
// anti-aliased over the composed face.
#include "timers/CountdownState.h"

class QImage;

namespace vp {

struct Skin;
struct ClockTime;

// Paints dials 0, 1 and 2 onto `frame`. Returns false when a dial could not be
// drawn (the face drawing carries on regardless).
bool drawAnalogDials(QImage &frame, const Skin &skin, const ClockTime &t, CountdownState cd,
                     bool smoothHands);

} // namespace vp
