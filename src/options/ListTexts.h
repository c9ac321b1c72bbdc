// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small text rules every numeric edit and every option list shares:
// bringing a typed number into its range, and the blank padding that keeps
// list texts of different widths sorting and lining up as numbers.
#include <QString>

namespace vp {

// The text as an integer (`minimum` when it is not one), brought into
// [minimum, maximum].
int clampEdit(const QString &text, int minimum, int maximum);

// One blank before a one-character text (" 7"); others unchanged.
QString padHour(const QString &text);
QString padHour(int value);
// Leading blanks up to four characters for texts of one to three
// characters ("  10"); others unchanged.
QString padCount(const QString &text);
QString padCount(int value);

// Two digits, zero-padded ("05").
QString twoDigits(int value);

} // namespace vp
