// SPDX-License-Identifier: GPL-3.0-or-later
#include "timers/TimerKind.h"

namespace vp {

QString timerFileName(TimerKind kind)
{
    switch (kind) {
    case TimerKind::Standard:
        return QStringLiteral("s001Stan.dat");
    case TimerKind::Periodical:
        return QStringLiteral("s001Peri.dat");
    case TimerKind::Schedule:
        return QStringLiteral("s002Sche.dat");
    case TimerKind::Countdown:
        return QStringLiteral("s001Cont.dat");
    }
    return {};
}

QString timerControlPrefix(TimerKind kind)
{
    switch (kind) {
    case TimerKind::Standard:
        return QStringLiteral("tmr");
    case TimerKind::Periodical:
        return QStringLiteral("tmp");
    case TimerKind::Schedule:
        return QStringLiteral("tms");
    case TimerKind::Countdown:
        return QStringLiteral("tmc");
    }
    return {};
}

QString timerTabCaption(TimerKind kind)
{
    switch (kind) {
    case TimerKind::Standard:
        return QStringLiteral("標準 タイマー");
    case TimerKind::Periodical:
        return QStringLiteral("時報 タイマー");
    case TimerKind::Schedule:
        return QStringLiteral("スケジュール タイマー");
    case TimerKind::Countdown:
        return QStringLiteral("カウントダウン タイマー");
    }
    return {};
}

} // namespace vp
