// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts the message window shows for a fired timer.
#include "lang/LanguageTexts.h"
#include "timers/ClockTime.h"
#include "timers/DueTimes.h"
#include "timers/MessageTexts.h"

#include <QStringView>

namespace vp {

// Fills caption and lines for a queued job whose message flag is "1";
// returns false (and leaves `texts` alone) otherwise or for an unknown kind
// tag. The icon is the action's business.
bool buildMessageTexts(MessageTexts &texts, QStringView job, const LanguageTexts &lang,
                       const ClockTime &now);

// Caption and lines for the quick countdown's line (Countdown format).
void buildCountdownTexts(MessageTexts &texts, QStringView countdownLine, const LanguageTexts &lang);

// The notice's list of firings a long gap skipped: one line each, oldest
// first, cut after 20 so the window fits on the screen.
QString missedTimersText(const QList<MissedTimer> &missed, const LanguageTexts &lang);

// "  [" + text + "]" for a file text with trailing blanks removed; empty when
// nothing is left.
QString bracketedFileText(QStringView fileText);

} // namespace vp
