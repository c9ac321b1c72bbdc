// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/MoveDialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/ControlNames.h"
#include "dialogs/KeyboardPath.h"
#include "dialogs/LanguageCaptions.h"
#include "dialogs/UpDown.h"
#include "lang/LanguageFile.h"
#include "platform/BorderIcons.h"

namespace vp {

// One monitor with the work-area setting keeps the whole clock inside the work area. For example,
// a work area of (0,0,1920,1040) and a 200 x 100 clock give left 0..1720 and top 0..940. Otherwise
// the virtual desktop is used: a desktop at (-1920,0,3840,1080) gives left -1920..1915.
MoveLimits moveLimits(const ScreenLayout &screens, bool inWorkArea, const QSize &clockSize)
{
    MoveLimits l;
    if (screens.monitorCount == 1 && inWorkArea) {
        const QRect &wa = screens.workArea;
        l.minLeft = wa.x();
        l.maxLeft = wa.x() + wa.width() - clockSize.width();
        l.minTop = wa.y();
        l.maxTop = wa.y() + wa.height() - clockSize.height();
    } else {
        const QRect &vd = screens.virtualDesktop;
        l.minLeft = vd.x();
        l.maxLeft = vd.x() + vd.width() - 5;
        l.minTop = vd.y();
        l.maxTop = vd.y() + vd.height() - 5;
    }
    return l;
}

// For example, "abc" or an empty edit gives `lower`. With limits 0..1915, "-5" gives 0 and "99999"
// gives 1915.
int clampMoveValue(const QString &text, int lower, int upper)
{
    bool ok = false;
    int value = text.toInt(&ok);
    if (!ok)
        value = lower;
    if (value > upper)
        value = upper;
    if (value < lower)
        value = lower;
    return value;
}

std::optional<QPoint> offeredMovePosition(const ClockSettings &settings, const QPoint &clockPos,
                                          const MoveMemory &memory)
{
    // `Nothing` returns no value, so the edits keep their text. A dialog opened again shows its
    // last values, and a new one shows "0".
    switch (settings.moveDialogOffer()) {
    case MoveDialogOffer::LastOrOrigin:
        // Before the first OK in this run, these modes fall back to the origin or to the clock's
        // own corner.
        return memory.last.value_or(QPoint(0, 0));
    case MoveDialogOffer::Origin:
        return QPoint(0, 0);
    case MoveDialogOffer::LastOrClock:
        return memory.last.value_or(clockPos);
    case MoveDialogOffer::Clock:
        return clockPos;
    case MoveDialogOffer::StoredPlace:
        return QPoint(settings.popMoveLeft, settings.popMoveTop);
    case MoveDialogOffer::Nothing:
        break;
    }
    return std::nullopt;
}

// Child positions are given in 96-dpi units and passed through scaled(), which truncates. At scale
// 1.25 a width of 100 becomes 125 and 18 becomes 22.
Tfrm_move::Tfrm_move(MoveDialogHost &host, MoveMemory &memory, QWidget *parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      host_(host), memory_(memory)
{
    setObjectName(QStringLiteral("Tfrm_move"));
    // A tool window's frame with a close box only (the close box leaves the
    // clock where it is; OK, Enter and Escape move it).
    setBorderIcons(this, BorderIcons::CloseOnly);

    // frm_Create: the display scale and the dialog's font height.
    scale_ = vp::displayScale(host_.screenLayout().logicalDpi);
    fontHeight_ = scaleToDisplay(host_.dialogFontHeight(), scale_);

    auto make = [this](auto *w, const char *name, int x, int y, int width, int height) {
        w->setObjectName(QLatin1String(name));
        w->setGeometry(scaled(x), scaled(y), scaled(width), scaled(height));
        return w;
    };
    move_lblLeft = make(new QLabel(QStringLiteral("Left :"), this), "move_lblLeft", 4, 4, 100, 16);
    move_edtLeft = make(new QLineEdit(QStringLiteral("0"), this), "move_edtLeft", 4, 20, 100, 20);
    move_lblTop = make(new QLabel(QStringLiteral("Top :"), this), "move_lblTop", 4, 48, 100, 16);
    move_edtTop = make(new QLineEdit(QStringLiteral("0"), this), "move_edtTop", 4, 64, 100, 20);
    move_btnOk = make(new QPushButton(QStringLiteral("OK"), this), "move_btnOk", 4, 92, 100, 24);
    imgRate = make(new QLabel(this), "imgRate", 0, 0, 32, 32);
    imgRate->hide();

    move_updwLeft = new UpDown(this);
    move_updwLeft->setObjectName(QStringLiteral("move_updwLeft"));
    move_updwTop = new UpDown(this);
    move_updwTop->setObjectName(QStringLiteral("move_updwTop"));
    const std::pair<QLineEdit *, UpDown *> pairs[] = {{move_edtLeft, move_updwLeft},
                                                      {move_edtTop, move_updwTop}};
    for (const auto &[edit, updown] : pairs) {
        // Five characters cover every value the limits allow on a usual desktop, including a minus
        // sign.
        edit->setMaxLength(5);
        updown->setBuddy(edit);
        // The arrows sit inside the edit's right end; keep text clear of them.
        edit->setTextMargins(0, 0, scaled(18), 0);
    }

    move_lblLeft->setBuddy(move_edtLeft);
    move_lblTop->setBuddy(move_edtTop);
    // As default button, OK also takes Enter from either edit.
    move_btnOk->setDefault(true);
    move_btnOk->setAutoDefault(true);
    showFocusFrame(this);
    connect(move_btnOk, &QPushButton::clicked, this, &Tfrm_move::move_btnOkClick);
    connect(move_edtLeft, &QLineEdit::textChanged, this, &Tfrm_move::move_edtLeft_Change);
    connect(move_edtTop, &QLineEdit::textChanged, this, &Tfrm_move::move_edtTop_Change);
    // Any state other than active, such as inactive or hidden, closes the dialog through
    // applicationDeactivated.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    applicationDeactivated();
            });

