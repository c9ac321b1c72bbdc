// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the message window shows the next time it opens. The timer engine
// fills it; the window reads it when it goes from hidden to shown.
#include <QString>

namespace vp {

// Cells of the "chip_mark" strip shown beside the texts (cell x = icon * 32).
enum MessageIcon : int {
    IconNone = 0,
    IconNotice = 1,
    IconMedia = 2,
    IconProgram = 3,
    IconNothing = 4,
    IconWallpaperLogOff = 5,
    IconRestartPowerOff = 6,
    IconMinimise = 7,
    IconSkin = 8,
    IconWebPage = 9,
    IconMail = 10,
    IconCommand = 11,
    IconForcedMessage = 12,
};

// What snoozing a message brings back besides its texts. Only a timer that
// fired is offered; notices, tests and missed-timer lists are not.
struct SnoozeOffer {
    bool offered = false;
    bool countdown = false; // the quick countdown's message ("5 more minutes")
    QString media;          // the audio or video file the timer played, if any

    bool operator==(const SnoozeOffer &) const = default;
};

struct MessageTexts {
    MessageTexts() = default;
    MessageTexts(QString cap, QString l1, QString l2, QString l3, int ic = IconNone)
        : caption(std::move(cap)), line1(std::move(l1)), line2(std::move(l2)), line3(std::move(l3)),
          icon(ic)
    {
    }

    QString caption;     // the window title
    QString line1;       // msg_lbl1
    QString line2;       // msg_lbl2
    QString line3;       // msg_lbl3
    int icon = IconNone; // the window takes it and the engine sets it back to 0 after each show
    SnoozeOffer snooze;

    // A notice made of three lines, a caption and an icon.
    void set(const QString &l1, const QString &l2, const QString &l3, const QString &cap, int ic)
    {
        line1 = l1;
        line2 = l2;
        line3 = l3;
        caption = cap;
        icon = ic;
        snooze = {};
    }

    bool operator==(const MessageTexts &) const = default;
};

} // namespace vp
