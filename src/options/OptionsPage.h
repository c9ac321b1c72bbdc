// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One page of the options dialog. The frame calls these in the dialog's
// order: fill when the dialog is shown, pageShow/pageHide as the user
// switches pages, apply at OK, tick every half second. A page that holds
// values keeps the text of its named edits while another page is shown.
#include "dialogs/ChooserRequest.h"

#include <QMap>
#include <QWidget>

class QFrame;
class QLabel;
class QBoxLayout;
class QHBoxLayout;

namespace vp {

class OptionsHost;

class OptionsPage : public QWidget {
    Q_OBJECT
public:
    // `name` is the page's objectName (tab_tmr, ...); `prefix` the prefix
    // of its controls (tmr, ...); `holdsValues` for pages with an OnHide.
    OptionsPage(const QString &name, const QString &prefix, bool holdsValues,
                QWidget *parent = nullptr);

    QString prefix() const { return prefix_; }
    bool holdsValues() const { return holdsValues_; }
    // The white title on the grey band; null on a page without a band.
    QLabel *titleLabel() const { return title_; }

    // Filled from the clock's state when the dialog is shown.
    virtual void fill(OptionsHost &host) { Q_UNUSED(host) }
    // OK: the page's values go to the clock.
    virtual void apply(OptionsHost &host) { Q_UNUSED(host) }
    // Every half second while the dialog is open.
    virtual void tick(OptionsHost &host) { Q_UNUSED(host) }
    // The dialog is closing, whichever way.
    virtual void closeQuery() {}
    // Escape while an in-place editor of the page is open: true when the
    // page took it (the editor reverted), so the dialog is not cancelled.
    virtual bool escapePressed() { return false; }
    // A path the file chooser delivers to one of this page's targets.
    virtual void receiveChosenPath(const ChooserRequest &request, const QString &path)
    {
        Q_UNUSED(request)
        Q_UNUSED(path)
    }

    // OnShow and OnHide: held values back into the fields, fields into the
    // held values.
    void pageShow();
    void pageHide();
    // The held values become what the fields hold now.
    void resetHeldValues();
    QMap<QString, QString> heldValues() const { return held_; }

protected:
    // The grey band with the page's title label across the top of `layout`.
    QFrame *addTitleBand(QBoxLayout *layout);
    // A page that lays out its own band names its title label here.
    void setTitleLabel(QLabel *label) { title_ = label; }

private:
    QMap<QString, QString> fieldValues() const;
    void setFieldValues(const QMap<QString, QString> &values);

    QString prefix_;
    bool holdsValues_;
    QLabel *title_ = nullptr;
    QMap<QString, QString> held_;
};

// Two outlines around a row of path controls: a dark one and a light one
// shifted 16 pixels right and 4 down, as an etched frame.
class EtchedPathRow : public QWidget {
    Q_OBJECT
public:
    EtchedPathRow(const QString &firstName, const QString &secondName, double scale,
                  QWidget *parent = nullptr);
    QHBoxLayout *row() const { return row_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QFrame *first_;
    QFrame *second_;
    QWidget *content_;
    QHBoxLayout *row_;
    int dx_, dy_;
};

} // namespace vp
