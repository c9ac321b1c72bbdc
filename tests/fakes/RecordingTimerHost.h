// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "timers/TimerHost.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vp {

// Records what was asked, for tests.
class RecordingTimerHost : public TimerHost {
public:
    // Each show appends its texts and marks the window open; messageWindowShown reports whichever
    // of show or close came last.
    void showMessageWindow(const MessageTexts &texts) override
    {
        shown.append(texts);
        messageOpen = true;
        calls << QStringLiteral("show");
    }
    void closeMessageWindow() override
    {
        messageOpen = false;
        calls << QStringLiteral("close");
    }
    bool messageWindowShown() const override { return messageOpen; }
    // The clock counts as shown normally until minimiseClock is called, and nothing here sets
    // minimised back to false.
    bool clockShownNormally() const override { return !minimised; }
    void minimiseClock() override
    {
        minimised = true;
        calls << QStringLiteral("minimise");
    }
    void applySkinFile(const QString &path) override { calls << QStringLiteral("skin:") + path; }

    QList<MessageTexts> shown; // every show, in order, with its texts
    QStringList calls;         // "show", "close", "minimise", "skin:PATH"
    bool messageOpen = false;
    bool minimised = false;
};

} // namespace vp
