// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/MessageWindow.h"

#include "dialogs/KeyboardPath.h"
#include "dialogs/LanguageCaptions.h"
#include "dialogs/TextWrap.h"
#include "lang/LanguageFile.h"
#include "lang/LanguageTexts.h"
#include "platform/BorderIcons.h"
#include "settings/ClockSettings.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vp {

namespace {

constexpr int kCell = 32;
// The snooze lengths offered; the settings' own choice joins them.
constexpr int kSnoozeChoices[] = {1, 2, 5, 10, 15, 30, 60};

QScreen *screenOf(const QWidget *w)
{
    if (w) {
        if (QScreen *s = QGuiApplication::screenAt(w->frameGeometry().center()))
            return s;
        if (QScreen *s = w->screen())
            return s;
    }
    return QGuiApplication::primaryScreen();
}

} // namespace

QPoint messageWindowTopLeft(bool onClock, const QSize &size, const MessageAnchor &anchor)
{
    if (onClock)
        return {anchor.clock.left() + anchor.clock.width() / 2 - size.width() / 2,
                anchor.clock.top() + anchor.clock.height() / 2 - size.height() / 2};
    return {anchor.monitor.left() + (anchor.monitor.width() - size.width()) / 2,
            anchor.monitor.top() + (anchor.monitor.height() - size.height()) / 2};
}

Tfrm_msg::Tfrm_msg(const ClockSettings &settings, const LanguageTexts &language, QWidget *parent)
    : QDialog(parent), settings_(settings), language_(language),
      strip_(QStringLiteral(":/chip_mark.bmp"))
{
    setObjectName(QStringLiteral("Tfrm_msg"));
    // A dialog border without border icons. Every message comes up on top of
    // all windows (the callers ask for top-most), so it stays there whether or
    // not the clock itself is kept on top.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);
    setBorderIcons(this, BorderIcons::None); // OK, Enter and Escape close it
    setWindowTitle(QStringLiteral("message"));
    setModal(false);
    setAttribute(Qt::WA_QuitOnClose, false);

    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText); // timer texts are the user's, never markup
        return l;
    };
    msg_mark = label("msg_mark");
    msg_mark->setScaledContents(true);
    msg_lbl1 = label("msg_lbl1");
    msg_lbl2 = label("msg_lbl2");
    msg_lbl3 = label("msg_lbl3");
    msg_lblC = label("msg_lblC");
    msg_lblC->hide();
    msg_lblC->setEnabled(false);
    imgRate = label("imgRate");
    imgRate->hide();

    msg_btnOk = new QPushButton(QStringLiteral("OK"), this);
    msg_btnOk->setObjectName(QStringLiteral("msg_btnOk"));
    msg_btnOk->setDefault(true);
    msg_btnOk->setAutoDefault(true);
    connect(msg_btnOk, &QPushButton::clicked, this, &Tfrm_msg::msg_btnOk_Click);

    msg_btnSnooze = new QPushButton(this);
    msg_btnSnooze->setObjectName(QStringLiteral("msg_btnSnooze"));
    msg_btnSnooze->setAutoDefault(true); // Return presses it while it has the focus
    connect(msg_btnSnooze, &QPushButton::clicked, this, &Tfrm_msg::msg_btnSnooze_Click);
    msg_cmbSnooze = new QComboBox(this);
    msg_cmbSnooze->setObjectName(QStringLiteral("msg_cmbSnooze"));
    connect(msg_cmbSnooze, &QComboBox::currentIndexChanged, this, &Tfrm_msg::updateSnoozeCaption);
    msg_btnSnooze->hide();
    msg_cmbSnooze->hide();
    setTabOrder(msg_btnOk, msg_btnSnooze);
    setTabOrder(msg_btnSnooze, msg_cmbSnooze);
    showFocusFrame(this);

    setFixedSize(240, 108);
}

void Tfrm_msg::setClockWindow(QWidget *clock)
{
    clock_ = clock;
}

double Tfrm_msg::currentScale() const
{
    if (scale_ > 0)
        return scale_;
    const QScreen *s = screenOf(clock_);
    return displayScale(s ? s->logicalDotsPerInch() : 96.0);
}

MessageAnchor Tfrm_msg::currentAnchor() const
{
    if (anchorProvider_)
        return anchorProvider_();
    MessageAnchor a;
    if (clock_)
        a.clock = clock_->frameGeometry();
    if (const QScreen *s = screenOf(clock_)) {
        a.monitor = s->geometry();
        a.workArea = s->availableGeometry();
    }
    return a;
}

