// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the clock window needs from the skin: its size, its buttons, its
// shape and a composed picture of the face for a given instant.
#include "app/SkinButtonPad.h"
#include "skin/FaceCadence.h"
#include "timers/CountdownState.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <optional>

namespace vp {

struct ClockTime;
struct ClockSettings;

// Everything one frame depends on besides the skin itself.
struct FaceFrameInput {
    const ClockTime &time;
    const ClockSettings &settings;
    const SkinButtonPad &buttons;
    QPoint pointer; // client coordinates
    CountdownState countdown = CountdownState::Idle;
    int countdownRemaining = 0;
};

class ClockFace {
public:
    virtual ~ClockFace() = default;

    // Replaces the skin with the built-in one.
    virtual void buildDefault() = 0;
    // Reads a skin file; a missing or damaged file gives the built-in skin
    // (false). Throws only for failures the reader itself does not expect.
    virtual bool loadFile(const QString &path) = 0;
    // Runs the background and then the character colour adjustment.
    virtual void adjustColours(const ClockSettings &s) = 0;

    virtual QSize backgroundSize() const = 0;
    virtual ButtonRects buttonRects() const = 0;
    // 0 or 1 rectangular; 2 and 3 cut a key colour out of the window.
    virtual int shapeMode() const = 0;
    // The visible part of the window for shape modes 2 and 3.
    virtual QRegion shapeRegion() const = 0;

    virtual QImage compose(const FaceFrameInput &in) = 0;
    // A rectangle holding every pixel in which the face composed last may
    // differ from the one composed before it; none when the face cannot tell.
    virtual std::optional<QRect> changedArea() const { return std::nullopt; }
    // How often the face changes by itself under these settings; the window
    // redraws at that pace. A face that cannot tell changes ten times a second.
    virtual FaceCadence cadence(const FaceFrameInput &) const { return FaceCadence::Tenth; }
};

} // namespace vp
