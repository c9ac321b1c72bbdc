// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The geometry of an analog dial: hand angles, points on the dial's ellipse
// and the fixed-position number fields of the dial's text specs. Kept apart
// from the painting so the numbers can be checked without pixels.
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

namespace vp {

struct ClockTime;

enum class DialHand { Hour = 0, Minute = 1, Second = 2 };

// A hand's angle in degrees, clockwise from 12 o'clock, and whether that
// angle is an exact quarter turn (the tip then sits on an axis exactly).
struct HandAngle {
    double degrees = 0.0;
    bool quarterTurn = false;
};

HandAngle handAngle(DialHand hand, const ClockTime &t, bool smoothHands);

// sin and cos of an angle in degrees; exact (0, 1 or -1) at multiples of 90
// degrees, so truncated polygon corners on an axis do not slip by a pixel.
double sinDegrees(double degrees);
double cosDegrees(double degrees);

// The point at distance ratio q on the ellipse inscribed in `rect`, at an
// angle clockwise from 12 o'clock.
QPointF pointOnDial(const QRectF &rect, double q, double degrees);

// A hand tip at ratio q: on the axis without any trigonometry when the angle
// is a quarter turn, else through pointOnDial.
QPointF handTip(const QRectF &rect, double q, const HandAngle &angle);

// p moved by r at right angles to a hand at `degrees`: sign +1 for +90
// degrees, -1 for -90 degrees.
QPointF sideOffset(const QPointF &p, double r, double degrees, int sign);

// Reads the specs by 1-based character position, as they are stored.
class DialSpecReader {
public:
    explicit DialSpecReader(const QString &spec) : spec_(spec) {}
    // True only when the character at `pos` is exactly `flag`.
    bool flag(int pos, QChar flag) const;
    QChar at(int pos) const;
    // A two-character decimal number; nullopt when it is not a number
    // (this includes a field past the end of the text).
    std::optional<double> number(int pos) const;
    // n / m from two number fields; nullopt when either is not a number or
    // the denominator is 0.
    std::optional<double> ratio(int numeratorPos, int denominatorPos) const;

private:
    QString spec_;
};

// A decimal real number as a skin author writes it in a spec field: optional
// blanks around, optional sign, digits with an optional decimal point.
std::optional<double> parseDialNumber(const QString &text);

} // namespace vp
