// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ControlNames.h"

#include "dialogs/UpDown.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

namespace vp {

namespace {

// Dynamic property that marks an accessible name as set by setAutoName, so a later nameControls
// call may replace its own names but leaves one set elsewhere untouched.
const char *const kAutoName = "vpAutoName";

// A tab page's parent is the tab widget's internal QStackedWidget, whose parent is the QTabWidget.
// Any other widget yields an empty string. The tab text still carries its '&' marks.
QString tabCaptionOf(const QWidget *page)
{
    auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    return tabs ? tabs->tabText(tabs->indexOf(const_cast<QWidget *>(page))) : QString();
}

// The raw visible caption, '&' marks included, for labels, any button kind, group boxes and tab
// pages. Edits, lists and other widgets give an empty string.
QString textOf(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    return tabCaptionOf(w);
}

// The caption a context entry names: a control's own caption, or a list
// column's header.
QString captionOf(QWidget *root, const QString &name)
{
    // Matches keys such as "files_listC2": group 1 is the view's objectName ("files_list"), group
    // 2 the column (2).
    static const QRegularExpression column(QStringLiteral("^(\\w+_list)C(\\d+)$"));
    if (const auto m = column.match(name); m.hasMatch()) {
        // The view is searched for in the whole window, so a context may name a list outside
        // `root`. A missing view or model gives an empty caption; the key is not retried as a
        // widget name.
        if (auto *view = root->window()->findChild<QAbstractItemView *>(m.captured(1)))
            if (view->model())
                return view->model()
                    ->headerData(m.captured(2).toInt(), Qt::Horizontal, Qt::DisplayRole)
                    .toString();
        return QString();
    }
    // findChild only searches descendants, so `root` is tested by itself for the case where it is
    // the window.
    if (root->objectName() == name)
        return textOf(root);
    if (auto *w = root->window()->findChild<QWidget *>(name))
        return textOf(w);
    return QString();
}

// Depth-first through nested layouts only; a child widget's own layout is not entered. `*found` is
// written only when the search succeeds.
bool findLayoutOf(QLayout *layout, const QWidget *w, QLayout **found)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w) {
            *found = layout;
            return true;
        }
        if (item->layout() && findLayoutOf(item->layout(), w, found))
            return true;
    }
    return false;
}

// The widgets on the same line as `w` in its layout, left to right; just
// `w` in a column.
QList<QWidget *> rowOf(QWidget *w)
{
    // A widget without a parent, with a parent that has no layout, or not placed by that layout
    // counts as a row of one.
    QWidget *parent = w->parentWidget();
    QLayout *layout = nullptr;
    if (!parent || !parent->layout() || !findLayoutOf(parent->layout(), w, &layout))
        return {w};
    QList<QWidget *> row;
    // In a grid, the row is every widget item that starts in w's row, ordered by starting column
    // through the QMap. rs and cs are only scratch. Cells that hold a nested layout add nothing.
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        const int index = grid->indexOf(w);
        int r = 0, c = 0, rs = 0, cs = 0;
        grid->getItemPosition(index, &r, &c, &rs, &cs);
        QMap<int, QWidget *> byColumn;
        for (int i = 0; i < grid->count(); ++i) {
            int ir = 0, ic = 0;
            grid->getItemPosition(i, &ir, &ic, &rs, &cs);
            if (ir == r && grid->itemAt(i)->widget())
                byColumn.insert(ic, grid->itemAt(i)->widget());
        }
        return byColumn.values();
    }
    // A horizontal box gives its direct widget items in insertion order. A vertical box, or a
    // layout that is neither grid nor box, gives just `w`.
    auto *box = qobject_cast<QBoxLayout *>(layout);
    if (!box || box->direction() == QBoxLayout::TopToBottom ||
        box->direction() == QBoxLayout::BottomToTop)
        return {w};
    for (int i = 0; i < box->count(); ++i)
        if (QWidget *item = box->itemAt(i)->widget())
            row << item;
    return row;
}

