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

} // namespace vp
