// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/KeyboardPath.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QMap>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace vp {

namespace {

bool takesTab(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) != 0 && !w->focusProxy();
}

void collectFromLayout(QLayout *layout, QList<QWidget *> &out);

// A widget in layout order: itself when it takes the focus, else what its
// own layout holds. A tab widget's pages keep their own order.
void collectWidget(QWidget *w, QList<QWidget *> &out)
{
    if (w->isWindow())
        return;
    if (QWidget *proxy = w->focusProxy()) {
        if (!out.contains(proxy))
            out << proxy;
        return;
    }
    if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        out << tabs->tabBar();
        return;
    }
    if (takesTab(w)) {
        out << w;
        return;
    }
    if (w->layout())
        collectFromLayout(w->layout(), out);
}

void collectFromLayout(QLayout *layout, QList<QWidget *> &out)
{
    struct Placed {
        int row;
        int column;
        QLayoutItem *item;
    };
    QList<Placed> items;
    auto *grid = qobject_cast<QGridLayout *>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        Placed p{0, i, item};
        if (grid) {
            int rowSpan = 0;
            int columnSpan = 0;
            grid->getItemPosition(i, &p.row, &p.column, &rowSpan, &columnSpan);
        }
        items << p;
    }
    std::stable_sort(items.begin(), items.end(), [](const Placed &a, const Placed &b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    for (const Placed &p : items) {
        if (QWidget *w = p.item->widget())
            collectWidget(w, out);
        else if (QLayout *inner = p.item->layout())
            collectFromLayout(inner, out);
    }
}

// Paints its own frame: the styles in use draw little or nothing for focus,
// which leaves a keyboard user guessing where the next key goes.
class PlainFocusFrame : public QFocusFrame {
public:
    using QFocusFrame::QFocusFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QPen pen(palette().color(QPalette::Highlight), 2);
        painter.setPen(pen);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

class ReturnPress : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        // A button the dialog treats as default presses itself.
        auto *push = qobject_cast<QPushButton *>(watched);
        if (!button || !button->isEnabled() || (push && (push->autoDefault() || push->isDefault())))
            return false;
        button->click();
        return true;
    }
};

bool isAccessKeyCandidate(QChar c)
{
    return c.unicode() < 128 && c.isLetterOrNumber();
}

struct Caption {
    QString text;
    std::function<void(const QString &)> set;
};

// The page of a tab widget inside `root` that holds `w`, if any.
QWidget *tabPageOf(QWidget *w, QWidget *root)
{
    for (QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget());
        if (stack && qobject_cast<QTabWidget *>(stack->parentWidget()))
            return p;
    }
    return nullptr;
}

// Keys the captions already carry are taken first, so no two share one.
void markCarried(const QList<Caption> &captions, QSet<QChar> &taken)
{
    for (const Caption &c : captions) {
        const qsizetype at = c.text.indexOf(u'&');
        if (at >= 0 && at + 1 < c.text.size() && c.text[at + 1] != u'&')
            taken.insert(c.text[at + 1].toLower());
    }
}

// Each caption without a key gets the first of its letters not taken yet.
void assignKeys(const QList<Caption> &captions, QSet<QChar> &taken)
{
    for (const Caption &c : captions) {
        if (c.text.contains(u'&'))
            continue;
        for (qsizetype i = 0; i < c.text.size(); ++i) {
            const QChar ch = c.text[i];
            if (!isAccessKeyCandidate(ch) || taken.contains(ch.toLower()))
                continue;
            taken.insert(ch.toLower());
            QString marked = c.text;
            marked.insert(i, u'&');
            c.set(marked);
            break;
        }
    }
}

} // namespace

void followLayoutTabOrder(QWidget *root)
{
    for (auto *view : root->findChildren<QAbstractItemView *>())
        view->setTabKeyNavigation(false);
    if (!root->layout())
        return;
    QList<QWidget *> order;
    collectFromLayout(root->layout(), order);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void letReturnPressButtons(QWidget *root)
{
    static const char *const kFilterName = "vpReturnPress";
    auto *filter =
        root->findChild<ReturnPress *>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly);
    if (!filter) {
        filter = new ReturnPress(root);
        filter->setObjectName(QLatin1String(kFilterName));
    }
    for (auto *b : root->findChildren<QAbstractButton *>())
        if (qobject_cast<QPushButton *>(b) || qobject_cast<QToolButton *>(b)) {
            b->removeEventFilter(filter);
            b->installEventFilter(filter);
        }
}

QString shownCaption(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

void addAccessKeys(QWidget *root)
{
    // The window's own buttons come first, then each tab page's buttons (a
    // page sees only its own and the window's keys, since the others are
    // hidden while it shows), then the tab captions with what is left.
    QList<Caption> windowButtons;
    QList<Caption> windowOthers; // check boxes and the like: keys they carry are kept
    QMap<QWidget *, QList<Caption>> pageButtons;
    QMap<QWidget *, QList<Caption>> pageOthers;
    for (auto *b : root->findChildren<QAbstractButton *>()) {
        Caption c{b->text(), [b](const QString &t) { b->setText(t); }};
        const bool push = qobject_cast<QPushButton *>(b) != nullptr;
        if (QWidget *page = tabPageOf(b, root))
            (push ? pageButtons : pageOthers)[page].append(c);
        else
            (push ? windowButtons : windowOthers).append(c);
    }
    QList<Caption> tabCaptions;
    for (auto *tabs : root->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            tabCaptions.append(
                {tabs->tabText(i), [tabs, i](const QString &t) { tabs->setTabText(i, t); }});

    // Keys a caption carries (a language file may give them) are never given
    // again: the window's buttons and the tabs show with every page.
    QSet<QChar> carried;
    markCarried(windowButtons + windowOthers + tabCaptions, carried);
    for (QWidget *page : pageButtons.keys() + pageOthers.keys())
        markCarried(pageButtons.value(page) + pageOthers.value(page), carried);
    QSet<QChar> windowKeys = carried;
    assignKeys(windowButtons, windowKeys);
    QSet<QChar> everyKey = windowKeys;
    for (QWidget *page : pageButtons.keys()) {
        QSet<QChar> taken = windowKeys;
        assignKeys(pageButtons[page], taken);
        everyKey.unite(taken);
    }
    assignKeys(tabCaptions, everyKey);
}

void showFocusFrame(QWidget *window)
{
    auto *frame = new PlainFocusFrame(window);
    frame->setObjectName(QStringLiteral("focusFrame"));
    QObject::connect(qApp, &QApplication::focusChanged, frame,
                     [frame, window](QWidget *, QWidget *now) {
                         if (now && now->window() == window)
                             frame->setWidget(now);
                         else if (!now || now->window() == window)
                             frame->setWidget(nullptr);
                     });
}

} // namespace vp
