#include "skin/AnalogDial.h"

namespace vp {

// Stand-in until the dial painter lands: no dial drawn, nothing failed.
bool drawAnalogDials(QImage &, const Skin &, const ClockTime &, CountdownState, bool)
{
    return true;
}

} // namespace vp