void Tfrm_msg::showMessage(const MessageTexts &texts)
{
    texts_ = texts;
    layoutForShow();
    show();
    placeWindow(); // again: showing may have added the frame
    raise();
    activateWindow();
    askForAttention();
    msg_btnOk->setFocus();
}

void Tfrm_msg::askForAttention()
{
    // Until the user turns to the window; where the desktop does not hand it
    // the focus, the taskbar shows the message waiting.
    if (QWindow *w = windowHandle())
        w->alert(0);
}

void Tfrm_msg::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // A message left open behind another window is marked again.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        askForAttention();
}

void Tfrm_msg::closeWindow()
{
    hide(); // hiding sends no close event, so nothing reads as OK
}

void Tfrm_msg::showIcon(int icon)
{
    msg_mark->clear();
    // A missing strip, or a cell beyond it, leaves the place empty.
    if (icon < 0 || strip_.isNull() || (icon + 1) * kCell > strip_.width() ||
        strip_.height() < kCell)
        return;
    QImage cell = strip_.copy(icon * kCell, 0, kCell, kCell).convertToFormat(QImage::Format_RGB888);
    // The cell's bottom-left colour is its see-through background.
    QPixmap picture = QPixmap::fromImage(cell);
    picture.setMask(QBitmap::fromImage(cell.createMaskFromColor(cell.pixel(0, kCell - 1))));
    msg_mark->setPixmap(picture);
}

void Tfrm_msg::layoutForShow()
{
    const double scale = currentScale();
    auto px = [scale](double design) { return int(std::trunc(design * scale)); };

    QFont f =
        languageFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont), language_.langFontName1,
                     scaleToDisplay(language_.langFontHeight1, scale));
    setFont(f);

    showIcon(texts_.icon);

    setWindowTitle(texts_.caption);
    msg_mark->setGeometry(px(8), px(8), px(kCell), px(kCell));
    msg_lblC->move(px(96), px(76));
    imgRate->setGeometry(px(200), px(8), px(kCell), px(kCell));
    msg_lblC->setFont(f);
    msg_lblC->setText(texts_.caption);
    msg_lblC->adjustSize();

    // Never larger than the work area (less the frame the window manager
    // adds): lines that would pass it are wrapped, and each of the three may
    // take a third of the height that is left.
    const MessageAnchor anchor = currentAnchor();
    const QRect area = anchor.workArea.isValid() ? anchor.workArea : anchor.monitor;
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    const int maxWidth = area.isValid() ? area.width() - frameExtra.width() : INT_MAX / 2;
    const int maxHeight = area.isValid() ? area.height() - frameExtra.height() : INT_MAX / 2;
    const int buttonWidth = px(80);
    const int buttonHeight = px(24);
    const int lineHeight = std::max(1, QFontMetrics(f).height());
    const int linesLeft = (maxHeight - px(8) - int(24 * scale) - buttonHeight) / lineHeight;
    const int maxLines = std::max(1, linesLeft / 3);
    const int maxRight = int(maxWidth - 16 * scale);

    // Design places 20 pixels apart; a wrapped line pushes the next one down.
    int designTop = px(8);
    int nextTop = designTop;
    for (auto [l, text] : {std::pair{msg_lbl1, texts_.line1}, std::pair{msg_lbl2, texts_.line2},
                           std::pair{msg_lbl3, texts_.line3}}) {
        l->setFont(f);
        l->move(px(48), std::max(designTop, nextTop));
        setLine(l, text, maxRight, maxLines);
        nextTop = l->y() + px(20) + std::max(0, l->height() - lineHeight);
        designTop += px(20);
    }

    // Widest of: the designed width, the caption, and every line with a margin.
    double width = 240 * scale;
    width = std::max(width, msg_lblC->width() + 32 * scale);
    for (QLabel *l : {msg_lbl1, msg_lbl2, msg_lbl3})
        width = std::max(width, l->x() + l->width() + 16 * scale);
    const int clientWidth = std::min(int(std::trunc(width)), maxWidth);

    const QLabel *above = texts_.line3.isEmpty() ? msg_lbl2 : msg_lbl3;
    const int buttonTop = int(std::trunc(above->y() + above->height() + 16 * scale));
    prepareSnooze();
    int finalWidth = clientWidth;
    if (texts_.snooze.offered) {
        // OK, Snooze and its minutes side by side, the row centred; the
        // window widens to hold the row.
        msg_btnSnooze->setFont(f);
        msg_cmbSnooze->setFont(f);
        const int gap = px(8);
        const int snoozeWidth = std::max(buttonWidth, msg_btnSnooze->sizeHint().width() + px(8));
        const int choiceWidth = msg_cmbSnooze->sizeHint().width();
        const int row = buttonWidth + gap + snoozeWidth + gap + choiceWidth;
        finalWidth = std::min(std::max(clientWidth, row + px(16)), std::max(maxWidth, row));
        const int left = (finalWidth - row) / 2;
        msg_btnOk->setGeometry(left, buttonTop, buttonWidth, buttonHeight);
        msg_btnSnooze->setGeometry(left + buttonWidth + gap, buttonTop, snoozeWidth, buttonHeight);
        msg_cmbSnooze->setGeometry(left + buttonWidth + gap + snoozeWidth + gap, buttonTop,
                                   choiceWidth,
                                   std::max(buttonHeight, msg_cmbSnooze->sizeHint().height()));
    } else {
        msg_btnOk->setGeometry((clientWidth - buttonWidth) / 2, buttonTop, buttonWidth,
                               buttonHeight);
    }
    const int clientHeight = int(std::trunc(buttonTop + buttonHeight + 8 * scale));
    setFixedSize(finalWidth, clientHeight);

    placeWindow();

    const int alpha = qBound(16, settings_.transMsgCount, 255);
    setWindowOpacity(settings_.transMsgCheck == 1 ? alpha / 255.0 : 1.0);
}

