// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ChooserRequest.h"

namespace vp {

ChooserDestination chooserDestination(int target)
{
    using K = ChooserDestination::Kind;
    // Each target fixes the objectName of the control that receives the path; the TimerEdit kinds
    // also tell the page to take chooserPending as its action.
    switch (target) {
    case ChooserTarget::StandardEdit:
        return {K::TimerEdit, QStringLiteral("tmr_edtFile")};
    case ChooserTarget::PeriodicalEdit:
        return {K::TimerEdit, QStringLiteral("tmp_edtFile")};
    case ChooserTarget::ScheduleEdit:
        return {K::TimerEdit, QStringLiteral("tms_edtFile")};
    case ChooserTarget::CountdownEdit:
        return {K::TimerEdit, QStringLiteral("tmc_edtFile")};
    case ChooserTarget::Launcher:
        return {K::Edit, QStringLiteral("laun_edtFile")};
    case ChooserTarget::Skin:
        return {K::Edit, QStringLiteral("skin_edtMain")};
    case ChooserTarget::Language:
        return {K::Edit, QStringLiteral("lang_edtFile")};
    case ChooserTarget::StandardRow:
        // The standard list puts the action name in column 4 and the path in column 6. The
        // countdown list uses columns 3 and 4.
        return {K::ListRow, QStringLiteral("tmr_list"), 4, 6};
    case ChooserTarget::PeriodicalRow:
        return {K::ListRow, QStringLiteral("tmp_list"), 5, 7};
    case ChooserTarget::ScheduleRow:
        return {K::ListRow, QStringLiteral("tms_list"), 5, 7};
    case ChooserTarget::CountdownRow:
        return {K::ListRow, QStringLiteral("tmc_list"), 3, 4};
    default:
        // An unknown target returns Kind::Nothing with an empty control and both columns at -1.
        return {};
    }
}

QString chooserActionTextKey(int pending)
{
    switch (pending) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 11:
    case 22:
        // The number is zero-padded to two digits: 1 gives "langOptAllTimerFormat01", and 22 gives
        // "langOptAllTimerFormat22".
        return QStringLiteral("langOptAllTimerFormat%1").arg(pending, 2, 10, QLatin1Char('0'));
    default:
        return QString();
    }
}

} // namespace vp
