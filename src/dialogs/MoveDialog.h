// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The move dialog `Tfrm_move`: the clock's left and top typed as numbers,
// clamped to the screen at every keystroke, applied by OK (or Enter, or
// Escape). Only the close box leaves the clock where it is.
#include <QDialog>
#include <optional>

#include "dialogs/MoveDialogHost.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vp {

class UpDown;

// Allowed range of the two numbers.
struct MoveLimits {
    int minLeft = 0;
    int maxLeft = 0;
    int minTop = 0;
    int maxTop = 0;
};

// The whole virtual desktop, less a 5-pixel strip at its right and bottom
// edges so the clock stays reachable; on one monitor with `inWorkArea` the
// work area, with the whole clock inside it.
MoveLimits moveLimits(const ScreenLayout &screens, bool inWorkArea, const QSize &clockSize);

// The edit's text as an integer (the lower limit when it is not one),
// brought into [lower, upper].
int clampMoveValue(const QString &text, int lower, int upper);

// The values OK last moved the clock to, kept for the rest of the run for
// the modes that offer remembered values.
struct MoveMemory {
    std::optional<QPoint> last;
};

// Values offered at opening for `popMoveCount`; nothing for an unknown mode
// (the edits keep their text).
std::optional<QPoint> offeredMovePosition(const ClockSettings &settings, const QPoint &clockPos,
                                          const MoveMemory &memory);

class Tfrm_move : public QDialog {
    Q_OBJECT
public:
    Tfrm_move(MoveDialogHost &host, MoveMemory &memory, QWidget *parent = nullptr);

    double displayScale() const { return scale_; }
    int dialogFontHeight() const { return fontHeight_; }

public slots:
    void move_btnOkClick();
    void move_edtLeft_Change();
    void move_edtTop_Change();
    // The program lost the foreground: close without moving the clock.
    void applicationDeactivated();

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void frm_Show();
    int scaled(int v) const { return int(v * scale_); }

    MoveDialogHost &host_;
    MoveMemory &memory_;
    double scale_ = 1.0;
    int fontHeight_ = 0;

    QLabel *move_lblLeft;
    QLineEdit *move_edtLeft;
    UpDown *move_updwLeft;
    QLabel *move_lblTop;
    QLineEdit *move_edtTop;
    UpDown *move_updwTop;
    QPushButton *move_btnOk;
    QLabel *imgRate;
};

} // namespace vp
