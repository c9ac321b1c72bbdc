// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every option the clock keeps, named by its key in the settings file.
// Reading and writing the file is SettingsFile's job; this is the record the
// clock session owns and every subsystem reads.
#include <QString>

namespace vp {

// The integer keys of section "data", in the order they are written; keys
// added since the first file format come after fileSkin, so older files read
// as before and a new key missing from one takes its default.
#define VP_DATA_INT_KEYS(X)                                                                        \
    X(frmTopCheck, 0)                                                                              \
    X(frmMoveCheck, 1)                                                                             \
    X(frmMoveWindow, 0)                                                                            \
    X(clipRecUse, 1)                                                                               \
    X(clipRecCount, 10)                                                                            \
    X(clipRecSize, 48)                                                                             \
    X(clipRecText, 1)                                                                              \
    X(clipRecBitmap, 1)                                                                            \
    X(clipRecLength, 1)                                                                            \
    X(baseColorCheck, 0)                                                                           \
    X(baseColorHLS_H, 0)                                                                           \
    X(baseColorHLS_S, 0)                                                                           \
    X(baseColorGray, 0)                                                                            \
    X(cstrColorCheck, 0)                                                                           \
    X(cstrColorHLS_H, 0)                                                                           \
    X(cstrColorHLS_S, 0)                                                                           \
    X(popMoveCount, 0)                                                                             \
    X(popMoveLeft, 0)                                                                              \
    X(popMoveTop, 0)                                                                               \
    X(soundTillCheck, 0)                                                                           \
    X(soundTillSecond, 30)                                                                         \
    X(otherTillCheck, 0)                                                                           \
    X(otherTillSecond, 10)                                                                         \
    X(countDrawPos, 1)                                                                             \
    X(timeDiffeCheck, 0)                                                                           \
    X(timeDiffeHr, 0)                                                                              \
    X(timeDiffeMn, 0)                                                                              \
    X(timeDiffeSd, 0)                                                                              \
    X(tmrLimitCheck1, 0)                                                                           \
    X(tmrLimitOpenHr1, 0)                                                                          \
    X(tmrLimitOpenMn1, 0)                                                                          \
    X(tmrLimitEndHr1, 6)                                                                           \
    X(tmrLimitEndMn1, 0)                                                                           \
    X(tmrLimitCheck2, 0)                                                                           \
    X(tmrLimitOpenHr2, 12)                                                                         \
    X(tmrLimitOpenMn2, 0)                                                                          \
    X(tmrLimitEndHr2, 18)                                                                          \
    X(tmrLimitEndMn2, 0)                                                                           \
    X(transMainCheck, 0)                                                                           \
    X(transMainCount, 255)                                                                         \
    X(transOptCheck, 0)                                                                            \
    X(transOptCount, 255)                                                                          \
    X(transOpenCheck, 0)                                                                           \
    X(transOpenCount, 255)                                                                         \
    X(transMsgCheck, 0)                                                                            \
    X(transMsgCount, 255)                                                                          \
    X(sleepCheck, 0)                                                                               \
    X(sleepMinute, 60)                                                                             \
    X(cursorEscape, 0)                                                                             \
    X(titleChange, 1)                                                                              \
    X(miniTasktray, 0)                                                                             \
    X(vpSaveLimit, 0)                                                                              \
    X(taskbarPos, 0)                                                                               \
    X(hourHalf, 0)                                                                                 \
    X(colonFrash, 1)                                                                               \
    X(listColumn, 0)                                                                               \
    X(messagePos, 0)                                                                               \
    X(handsSmooth, 0)                                                                              \
    X(fileMCI, 1)                                                                                  \
    X(fileSkin, 1)                                                                                 \
    X(snoozeMinutes, 5)                                                                            \
    X(desktopNotify, 0)

// How the clock follows a drag (`frmMoveCheck`).
enum class MoveMode { Locked, OwnDrag, SystemMove };

// Where a one-digit number sits in a two-digit cell (`countDrawPos`).
enum class DigitPlacement { Left, Centre, Right, ZeroFill };

// What the move dialog offers when it opens (`popMoveCount`): the place last
// entered (or the origin / the clock's place before any), always the origin,
// always the clock's place, the stored place; nothing for an unknown number.
enum class MoveDialogOffer { LastOrOrigin, Origin, LastOrClock, Clock, StoredPlace, Nothing };

// Section "pos": where the clock stood and on which monitor layout.
struct StoredPosition {
    int monitorCount = 0;
    int desktopLeft = 0;
    int desktopTop = 0;
    int desktopWidth = 1;
    int desktopHeight = 1;
    int left = 0;
    int top = 0;

    bool operator==(const StoredPosition &) const = default;
};

struct ClockSettings {
    StoredPosition pos;

    QString skinFileMain; // empty = built-in skin
    QString skinFilePop;  // kept and written back unchanged
    QString langFileName;

#define VP_DECLARE_INT_KEY(name, def) int name = def;
    VP_DATA_INT_KEYS(VP_DECLARE_INT_KEY)
#undef VP_DECLARE_INT_KEY

    // Typed views of the keys with more than one meaning: the only place that
    // knows their stored numbers. A stored number outside a key's range reads
    // as the key's default unless said otherwise; it is written back unchanged
    // until set.
    MoveMode moveMode() const;
    void setMoveMode(MoveMode mode);
    // The move style unlocking chooses (`frmMoveWindow`).
    MoveMode unlockedMoveMode() const;
    DigitPlacement digitPlacement() const;
    MoveDialogOffer moveDialogOffer() const;
    bool staysOnTop() const
    {
        return frmTopCheck == 1;
    }
    void setStaysOnTop(bool on)
    {
        frmTopCheck = on ? 1 : 0;
    }
    // Minutes a snoozed message waits (`snoozeMinutes`): 1 to a day, else 5.
    int snoozeChoice() const
    {
        return snoozeMinutes >= 1 && snoozeMinutes <= 24 * 60 ? snoozeMinutes : 5;
    }
    // Placing and dragging keep the clock inside the work area (`taskbarPos`).
    bool keepsInWorkArea() const
    {
        return taskbarPos == 1;
    }
    // Message windows centre on the clock, not on its monitor (`messagePos`).
    bool centresMessagesOnClock() const
    {
        return messagePos == 1;
    }

    bool operator==(const ClockSettings &) const = default;
};

} // namespace vp
