// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Composes the whole clock face off-screen: background (with its animation),
// the skin's buttons, number groups, string groups, the countdown display and
// the analog dials, in that order. No widgets: the window paints the result.
#include "settings/ClockSettings.h"
#include "skin/DialSprites.h"
#include "skin/GlyphLayout.h"
#include "skin/SkinButtons.h"
#include "timers/CountdownState.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>
#include <optional>
#include <vector>

namespace vp {

struct Skin;
struct ClockTime;

// Everything besides the skin and the time that decides what the face shows.
struct FaceState {
    // settings
    DigitPlacement digitPlacement = DigitPlacement::Centre;
    bool twelveHour = false;
    bool colonFlashes = true; // the colon dims in the second half of each second
    bool smoothHands = false;
    bool onTop = false;
    bool locked = false;

    // quick countdown
    CountdownState countdown = CountdownState::Idle;
    int countdownRemaining = 0; // seconds

    // pointer in client coordinates, none while it is away from the clock
    std::optional<QPoint> pointer;
    std::array<int, 9> pressed{}; // 1 from a press inside a button until release

    // written by each redraw
    std::array<ButtonLook, 9> look{ButtonLook::Unknown, ButtonLook::Unknown, ButtonLook::Unknown,
                                   ButtonLook::Unknown, ButtonLook::Unknown, ButtonLook::Unknown,
                                   ButtonLook::Unknown, ButtonLook::Unknown, ButtonLook::Unknown};
    int shownBaseImage = -1; // background picture the last redraw used

    void takeSettings(const ClockSettings &s);
};

// Base image shown at time `t`: 0 without animation, else the animation step
// whose half-second slot contains the time of day. Steps with a zero (or
// negative) duration or an image number outside 0..9 never show.
int backgroundImageAt(const Skin &skin, const ClockTime &t);

// One complete face, as large as background image 0 (null when the skin has
// no background). Updates state.look and state.shownBaseImage. A failing step
// is left out; the rest of the face is still drawn.
QImage redrawFace(const Skin &skin, const ClockTime &t, FaceState &state);

// Gives the same faces as redrawFace, but keeps the layer that changes at
// most once a minute on most skins (background, buttons, digits, strings,
// the countdown, the hour and minute hands) and draws only the quick layer
// (seconds hand, caps, marks, pictures) over it while nothing the kept layer
// shows has changed. The kept layer before the current one is kept too, so a
// face that goes back and forth between two (a flashing colon) draws each
// only once a minute. A kept layer no one else holds is brought up to date
// by drawing only the glyph cells that changed, where nothing lies over them.
// forget() after any change to the skin.
class FaceComposer {
public:
    QImage compose(const Skin &skin, const ClockTime &t, FaceState &state);
    // A rectangle holding every pixel in which the face composed last may
    // differ from the one composed before it: the whole face after the kept
    // layer was drawn anew (only the glyph cells that differ, when nothing
    // else did and no dial is drawn over them), empty when nothing changed.
    QRect changedArea() const { return changedArea_; }
    void forget();

private:
    // What lies under the glyphs: the background step, the countdown's
    // state, on top, locked, then each button's pointer and press.
    using GroundKey = std::array<int, 4 + 2 * 9>;
    // Everything the kept layer is drawn from: the ground, then the
    // countdown, the settings and the time it shows.
    using LayerKey = std::array<int, 4 + 2 * 9 + 15>;

    // A buffer the quick layer is drawn on, and the part of it that may
    // differ from the kept layer.
    struct Canvas {
        QImage image;
        QRect drawn;
    };

    // A kept layer with everything it was drawn from and what drawing it
    // told of the buttons and the background.
    struct KeptLayer {
        bool known = false;
        LayerKey key{};
        GroundKey ground{};
        GlyphRun glyphs;
        QImage image;
        bool whole = false; // no step of the drawing failed
        bool dialsFailed = false;
        std::array<ButtonLook, 9> look{};
        int shownBaseImage = -1;
    };

    static GroundKey groundKey(const Skin &skin, const ClockTime &t, const FaceState &st);
    static LayerKey slowLayerKey(const GroundKey &ground, const Skin &skin, const ClockTime &t,
                                 const FaceState &st);
    // Brings the kept layer up to date by drawing anew only the cells in
    // which its glyphs differ from `glyphs`, where it lies over the same
    // ground and nothing else holds it. False (and nothing drawn) otherwise.
    bool redrawGlyphsOnly(const Skin &skin, int background, const GroundKey &ground,
                          const GlyphRun &glyphs);
    // Makes the kept layer the one for `key`, drawn anew where need be.
    // False when the face cannot be drawn at all.
    bool renewKeptLayer(const Skin &skin, const ClockTime &t, FaceState &state,
                        const GroundKey &ground, const LayerKey &key, bool dialsShown);

    Canvas &quickLayerCanvas();

    KeptLayer kept_;
    KeptLayer keptBefore_;
    std::array<Canvas, 2> canvases_;
    int nextCanvas_ = 0;
    QRect lastQuickArea_; // the quick layer's part of the face composed last
    QRect changedArea_;
    DialSprites sprites_;
};

} // namespace vp
