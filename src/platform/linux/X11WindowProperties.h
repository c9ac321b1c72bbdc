// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps two things of every top-level window exactly as the program set
// them on X11, whatever Qt writes:
//  - the title: Qt appends the application's display name to _NET_WM_NAME
//    (" — Vantoro-Pendl"), which the window manager shows and cuts; the
//    caption alone is written back;
//  - the border icons marked with setBorderIcons: Qt can ask for no
//    minimise and maximise buttons, but never for no close box.
// Installed once on the application; does nothing on other platforms.
#include "platform/BorderIcons.h"
#include "platform/linux/X11Support.h"

#include <QObject>

#include <array>
#include <cstdint>

class QWidget;

namespace vp {

// The five 32-bit fields of _MOTIF_WM_HINTS: flags, functions, decorations,
// input mode, status.
using MotifHints = std::array<std::uint32_t, 5>;
// The hints for a dialog with `icons`; Standard leaves Qt's hints alone and
// gives all zeros.
MotifHints motifHintsFor(BorderIcons icons);

class X11WindowProperties : public QObject {
    Q_OBJECT
public:
    // False (and nothing installed) when the application does not run on X11.
    static bool install();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit X11WindowProperties(QObject *parent);
    void apply(QWidget *window);
    X11Atoms atom_;
};

} // namespace vp