    setFixedSize(scaled(108), scaled(120));
}

// Only the hidden-to-shown change runs frm_Show, so showing an already open dialog again does not
// reset the typed values.
void Tfrm_move::setVisible(bool visible)
{
    // frm_Show runs before the window appears: changing the stay-on-top
    // flag of a visible window would hide it again.
    if (visible && !isVisible())
        frm_Show();
    QDialog::setVisible(visible);
}

void Tfrm_move::frm_Show()
{
    setFont(languageFont(font(), host_.dialogFontName(), fontHeight_));
    setWindowTitle(host_.moveCaption());

    const QRect clock = host_.clockGeometry();
    const MoveLimits limits =
        moveLimits(host_.screenLayout(), host_.settings().keepsInWorkArea(), clock.size());
    // The ranges are set before the offered values are written, so the change handlers clamp
    // against the current screen and clock size.
    move_updwLeft->setRange(limits.minLeft, limits.maxLeft);
    move_updwTop->setRange(limits.minTop, limits.maxTop);

    for (UpDown *updown : {move_updwLeft, move_updwTop}) {
        const QRect e = updown->buddy()->geometry();
        // The arrows are 16 units wide and inset 2 units at the top and bottom, inside the 18-unit
        // text margin set in the constructor. raise() keeps them above the edit.
        updown->setGeometry(e.x() + e.width() - scaled(18), e.y() + scaled(2), scaled(16),
                            e.height() - scaled(4));
        updown->raise();
    }

    if (const auto offered = offeredMovePosition(host_.settings(), clock.topLeft(), memory_)) {
        move_edtLeft->setText(QString::number(offered->x()));
        move_edtTop->setText(QString::number(offered->y()));
    }
    // These calls clamp the texts even when no text change fired, for example when nothing was
    // offered or the offered value equals the old text.
    move_edtLeft_Change();
    move_edtTop_Change();
    nameControls(this);

    const bool onTop = host_.settings().staysOnTop();
    // The flag is touched only when it differs from the setting.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

void Tfrm_move::move_edtLeft_Change()
{
    const QString clamped = QString::number(
        clampMoveValue(move_edtLeft->text(), move_updwLeft->minimum(), move_updwLeft->maximum()));
    // setText fires textChanged again, which runs this handler once more. The second pass finds
    // the text already equal and stops, so the comparison prevents endless recursion.
    if (move_edtLeft->text() != clamped)
        move_edtLeft->setText(clamped);
}

void Tfrm_move::move_edtTop_Change()
{
    const QString clamped = QString::number(
        clampMoveValue(move_edtTop->text(), move_updwTop->minimum(), move_updwTop->maximum()));
    if (move_edtTop->text() != clamped)
        move_edtTop->setText(clamped);
}

void Tfrm_move::move_btnOkClick()
{
    // The dialog closes first, and the edits are read afterwards. The change handlers normally
    // leave a number there; otherwise the clock keeps its current coordinate.
    accept();
    const QPoint current = host_.clockGeometry().topLeft();
    bool ok = false;
    int left = move_edtLeft->text().toInt(&ok);
    if (!ok)
        left = current.x();
    int top = move_edtTop->text().toInt(&ok);
    if (!ok)
        top = current.y();
    // The values are remembered before the clock moves, for the LastOrOrigin and LastOrClock
    // modes.
    memory_.last = QPoint(left, top);
    host_.moveClockTo(QPoint(left, top));
}

void Tfrm_move::applicationDeactivated()
{
    // Only an open dialog is closed; reject() leaves the clock where it is.
    if (isVisible())
        reject();
}

void Tfrm_move::keyPressEvent(QKeyEvent *event)
{
    // Escape acts as OK: the button is both default and cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        move_btnOkClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vp
