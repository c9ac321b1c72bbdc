// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "dialogs/MessageWindow.h"
#include "lang/LanguageTexts.h"
#include "platform/BorderIcons.h"
#include "settings/ClockSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using vp::MessageAnchor;
using vp::MessageTexts;
using vp::Tfrm_msg;

namespace {

// A distinct colour per cell: the hue steps by 27 degrees and the value by 9. For example, cell 12
// has hue 324 and value 228, and no cell is white, so the centre pixel shows which cell was cut.
QColor cellColour(int i)
{
    return QColor::fromHsv((i * 27) % 360, 200, 120 + i * 9);
}

// Thirteen cells on white, each with a square of its own colour in the middle.
QImage makeStrip()
{
    // A 416 by 32 strip. Each 32-pixel cell has a coloured 16-pixel square from 8 to 24 on both
    // axes, and the white around it is what the icon test expects to turn transparent.
    QImage strip(13 * 32, 32, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter p(&strip);
    for (int i = 0; i < 13; ++i)
        p.fillRect(i * 32 + 8, 8, 16, 16, cellColour(i));
    return strip;
}

// One past the widget's last column, unlike QRect::right. For example, x 48 and width 100 give
// 148.
int right(const QWidget *w)
{
    return w->x() + w->width();
}
int bottom(const QWidget *w)
{
    return w->y() + w->height();
}

} // namespace

// settings, language and anchor are shared by every test function. init resets them before each
// one, and each function changes them before building its window.
class TestMessageWindow : public QObject {
    Q_OBJECT

    vp::ClockSettings settings;
    vp::LanguageTexts language;
    // The fields are the clock's rectangle, the monitor's rectangle and a work area, as the
    // placement and work-area tests fill them. The default work area is empty.
    MessageAnchor anchor{QRect(100, 100, 200, 80), QRect(0, 0, 1920, 1080), QRect()};

    // The anchor provider captures `this` and reads anchor each time it is called, so a test that
    // sets anchor steers where the window goes.
    std::unique_ptr<Tfrm_msg> makeWindow(double scale = 1.0)
    {
        auto w = std::make_unique<Tfrm_msg>(settings, language);
        w->setScale(scale);
        w->setIconStrip(makeStrip());
        w->setAnchorProvider([this] { return anchor; });
        return w;
    }
    // qFatal ends the run with the control's name instead of letting a later line dereference
    // null.
    template <typename T> static T *child(Tfrm_msg &w, const char *name)
    {
        T *c = w.findChild<T *>(QLatin1String(name));
        if (!c)
            qFatal("control %s is missing", name);
        return c;
    }

private slots:
    // QtTest calls this before every test function and every data row, so one row's changes never
    // reach the next.
    void init()
    {
        settings = vp::ClockSettings();
        language = vp::LanguageTexts();
        anchor = {QRect(100, 100, 200, 80), QRect(0, 0, 1920, 1080), QRect()};
    }