// A label with words; a number beside a slider is its value, not its name.
bool isLabel(const QWidget *w)
{
    // Any Unicode letter counts, so "50%" or "120" beside a slider is not taken as a name.
    static const QRegularExpression word(QStringLiteral("\\p{L}"));
    return qobject_cast<const QLabel *>(w) && textOf(w).contains(word);
}

// A trailing ASCII or full-width colon marks a lead label such as "Delay:".
bool endsAsLead(const QString &text)
{
    const QString t = text.trimmed();
    return t.endsWith(u':') || t.endsWith(u'：');
}

// Example: "ms (milliseconds)" gives "ms".
QString firstWord(const QString &text)
{
    return bareCaption(text).section(u' ', 0, 0, QString::SectionSkipEmpty);
}

// The label that says what the control holds: one ending in a colon before
// it, else the unit after it, else any label before it.
QString ownLabel(const QList<QWidget *> &row, qsizetype at)
{
    // Order: a label in the window whose buddy is the control wins. Next comes the nearest word
    // label before it if it ends in a colon, then the first word of a label right after it. The
    // nearest label before it is the last resort. Example: ["Delay", spin, "seconds"] gives
    // "seconds"; ["Delay:", spin, "seconds"] gives "Delay".
    for (auto *label : row[at]->window()->findChildren<QLabel *>())
        if (label->buddy() == row[at] && isLabel(label))
            return bareCaption(label->text());
    QWidget *before = nullptr;
    for (qsizetype i = at - 1; i >= 0 && !before; --i)
        if (isLabel(row[i]))
            before = row[i];
    if (before && endsAsLead(textOf(before)))
        return bareCaption(textOf(before));
    if (at + 1 < row.size() && isLabel(row[at + 1]))
        return firstWord(textOf(row[at + 1]));
    return before ? bareCaption(textOf(before)) : QString();
}

// The group box and the check box or lead label that heads the line.
QStringList placeOf(QWidget *root, QWidget *anchor, const QList<QWidget *> &row)
{
    // Only the nearest enclosing group box counts, and the walk stops at the window. A check or
    // radio button heading the row is added unless it is the anchor itself. Example: "[x] Repeat
    // every [spin] minutes" adds "Repeat every".
    QStringList words;
    for (QWidget *p = anchor->parentWidget(); p && p != root->window(); p = p->parentWidget())
        if (auto *group = qobject_cast<QGroupBox *>(p)) {
            words << bareCaption(group->title());
            break;
        }
    if (!row.isEmpty() && row.first() != anchor &&
        (qobject_cast<QCheckBox *>(row.first()) || qobject_cast<QRadioButton *>(row.first())))
        words << bareCaption(textOf(row.first()));
    return words;
}

// The page's tab caption or the window's title: the place a lone list
// or field stands in.
QString surroundingCaption(QWidget *w)
{
    // The first ancestor that is a tab page with a non-empty caption wins. Otherwise the first
    // window reached gives its title. With neither, the result is empty.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        const QString tab = tabCaptionOf(p);
        if (!bareCaption(tab).isEmpty())
            return bareCaption(tab);
        if (p->isWindow())
            return bareCaption(p->windowTitle());
    }
    return QString();
}

bool needsName(QWidget *w)
{
    // Two or more letters in a row, or one character from the listed code-point ranges, count as
    // words. "OK" names its button. "..." becomes empty under bareCaption, and "x" has one letter,
    // so both need a name.
    if (qobject_cast<QAbstractButton *>(w)) {
        // A caption of words names the button; a symbol ("...", "x") does not.
        static const QRegularExpression words(
            QStringLiteral("\\p{L}{2,}|[\\x{3040}-\\x{9FFF}\\x{F900}-\\x{FAFF}]"));
        const QString text = bareCaption(static_cast<QAbstractButton *>(w)->text());
        return !text.contains(words);
    }
    // The inner editor of a spin box or combo box is skipped; its outer control is named instead.
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return !qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) &&
               !qobject_cast<QComboBox *>(edit->parentWidget());
    // Labels, group boxes and any other widget kind never get a generated name.
    return qobject_cast<QAbstractItemView *>(w) || qobject_cast<QAbstractSlider *>(w) ||
           qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w);
}

