// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The part of a timer page where a new timer is composed: days or the in-use
// box, the kind's numbers, the message box, the action with its file text,
// and the message text. Its values are read as a TimerRow (every number
// clamped first) and set from one, ranges before values, so a 15:00 row does
// not become 11:00 in a 12-hour edit area, nor 31 May 28 May on the way.
#include "options/TimerRow.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vp {

class NumberEdit;

class TimerEditArea : public QWidget {
    Q_OBJECT
public:
    TimerEditArea(TimerKind kind, TimerLabels labels, QWidget *parent = nullptr);

    TimerKind kind() const { return kind_; }
    TimerRow draft();
    void setDraft(const TimerRow &row);
    // Initialise: the kind's starting values (Schedule: today's date).
    void initialise(const QDate &today);

    QChar mode() const { return mode_; }
    // Standard: a new mode keeps the time, the hour clamped to its range.
    void setMode(QChar mode);
    QString action() const { return action_; }
    void setAction(const QString &code, const QString &fileText);
    void clearAction();
    bool testable() const { return testable_; }
    bool messageChecked() const;
    QString fileText() const;
    // Labels and the test picture after a change of mode, action or file.
    void refresh();

    QPushButton *selectButton() const { return select_; }
    QToolButton *inputButton() const { return input_; }
    QToolButton *clearButton() const { return clear_; }
    QToolButton *testButton() const { return test_; }
    QLineEdit *fileEdit() const { return file_; }
    // The day boxes' captions (Standard, Periodical), copied by the week editor.
    QStringList dayCaptions() const;
    QString messageCaption() const;
    QString inUseCaption() const;

signals:
    // Files dropped on the Countdown's file edit.
    void filesDropped(const QStringList &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString name(const char *suffix) const;
    NumberEdit *number(const char *suffix, int min, int max, int value);
    QLabel *label(const char *suffix, const QString &text);
    void updateDayLimit();

    TimerKind kind_;
    TimerLabels labels_;
    QString prefix_;
    QChar mode_ = u'0';
    QString action_ = QStringLiteral("00");
    bool testable_ = false;

    std::array<QCheckBox *, 7> days_{};
    QCheckBox *use_ = nullptr;
    QPushButton *select_ = nullptr;
    QLabel *lblSelect_ = nullptr;
    NumberEdit *hour_ = nullptr, *minute_ = nullptr, *second_ = nullptr;
    NumberEdit *endHour_ = nullptr, *endMinute_ = nullptr, *interval_ = nullptr;
    NumberEdit *year_ = nullptr, *month_ = nullptr, *day_ = nullptr;
    NumberEdit *repeat_ = nullptr;
    QCheckBox *message_ = nullptr;
    QLabel *lblFile_ = nullptr;
    QLineEdit *file_ = nullptr;
    QToolButton *input_ = nullptr, *clear_ = nullptr, *test_ = nullptr;
    QLineEdit *text_ = nullptr;
};

} // namespace vp