    void controlsCarryTheirNames()
    {
        auto w = makeWindow();
        for (const char *name :
             {"msg_mark", "msg_lbl1", "msg_lbl2", "msg_lbl3", "msg_lblC", "imgRate"})
            QVERIFY2(w->findChild<QLabel *>(QLatin1String(name)), name);
        QCOMPARE(child<QPushButton>(*w, "msg_btnOk")->text(), QStringLiteral("OK"));
        QCOMPARE(w->windowTitle(), QStringLiteral("message"));
        // A dialog border without border icons: OK, Enter and Escape close it.
        QCOMPARE(vp::borderIcons(w.get()), vp::BorderIcons::None);
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                      Qt::WindowCloseButtonHint)));
    }

    void layoutGrowsWithItsTexts_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line3");
        QTest::addColumn<double>("scale");
        const QString longText(120, QLatin1Char('W'));
        QTest::newRow("empty texts keep the minimum") << ""
                                                      << ""
                                                      << "" << 1.0;
        QTest::newRow("short texts") << "Timer 1"
                                     << "Alarm"
                                     << "Wake up" << 1.0;
        QTest::newRow("long line 3 widens") << "Timer 1"
                                            << "Alarm" << longText << 1.0;
        QTest::newRow("long line 1 widens") << "" << longText << "x" << 1.0;
        QTest::newRow("long caption widens") << longText << ""
                                             << "x" << 1.0;
        QTest::newRow("empty line 3 lifts the button") << "c"
                                                       << "Alarm"
                                                       << "" << 1.0;
        QTest::newRow("scaled display") << "c"
                                        << "Alarm"
                                        << "Wake up" << 1.5;
    }
    void layoutGrowsWithItsTexts()
    {
        QFETCH(QString, caption);
        QFETCH(QString, line1);
        QFETCH(QString, line3);
        QFETCH(double, scale);
        auto w = makeWindow(scale);
        w->showMessage({caption, line1, QStringLiteral("07 h 30 m 00 s"), line3, 2});
        QVERIFY(w->isVisible());

        auto *l1 = child<QLabel>(*w, "msg_lbl1");
        auto *l2 = child<QLabel>(*w, "msg_lbl2");
        auto *l3 = child<QLabel>(*w, "msg_lbl3");
        auto *lc = child<QLabel>(*w, "msg_lblC");
        auto *ok = child<QPushButton>(*w, "msg_btnOk");
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(l1->text(), line1);
        QCOMPARE(l3->text(), line3);
        QVERIFY(lc->isHidden());

        // Every line fits with its margin, and nothing is wider than it must be.
        const double need = std::max({240 * scale, lc->width() + 32 * scale, right(l1) + 16 * scale,
                                      right(l2) + 16 * scale, right(l3) + 16 * scale});
        QCOMPARE(w->width(), int(need));
        QVERIFY(w->width() >= int(240 * scale));
        for (QLabel *l : {l1, l2, l3}) {
            QVERIFY(l->width() >= l->fontMetrics().horizontalAdvance(l->text()));
            QVERIFY(right(l) <= w->width());
        }
        if (line3.size() > 100)
            QVERIFY(w->width() > int(240 * scale));

        QCOMPARE(ok->size(), QSize(int(80 * scale), int(24 * scale)));
        QCOMPARE(ok->x(), (w->width() - ok->width()) / 2);
        const QLabel *above = line3.isEmpty() ? l2 : l3;
        QCOMPARE(ok->y(), int(bottom(above) + 16 * scale));
        QCOMPARE(w->height(), int(bottom(ok) + 8 * scale));
        QCOMPARE(l1->pos(), QPoint(int(48 * scale), int(8 * scale)));
        QCOMPARE(l3->pos(), QPoint(int(48 * scale), int(48 * scale)));
    }

    void fontFollowsTheLanguageAndScale()
    {
        // The language height is negative, meaning a pixel size of 11 before scaling.
        language.langFontHeight1 = -11;
        auto w = makeWindow(1.25);
        w->showMessage({});
        QCOMPARE(child<QLabel>(*w, "msg_lbl1")->font().pixelSize(), 13); // trunc(11 * 1.25)
    }

    void iconCellIsCutFromTheStrip_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("shown");
        QTest::newRow("notice") << 1 << true;
        QTest::newRow("media") << 2 << true;
        QTest::newRow("forced message, last cell") << 12 << true;
        QTest::newRow("cell 0") << 0 << true;
        QTest::newRow("beyond the strip") << 13 << false;
        QTest::newRow("negative") << -1 << false;
    }
    // A message with icon 5 is shown and closed first, so the cell under test replaces one already
    // on the label. Out-of-range indexes leave no pixmap rather than cell 5.
    void iconCellIsCutFromTheStrip()
    {
        QFETCH(int, icon);
        QFETCH(bool, shown);
        auto w = makeWindow();
        w->showMessage({QString(), QString(), QString(), QString(), 5});
        w->closeWindow();
        w->showMessage({QString(), QString(), QString(), QString(), icon});
        auto *mark = child<QLabel>(*w, "msg_mark");
        // The mark keeps its 32-pixel place at 8,8 whether or not a cell is shown.
        QCOMPARE(mark->geometry(), QRect(8, 8, 32, 32));
        const QPixmap pm = mark->pixmap();
        QCOMPARE(!pm.isNull(), shown);
        if (!shown)
            return;
        const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
        // Pixel 16,16 lies in the coloured square (8 to 24) of a 32-pixel cell, so it must match
        // that cell's colour.
        QCOMPARE(QColor(img.pixel(16, 16)).rgb(), cellColour(icon).rgb());
        // The white surround is the see-through background.
        QCOMPARE(qAlpha(img.pixel(1, 30)), 0);
    }

    void missingStripLeavesTheIconEmpty()
    {
        auto w = makeWindow();
        w->setIconStrip(QImage());
        w->showMessage({QStringLiteral("c"), QStringLiteral("a"), QString(), QString(), 3});
        QVERIFY(w->isVisible());
        QVERIFY(child<QLabel>(*w, "msg_mark")->pixmap().isNull());
    }

    void placement_data()
    {
        QTest::addColumn<int>("messagePos");
        QTest::addColumn<QRect>("clock");
        QTest::addColumn<QRect>("monitor");
        QTest::newRow("centred on the monitor")
            << 0 << QRect(50, 60, 200, 80) << QRect(0, 0, 1920, 1080);
        QTest::newRow("on the second monitor")
            << 0 << QRect(2000, 60, 200, 80) << QRect(1920, 0, 1280, 1024);
        QTest::newRow("centred on the clock")
            << 1 << QRect(50, 60, 200, 80) << QRect(0, 0, 1920, 1080);
        QTest::newRow("clock at the edge: partly off screen")
            << 1 << QRect(1880, 1050, 40, 30) << QRect(0, 0, 1920, 1080);
    }
    // messagePos 1 centres the frame on the clock, and any other value tested centres it on the
    // monitor. The last row expects centring on the clock even when the frame then reaches past
    // the screen's edge.
    void placement()
    {
        QFETCH(int, messagePos);
        QFETCH(QRect, clock);
        QFETCH(QRect, monitor);
        settings.messagePos = messagePos;
        anchor = {clock, monitor, QRect()};
        auto w = makeWindow();
        w->showMessage({QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b"),
                        QStringLiteral("d"), 1});
        const QRect r = w->frameGeometry();
        const QRect around = messagePos == 1 ? clock : monitor;
        // Centred: the offsets on both sides differ by at most the odd pixel.
        QVERIFY(qAbs((r.left() - around.left()) - (around.right() - r.right())) <= 1);
        QVERIFY(qAbs((r.top() - around.top()) - (around.bottom() - r.bottom())) <= 1);
        // The shown position must match what messageWindowTopLeft computes for the same frame size
        // and anchor.
        QCOMPARE(r.topLeft(), vp::messageWindowTopLeft(messagePos == 1, r.size(), anchor));
    }

    void transparencyAndTop_data()
    {
        QTest::addColumn<int>("check");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("opacity");
        QTest::newRow("off") << 0 << 100 << 1.0;
        QTest::newRow("on") << 1 << 128 << 128 / 255.0;
        QTest::newRow("damaged count is held at 16") << 1 << 0 << 16 / 255.0;
        QTest::newRow("too large is opaque") << 1 << 999 << 1.0;
    }
    // The count is an alpha out of 255. A count of 0 is raised to 16, 999 gives full opacity, and
    // with the check off the count is ignored. The window is on top in every row and never modal.
    void transparencyAndTop()
    {
        QFETCH(int, check);
        QFETCH(int, count);
        QFETCH(double, opacity);
        settings.transMsgCheck = check;
        settings.transMsgCount = count;
        auto w = makeWindow();
        w->showMessage({});
        QVERIFY(qAbs(w->windowOpacity() - opacity) < 0.01);
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!w->isModal());
    }

    void okEndsTheAction_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << "click";
        QTest::newRow("enter") << "enter";
        QTest::newRow("escape") << "escape";
        QTest::newRow("window closed by the user") << "close";
    }
    // Clicking OK, Enter, Escape and a user's close each emit okPressed once and hide the window.
    void okEndsTheAction()
    {
        QFETCH(QString, how);
        auto w = makeWindow();
        QSignalSpy ended(w.get(), &Tfrm_msg::okPressed);
        w->showMessage({QStringLiteral("c"), QStringLiteral("a"), QString(), QString(), 2});
        auto *ok = child<QPushButton>(*w, "msg_btnOk");
        if (how == QLatin1String("click"))
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (how == QLatin1String("enter"))
            QTest::keyClick(w.get(), Qt::Key_Return);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(w.get(), Qt::Key_Escape);
        else
            w->close();
        QCOMPARE(ended.count(), 1);
        QVERIFY(!w->isVisible());
    }

    // closeWindow hides the window without emitting okPressed.
    void closingByTheEngineEndsNothing()
    {
        auto w = makeWindow();
        QSignalSpy ended(w.get(), &Tfrm_msg::okPressed);
        w->showMessage({QStringLiteral("c"), QStringLiteral("a"), QString(), QString(), 2});
        w->closeWindow();
        QVERIFY(!w->isVisible());
        QCOMPARE(ended.count(), 0);
    }

    // A second showMessage while the window is open replaces the title and first line and widens
    // the window past 240 for 90 M characters.
    void anOpenWindowTakesNewTexts()
    {
        auto w = makeWindow();
        w->showMessage({QStringLiteral("first"), QStringLiteral("a"), QString(), QString(), 2});
        const QString wide(90, QLatin1Char('M'));
        w->showMessage({QStringLiteral("second"), wide, QString(), QString(), 1});
        QCOMPARE(w->windowTitle(), QStringLiteral("second"));
        QCOMPARE(child<QLabel>(*w, "msg_lbl1")->text(), wide);
        QVERIFY(w->width() > 240);
    }

    void staysInsideTheWorkArea_data()
    {
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line3");
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<bool>("wholeText"); // every character is still shown
        // Repeats the phrase and cuts it to exactly 218 characters.
        QString words;
        while (words.size() < 218)
            words += QStringLiteral("remind me of the long meeting ");
        words.truncate(218);
        const QString path = QStringLiteral("/home/user/") + QString(230, QLatin1Char('x'));
        QTest::newRow("218-character message on a small screen")
            << "Alarm" << words << QRect(0, 0, 640, 480) << true;
        QTest::newRow("work area beside a panel")
            << "Alarm" << words << QRect(200, 0, 600, 770) << true;
        QTest::newRow("a long path without blanks") << path << "x" << QRect(0, 0, 640, 480) << true;
        // Three copies of the text in both lines cannot fit 400 by 200, so this row expects
        // truncation instead of the whole text.
        QTest::newRow("more text than the height holds")
            << words + words + words << words + words + words << QRect(0, 0, 400, 200) << false;
    }
    void staysInsideTheWorkArea()
    {
        QFETCH(QString, line1);
        QFETCH(QString, line3);
        QFETCH(QRect, workArea);
        QFETCH(bool, wholeText);
        // The clock sits 10 pixels inside the work area, and the 1280 by 800 monitor is larger
        // than every work area used.
        anchor = {QRect(workArea.topLeft() + QPoint(10, 10), QSize(170, 85)),
                  QRect(0, 0, 1280, 800), workArea};
        auto w = makeWindow();
        w->showMessage({QStringLiteral("Standard timer (1)"), line1,
                        QStringLiteral("07 h 30 m 00 s"), line3, 2});
        QVERIFY(w->width() <= workArea.width());
        QVERIFY(w->height() <= workArea.height());
        QVERIFY(w->width() >= 240);

        auto *l1 = child<QLabel>(*w, "msg_lbl1");
        auto *l2 = child<QLabel>(*w, "msg_lbl2");
        auto *l3 = child<QLabel>(*w, "msg_lbl3");
        auto *ok = child<QPushButton>(*w, "msg_btnOk");
        // Each line within the window with its margin, one under the other,
        // the button below them all.
        for (QLabel *l : {l1, l2, l3}) {
            QVERIFY(right(l) + 16 <= w->width());
            // boundingRect within the label's own rect measures the broken, multi-line text, not
            // one long line.
            QVERIFY(l->width() >= l->fontMetrics().boundingRect(l->rect(), 0, l->text()).width());
        }
        QVERIFY(l2->y() >= bottom(l1));
        QVERIFY(l3->y() >= bottom(l2));
        QVERIFY(ok->y() >= bottom(l3));
        QVERIFY(bottom(ok) <= w->height());
        // At least one line had to be broken to fit.
        QVERIFY(l1->text().contains(QLatin1Char('\n')) || l3->text().contains(QLatin1Char('\n')));
        if (wholeText) {
            // Newlines and blanks are dropped before comparing, because a break may replace a
            // blank or split a word. Every other character must still be there in order.
            const auto flat = [](QString t) {
                return t.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
            };
            QCOMPARE(flat(l1->text()), flat(line1));
            QCOMPARE(flat(l3->text()), flat(line3));
        } else {
            QVERIFY(l3->text().endsWith(QChar(0x2026)));
        }
    }

    void shortTextsKeepTheirOwnSize()
    {
        // Below the work area the window grows as designed, with no breaks.
        anchor = {QRect(10, 10, 170, 85), QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 770)};
        auto w = makeWindow();
        const QString line(80, QLatin1Char('W'));
        w->showMessage({QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b"), line, 1});
        auto *l3 = child<QLabel>(*w, "msg_lbl3");
        QCOMPARE(l3->text(), line);
        QCOMPARE(w->width(), int(right(l3) + 16));
    }

    void textsAreShownAsTheyAre()
    {
        auto w = makeWindow();
        const QString markup = QStringLiteral("<b>not bold</b> <img src=x>");
        w->showMessage({QString(), QString(), QString(), markup, 0});
        auto *l3 = child<QLabel>(*w, "msg_lbl3");
        // Plain text format makes the markup show literally rather than as bold text or an image.
        QCOMPARE(l3->textFormat(), Qt::PlainText);
        QCOMPARE(l3->text(), markup);
    }

    // A timer message that offers snooze. `countdown` selects the button caption that shows the
    // chosen minutes.
    static MessageTexts firedTimer(bool countdown = false)
    {
        MessageTexts t{QStringLiteral("Timer 1"), QStringLiteral("Alarm"),
                       QStringLiteral("07 h 30 m 00 s"), QStringLiteral("Stand up"), 2};
        t.snooze.offered = true;
        t.snooze.countdown = countdown;
        return t;
    }

    // Only a timer that fired offers a snooze; the row of buttons stays
    // inside the window and the designed OK stays centred without it.
    void snoozeIsOfferedForFiredTimersOnly_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::addColumn<double>("scale");
        QTest::newRow("notice") << false << 1.0;
        QTest::newRow("fired timer") << true << 1.0;
        QTest::newRow("fired timer, scaled") << true << 1.5;
    }
    void snoozeIsOfferedForFiredTimersOnly()
    {
        QFETCH(bool, offered);
        QFETCH(double, scale);
        auto w = makeWindow(scale);
        MessageTexts t = firedTimer();
        t.snooze.offered = offered;
        w->showMessage(t);
        auto *ok = child<QPushButton>(*w, "msg_btnOk");
        auto *snooze = child<QPushButton>(*w, "msg_btnSnooze");
        auto *minutes = child<QComboBox>(*w, "msg_cmbSnooze");
        QCOMPARE(snooze->isVisible(), offered);
        QCOMPARE(minutes->isVisible(), offered);
        QCOMPARE(w->snoozeOffered(), offered);
        if (!offered) {
            // Without a snooze row OK is centred on its own, as in the layout test.
            QCOMPARE(ok->x(), (w->width() - ok->width()) / 2);
            return;
        }
        // OK, snooze and the minutes list stand left to right on one row, inside the window.
        QCOMPARE(snooze->y(), ok->y());
        QVERIFY(right(ok) <= snooze->x());
        QVERIFY(right(snooze) <= minutes->x());
        QVERIFY(minutes->x() > 0 && ok->x() > 0 && right(minutes) <= w->width());
        QVERIFY(bottom(minutes) <= w->height());
        // The row is centred as the lone OK was.
        QVERIFY(qAbs(ok->x() - (w->width() - right(minutes))) <= 1);

        // A notice that replaces the fired timer's message takes the row away.
        w->showMessage({QStringLiteral("c"), QStringLiteral("a"), QString(), QString(), 1});
        QVERIFY(!snooze->isVisible());
        QCOMPARE(ok->x(), (w->width() - ok->width()) / 2);
    }

    // Snoozing by mouse, by keyboard and from outside (a desktop
    // notification's action): the message is snoozed for the minutes
    // chosen, then closed as OK closes it.
    void snoozeClosesWithTheChosenMinutes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("minutes");
        QTest::newRow("click, remembered choice") << "click" << 10 << 10;
        QTest::newRow("click, no choice stored yet") << "click" << 0 << 5;
        QTest::newRow("own choice beyond the list") << "click" << 45 << 45;
        QTest::newRow("tab and return") << "keys" << 5 << 5;
        QTest::newRow("tab, next choice, back, return") << "choose" << 5 << 10;
        QTest::newRow("slot with the chosen minutes") << "slot" << 15 << 15;
        QTest::newRow("slot with its own minutes") << "slot 2" << 5 << 2;
    }
    // A stored 0 falls back to 5 minutes, and 45, which is beyond the list, is kept as the choice.
    // snoozeFor(2) uses its own minutes whatever is stored.
    void snoozeClosesWithTheChosenMinutes()
    {
        QFETCH(QString, how);
        QFETCH(int, stored);
        QFETCH(int, minutes);
        settings.snoozeMinutes = stored;
        auto w = makeWindow();
        QSignalSpy snoozed(w.get(), &Tfrm_msg::snoozed);
        QSignalSpy ended(w.get(), &Tfrm_msg::okPressed);
        // The ok signal follows the snooze, so its receiver still sees the texts.
        QList<QString> order;
        connect(w.get(), &Tfrm_msg::snoozed, w.get(), [&] { order << QStringLiteral("snoozed"); });
        connect(w.get(), &Tfrm_msg::okPressed, w.get(), [&] { order << QStringLiteral("ok"); });
        w->showMessage(firedTimer());
        // The window must be active before key clicks reach it and focusWidget reports its
        // controls.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto *snooze = child<QPushButton>(*w, "msg_btnSnooze");
        auto *choice = child<QComboBox>(*w, "msg_cmbSnooze");
        auto focused = [] { return QApplication::focusWidget(); };
        if (how == QLatin1String("click")) {
            QTest::mouseClick(snooze, Qt::LeftButton);
        } else if (how == QLatin1String("keys")) {
            // OK starts with the focus, and one Tab moves to the snooze button.
            QCOMPARE(focused()->objectName(), QStringLiteral("msg_btnOk"));
            QTest::keyClick(focused(), Qt::Key_Tab);
            QCOMPARE(focused(), snooze);
            QTest::keyClick(focused(), Qt::Key_Return);
        } else if (how == QLatin1String("choose")) {
            // Two Tabs reach the minutes list. Down picks the choice after 5, which is 10, and
            // Backtab returns to the snooze button.
            QTest::keyClick(focused(), Qt::Key_Tab);
            QTest::keyClick(focused(), Qt::Key_Tab);
            QCOMPARE(focused(), choice);
            QTest::keyClick(focused(), Qt::Key_Down);
            QTest::keyClick(focused(), Qt::Key_Backtab);
            QCOMPARE(focused(), snooze);
            QTest::keyClick(focused(), Qt::Key_Return);
        } else if (how == QLatin1String("slot")) {
            w->snooze();
        } else {
            w->snoozeFor(2);
        }
        QCOMPARE(snoozed.count(), 1);
        QCOMPARE(snoozed.first().first().toInt(), minutes);
        QCOMPARE(ended.count(), 1);
        // Each path emits exactly one snoozed with the expected minutes, followed by okPressed.
        QCOMPARE(order, (QList<QString>{QStringLiteral("snoozed"), QStringLiteral("ok")}));
        QVERIFY(!w->isVisible());
    }

    // Dismiss is OK; neither acts on a hidden window, and a notice is not snoozed.
    void dismissAndSnoozeActOnAnOpenMessageOnly()
    {
        // Before any message is shown, dismiss and snooze emit nothing.
        auto w = makeWindow();
        QSignalSpy snoozed(w.get(), &Tfrm_msg::snoozed);
        QSignalSpy ended(w.get(), &Tfrm_msg::okPressed);
        w->dismiss();
        w->snooze();
        QCOMPARE(ended.count(), 0);
        QCOMPARE(snoozed.count(), 0);
        // Icon 1 with no snooze offered: snooze leaves the window open and emits nothing, while
        // dismiss ends it as OK does.
        w->showMessage({QStringLiteral("c"), QStringLiteral("a"), QString(), QString(), 1});
        w->snooze();
        QVERIFY(w->isVisible());
        QCOMPARE(snoozed.count(), 0);
        w->dismiss();
        QCOMPARE(ended.count(), 1);
        QCOMPARE(snoozed.count(), 0);
        QVERIFY(!w->isVisible());
    }

    // The countdown's button says how long; the choice's name says what it is for.
    void snoozeCaptionsFollowTheLanguage()
    {
        language.langMainSnooze = QStringLiteral("Later");
        language.langMainSnoozeCountdown = QStringLiteral("%1 more minutes");
        language.langMainSnoozeMinutes = QStringLiteral("%1 minutes");
        language.langMainSnoozeFor = QStringLiteral("Snooze for");
        // The captions are set before the window is built from them.
        auto w = makeWindow();
        w->showMessage(firedTimer());
        auto *snooze = child<QPushButton>(*w, "msg_btnSnooze");
        auto *choice = child<QComboBox>(*w, "msg_cmbSnooze");
        QCOMPARE(snooze->text(), QStringLiteral("Later"));
        QCOMPARE(choice->currentText(), QStringLiteral("5 minutes"));
        QCOMPARE(choice->accessibleName(), QStringLiteral("Snooze for"));
        // Reshowing with the countdown caption puts the chosen minutes on the button. Choosing 10
        // (found by its item data) updates the caption, and the accessible name follows it.
        w->closeWindow();
        w->showMessage(firedTimer(true));
        QCOMPARE(snooze->text(), QStringLiteral("5 more minutes"));
        choice->setCurrentIndex(choice->findData(10));
        QCOMPARE(snooze->text(), QStringLiteral("10 more minutes"));
        QCOMPARE(snooze->accessibleName(), snooze->text());
    }
};

// Creates the application and runs every private slot, calling init before each one and each data
// row.
QTEST_MAIN(TestMessageWindow)
#include "tst_messagewindow.moc"