// An empty name, or one this function set before, is overwritten, so repeated calls refresh names
// after captions change. The description is replaced together with the name.
void setAutoName(QWidget *w, const QString &name, const QString &description)
{
    if (!w->accessibleName().isEmpty() && !w->property(kAutoName).toBool())
        return; // named by its owner
    w->setAccessibleName(name);
    w->setAccessibleDescription(description);
    w->setProperty(kAutoName, true);
}

} // namespace

// '&' is dropped and the next character kept as is, so "&&" gives "&" and "&Save" gives "Save"; a
// lone trailing '&' stays. Example: "&Delay ...:" gives "Delay ...:", and the edge strip turns
// that into "Delay".
QString bareCaption(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    static const QRegularExpression edges(QStringLiteral("^[\\s.,:：、。]+|[\\s.,:：、。]+$"));
    return shown.remove(edges).simplified();
}

void nameControls(QWidget *root, const NameContexts &contexts)
{
    // Recursive, so every descendant is visited, though `root` itself is not.
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // Children of UpDown are named by the second loop, after their field has its name.
        if (qobject_cast<UpDown *>(w->parentWidget()) || !needsName(w))
            continue;
        // A field that is the focus of a compound control (an edit with
        // arrows) stands in its owner's place in the layout.
        QWidget *anchor = w;
        // The parent, not the focus proxy, is what the layout and the context table know.
        if (QWidget *p = w->parentWidget(); p && p->focusProxy() == w)
            anchor = p;
        const QList<QWidget *> row = rowOf(anchor);
        const qsizetype at = row.indexOf(anchor);

        QStringList words;
        // A context replaces the group-box and lead-button words entirely; the control's own label
        // still follows it.
        const QStringList context = contexts.value(anchor->objectName());
        if (!context.isEmpty()) {
            for (const QString &source : context)
                words << bareCaption(captionOf(root, source));
        } else {
            words << placeOf(root, anchor, row);
        }
        words << ownLabel(row, at);
        // Buttons reach this point only when their text has no words. Their symbol is kept as
        // typed ("..."), because bareCaption would strip it to nothing.
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            words << QString(b->text()).remove(u'&').trimmed() << bareCaption(b->toolTip());
        // Only up and down arrows get a word; text-less tool buttons with other arrow types get
        // none.
        if (auto *arrow = qobject_cast<QToolButton *>(w); arrow && arrow->text().isEmpty()) {
            if (arrow->arrowType() == Qt::UpArrow)
                words << QStringLiteral("up");
            else if (arrow->arrowType() == Qt::DownArrow)
                words << QStringLiteral("down");
        }
        // Duplicates, such as a group title that equals the label, keep their first position.
        words.removeAll(QString());
        words.removeDuplicates();
        // This may still add an empty string, which gives an empty name.
        if (words.isEmpty())
            words << surroundingCaption(w);

        // Every other captioned widget of the row, in row order, including labels already used in
        // the name. Edits and lists have no text and are skipped.
        QStringList described;
        for (QWidget *other : row)
            if (other != anchor && !textOf(other).trimmed().isEmpty())
                described << bareCaption(textOf(other));
        setAutoName(w, words.join(u' '), described.join(u' '));
    }
    // Arrow buttons say which field they step.
    for (auto *upDown : root->findChildren<UpDown *>()) {
        // Runs after the first loop, so the buddy field's accessible name is already set. Without
        // a buddy the name is just " up" or " down". Any arrow that is not an up arrow is named
        // "down".
        const QLineEdit *field = upDown->buddy();
        const QString of = field ? field->accessibleName() : QString();
        for (auto *arrow : upDown->findChildren<QToolButton *>())
            setAutoName(arrow,
                        of + (arrow->arrowType() == Qt::UpArrow ? QStringLiteral(" up")
                                                                : QStringLiteral(" down")),
                        QString());
    }
}

} // namespace vp
