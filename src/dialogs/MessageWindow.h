// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message window: the small dialog through which a fired timer, a refusal
// or an error speaks to the user. One instance for the whole run; its OK
// button ends the current timer action.
#include "timers/MessageTexts.h"

#include <QDialog>
#include <QImage>
#include <QRect>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace vp {

struct ClockSettings;
struct LanguageTexts;

// Where the message window is placed: beside which clock, on which monitor.
struct MessageAnchor {
    QRect clock;    // the clock window's frame
    QRect monitor;  // the whole monitor that holds the clock
    QRect workArea; // that monitor without panels; empty: the whole monitor
};

// Top-left corner of a window of `size`: centred over the clock when
// `onClock` (even partly off screen), else centred on the monitor.
QPoint messageWindowTopLeft(bool onClock, const QSize &size, const MessageAnchor &anchor);

class Tfrm_msg : public QDialog {
    Q_OBJECT
public:
    // The settings and texts are read at each show, so they follow changes.
    Tfrm_msg(const ClockSettings &settings, const LanguageTexts &language,
             QWidget *parent = nullptr);

    // The clock the window is placed by (anchorFrom uses its frame and monitor).
    void setClockWindow(QWidget *clock);
    void setAnchorProvider(std::function<MessageAnchor()> provider)
    {
        anchorProvider_ = std::move(provider);
    }
    // The display scale; by default the clock's screen's logical dpi / 96.
    void setScale(double scale) { scale_ = scale; }
    // The strip of 32 x 32 icon cells; by default the "chip_mark" resource.
    void setIconStrip(const QImage &strip) { strip_ = strip; }

    // Shows the texts (caption, three lines, icon cell) on top of all windows,
    // not modal. The window grows with its texts up to the work area; lines
    // that would make it wider are wrapped. A hidden window is laid out anew; an open one takes the
    // new texts and is laid out again, so the newest message is never lost. The caller resets its
    // icon afterwards, as the window has taken it.
    void showMessage(const MessageTexts &texts);
    // Closes the window without ending anything (the engine's own close).
    void closeWindow();

    const MessageTexts &texts() const { return texts_; }
    // The minutes the snooze choice shows.
    int snoozeMinutes() const;
    // Whether the open message can be snoozed (a timer that fired).
    bool snoozeOffered() const { return isVisible() && texts_.snooze.offered; }

public slots:
    // Snoozes the open message for the chosen minutes: snoozed(), then what
    // OK does. Nothing happens unless an open message offers a snooze.
    void snooze();
    void snoozeFor(int minutes);
    // What closing the window does: OK. Nothing happens while it is hidden.
    void dismiss();

signals:
    // The user pressed OK (or Enter, Escape, or closed the window): the
    // current action is over. Emitted before the window hides.
    void okPressed();
    // The open message (texts()) is to come back after `minutes`; okPressed
    // follows at once, as the message is closed for now.
    void snoozed(int minutes);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

public slots:
    void reject() override;

private slots:
    void msg_btnOk_Click();
    void msg_btnSnooze_Click();

private:
    void layoutForShow();
    // The taskbar's mark of a window that waits for the user.
    void askForAttention();
    // Sets a line's text, wrapped when it would pass `maxRight`.
    void setLine(QLabel *label, const QString &text, int maxRight, int maxLines);
    void placeWindow();
    void showIcon(int icon);
    // Fills the snooze choice and caption; shown only for a message that
    // offers a snooze.
    void prepareSnooze();
    void updateSnoozeCaption();
    double currentScale() const;
    MessageAnchor currentAnchor() const;

    const ClockSettings &settings_;
    const LanguageTexts &language_;
    MessageTexts texts_;
    QWidget *clock_ = nullptr;
    std::function<MessageAnchor()> anchorProvider_;
    double scale_ = 0; // 0: from the screen
    QImage strip_;

    QLabel *msg_mark;
    QLabel *msg_lbl1;
    QLabel *msg_lbl2;
    QLabel *msg_lbl3;
    QLabel *msg_lblC;
    QLabel *imgRate;
    QPushButton *msg_btnOk;
    QPushButton *msg_btnSnooze;
    QComboBox *msg_cmbSnooze;
};

} // namespace vp
