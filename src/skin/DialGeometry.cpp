// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/DialGeometry.h"

#include "timers/ClockTime.h"

#include <cmath>
#include <numbers>

namespace vp {

// The hour hand turns through 360 degrees in 720 minutes; at 3:30 that is 210 / 720 * 360 = 105
// degrees. quarterTurn marks an angle that is an exact multiple of 90 degrees. Smooth minute and
// seconds hands add a fraction of the next unit and never set it; 20 min 30 s gives (20/60 +
// 30/3600) * 360 = 123 degrees.
HandAngle handAngle(DialHand hand, const ClockTime &t, bool smoothHands)
{
    switch (hand) {
    case DialHand::Hour:
        return {(60.0 * t.hour + t.minute) / 720.0 * 360.0,
                t.minute == 0 && (t.hour == 0 || t.hour == 3 || t.hour == 6 || t.hour == 9)};
    case DialHand::Minute:
        if (smoothHands)
            return {(t.minute / 60.0 + t.second / 3600.0) * 360.0, false};
        return {t.minute / 60.0 * 360.0, t.minute % 15 == 0 && t.minute >= 0 && t.minute <= 45};
    case DialHand::Second:
        if (smoothHands)
            return {(t.second / 60.0 + t.millisecond / 60000.0) * 360.0, false};
        return {t.second / 60.0 * 360.0, t.second % 15 == 0 && t.second >= 0 && t.second <= 45};
    }
    // Reached only for a value outside the enum: 0 degrees, no quarter turn.
    return {};
}

namespace {

// 0..3 for an exact multiple of 90 degrees, else -1.
int quarterIndex(double degrees)
{
    // A NaN fails the floor test and an infinity fails isfinite, both giving -1. For -90, turns is
    // -1, fmod keeps -1, and (-1 % 4 + 4) % 4 gives 3.
    const double turns = degrees / 90.0;
    if (turns != std::floor(turns) || !std::isfinite(turns))
        return -1;
    const long long k = static_cast<long long>(std::fmod(turns, 4.0));
    return static_cast<int>((k % 4 + 4) % 4);
}

} // namespace

double sinDegrees(double degrees)
{
    // The table returns exact values at quarter turns, where std::sin of pi would give about
    // 1.2e-16 instead of 0.
    static constexpr double exact[4] = {0.0, 1.0, 0.0, -1.0};
    const int q = quarterIndex(degrees);
    return q >= 0 ? exact[q] : std::sin(degrees * std::numbers::pi / 180.0);
}

double cosDegrees(double degrees)
{
    static constexpr double exact[4] = {1.0, 0.0, -1.0, 0.0};
    const int q = quarterIndex(degrees);
    return q >= 0 ? exact[q] : std::cos(degrees * std::numbers::pi / 180.0);
}

// The point lies on an ellipse scaled by q, with 0 degrees straight up because y grows downward.
// For rect (0, 0, 170, 85), q 1 and 90 degrees, it gives (170, 42.5).
QPointF pointOnDial(const QRectF &rect, double q, double degrees)
{
    const double cx = rect.x() + rect.width() * 0.5;
    const double cy = rect.y() + rect.height() * 0.5;
    return {cx + rect.width() / 2.0 * q * sinDegrees(degrees),
            cy - rect.height() / 2.0 * q * cosDegrees(degrees)};
}

// A flagged angle takes the axis point straight from quarterIndex; any other index falls back to
// pointOnDial.
QPointF handTip(const QRectF &rect, double q, const HandAngle &angle)
{
    if (!angle.quarterTurn)
        return pointOnDial(rect, q, angle.degrees);
    const double cx = rect.x() + rect.width() * 0.5;
    const double cy = rect.y() + rect.height() * 0.5;
    const double rx = rect.width() / 2.0 * q;
    const double ry = rect.height() / 2.0 * q;
    switch (quarterIndex(angle.degrees)) {
    case 0:
        return {cx, cy - ry};
    case 1:
        return {cx + rx, cy};
    case 2:
        return {cx, cy + ry};
    case 3:
        return {cx - rx, cy};
    default:
        return pointOnDial(rect, q, angle.degrees);
    }
}

// The point is moved r perpendicular to the hand. With degrees 0 and sign +1, a is 90, so it moves
// right to (x + r, y).
QPointF sideOffset(const QPointF &p, double r, double degrees, int sign)
{
    const double a = degrees + sign * 90.0;
    return {p.x() + r * sinDegrees(a), p.y() - r * cosDegrees(a)};
}

bool DialSpecReader::flag(int pos, QChar flag) const
{
    return at(pos) == flag;
}

QChar DialSpecReader::at(int pos) const
{
    // Positions are 1-based. Out of range gives a null QChar, which matches no flag.
    return pos >= 1 && pos <= spec_.size() ? spec_.at(pos - 1) : QChar();
}

std::optional<double> DialSpecReader::number(int pos) const
{
    if (pos < 1 || pos > spec_.size())
        return std::nullopt;
    // Two characters are read from pos, or one at the very end; "05" gives 5.
    return parseDialNumber(spec_.mid(pos - 1, 2));
}

std::optional<double> DialSpecReader::ratio(int numeratorPos, int denominatorPos) const
{
    const auto n = number(numeratorPos);
    const auto m = number(denominatorPos);
    // A missing or zero denominator gives nullopt, which need() turns into a DialFailure.
    if (!n || !m || *m == 0.0)
        return std::nullopt;
    return *n / *m;
}

// The trimmed text may have one sign, then digits with at most one point, and needs at least one
// digit. ".5" and "5." pass, while "", "+" and "1.2.3" give nullopt.
std::optional<double> parseDialNumber(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= u'0' && t[i] <= u'9')
            ++digits;
        else if (t[i] == u'.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace vp
