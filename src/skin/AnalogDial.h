// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Analog hands, caps, marks and pictures of the skin's three dials, painted
// anti-aliased over the composed face.
#include "timers/CountdownState.h"

class QImage;
class QRect;

namespace vp {

struct Skin;
struct ClockTime;
class DialSprites;

// Paints dials 0, 1 and 2 onto `frame`. Returns false when a dial could not be
// drawn (the face drawing carries on regardless).
bool drawAnalogDials(QImage &frame, const Skin &skin, const ClockTime &t, CountdownState cd,
                     bool smoothHands);

// The same in two layers, so that a face can keep the first one while only
// the second changes: the slow layer is the hour and minute hands of the
// first dial shown, the quick layer everything drawn over them (that dial's
// seconds hand, caps, marks and pictures, then the other dials). A failed
// slow layer ends the dials, as in drawAnalogDials. The quick layer sets
// `touchedArea` (when given) to a rectangle of the frame holding every pixel
// it may have changed, also when it stops at a failing dial.
enum class DialPass { Drawn, Failed };
DialPass drawSlowDialLayer(QImage &frame, const Skin &skin, const ClockTime &t, CountdownState cd,
                           bool smoothHands);
// `sprites` (when given) keeps the quick layer's parts from one frame to the
// next; forget them when the skin changes.
bool drawQuickDialLayer(QImage &frame, const Skin &skin, const ClockTime &t, CountdownState cd,
                        bool smoothHands, QRect *touchedArea = nullptr,
                        DialSprites *sprites = nullptr);
// The first dial that shows with this countdown state; Skin::DialCount for none.
int firstShownDial(const Skin &skin, CountdownState cd);

} // namespace vp