void Tfrm_msg::setLine(QLabel *label, const QString &text, int maxRight, int maxLines)
{
    label->setText(text);
    label->adjustSize();
    if (label->x() + label->width() <= maxRight)
        return;
    label->setText(wrapToWidth(text, label->font(), maxRight - label->x(), maxLines));
    label->adjustSize();
    if (label->x() + label->width() > maxRight)
        label->resize(maxRight - label->x(), label->height());
}

void Tfrm_msg::placeWindow()
{
    // Centred by the outer size, once the window manager has given a frame.
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    move(messageWindowTopLeft(settings_.centresMessagesOnClock(), size() + frameExtra,
                              currentAnchor()));
}

void Tfrm_msg::prepareSnooze()
{
    const bool offered = texts_.snooze.offered;
    msg_btnSnooze->setVisible(offered);
    msg_cmbSnooze->setVisible(offered);
    if (!offered)
        return;
    QList<int> choices(std::begin(kSnoozeChoices), std::end(kSnoozeChoices));
    const int chosen = settings_.snoozeChoice();
    if (!choices.contains(chosen)) {
        choices << chosen;
        std::sort(choices.begin(), choices.end());
    }
    const QSignalBlocker quiet(msg_cmbSnooze);
    msg_cmbSnooze->clear();
    for (int minutes : std::as_const(choices))
        msg_cmbSnooze->addItem(language_.langMainSnoozeMinutes.arg(minutes), minutes);
    msg_cmbSnooze->setCurrentIndex(int(choices.indexOf(chosen)));
    // On Linux a screen reader names a list box by its choice ("5 min"); the
    // description says what the choice is for.
    msg_cmbSnooze->setAccessibleName(language_.langMainSnoozeFor);
    msg_cmbSnooze->setAccessibleDescription(language_.langMainSnoozeFor);
    updateSnoozeCaption();
}

void Tfrm_msg::updateSnoozeCaption()
{
    // The countdown's button says how long ("5 more minutes"); a timer's says Snooze.
    msg_btnSnooze->setText(texts_.snooze.countdown
                               ? language_.langMainSnoozeCountdown.arg(snoozeMinutes())
                               : language_.langMainSnooze);
    msg_btnSnooze->setAccessibleName(msg_btnSnooze->text());
}

int Tfrm_msg::snoozeMinutes() const
{
    const QVariant minutes = msg_cmbSnooze->currentData();
    return minutes.isValid() ? minutes.toInt() : settings_.snoozeChoice();
}

void Tfrm_msg::msg_btnOk_Click()
{
    emit okPressed();
    closeWindow();
}

void Tfrm_msg::msg_btnSnooze_Click()
{
    snoozeFor(snoozeMinutes());
}

void Tfrm_msg::snooze()
{
    snoozeFor(snoozeMinutes());
}

void Tfrm_msg::snoozeFor(int minutes)
{
    if (!snoozeOffered() || minutes < 1)
        return;
    emit snoozed(minutes);
    // The sound stops and the action ends as with OK.
    msg_btnOk_Click();
}

void Tfrm_msg::dismiss()
{
    if (isVisible())
        msg_btnOk->click();
}

void Tfrm_msg::reject()
{
    // Escape presses OK, as the button is also the cancel button.
    msg_btnOk->click();
}

void Tfrm_msg::closeEvent(QCloseEvent *event)
{
    // The user closing the window means the same as OK.
    if (isVisible()) {
        event->ignore();
        msg_btnOk->click();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace vp
