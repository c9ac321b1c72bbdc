#include "settings/ClockSettings.h"

namespace vp {

int *ClockSettings::intByKey(const QString &key)
{
#define VP_MATCH_KEY(name, def)                                                                    \
    if (key.compare(QLatin1String(#name), Qt::CaseInsensitive) == 0)                               \
        return &name;
    VP_DATA_INT_KEYS(VP_MATCH_KEY)
#undef VP_MATCH_KEY
    return nullptr;
}

const int *ClockSettings::intByKey(const QString &key) const
{
    return const_cast<ClockSettings *>(this)->intByKey(key);
}

int ClockSettings::defaultOf(const QString &key, bool *known)
{
    const ClockSettings defaults;
    const int *p = defaults.intByKey(key);
    if (known)
        *known = p != nullptr;
    return p ? *p : 0;
}

MoveMode ClockSettings::moveMode() const
{
    switch (frmMoveCheck) {
    case 0:
        return MoveMode::Locked;
    case 2:
        return MoveMode::SystemMove;
    default:
        return MoveMode::OwnDrag;
    }
}

void ClockSettings::setMoveMode(MoveMode mode)
{
    switch (mode) {
    case MoveMode::Locked:
        frmMoveCheck = 0;
        break;
    case MoveMode::OwnDrag:
        frmMoveCheck = 1;
        break;
    case MoveMode::SystemMove:
        frmMoveCheck = 2;
        break;
    }
}

MoveMode ClockSettings::unlockedMoveMode() const
{
    return frmMoveWindow == 1 ? MoveMode::SystemMove : MoveMode::OwnDrag;
}

DigitPlacement ClockSettings::digitPlacement() const
{
    switch (countDrawPos) {
    case 0:
        return DigitPlacement::Left;
    case 2:
        return DigitPlacement::Right;
    case 3:
        return DigitPlacement::ZeroFill;
    default:
        return DigitPlacement::Centre;
    }
}

MoveDialogOffer ClockSettings::moveDialogOffer() const
{
    switch (popMoveCount) {
    case 0:
        return MoveDialogOffer::LastOrOrigin;
    case 1:
        return MoveDialogOffer::Origin;
    case 2:
        return MoveDialogOffer::LastOrClock;
    case 3:
        return MoveDialogOffer::Clock;
    case 4:
        return MoveDialogOffer::StoredPlace;
    default:
        return MoveDialogOffer::Nothing;
    }
}

} // namespace vp
