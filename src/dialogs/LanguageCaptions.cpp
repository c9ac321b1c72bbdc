// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/LanguageCaptions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace vp {

namespace {

// Returns null for any widget that is not a page in a tab widget's stack.
QTabWidget *tabWidgetOf(QWidget *page)
{
    // A page sits in the tab widget's internal stack.
    auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
    if (!stack)
        return nullptr;
    return qobject_cast<QTabWidget *>(stack->parentWidget());
}

bool setColumnCaption(QWidget *dialog, const QString &key, const QString &text)
{
    // The same "<list>C<n>" form as the list-column contexts in ControlNames, for example
    // "files_listC0".
    static const QRegularExpression columnKey(QStringLiteral("^(\\w+_list)C(\\d+)$"));
    const auto m = columnKey.match(key);
    if (!m.hasMatch())
        return false;
    // When no such view exists, false sends applyCaption on to treat the key as an object name.
    auto *view = dialog->findChild<QAbstractItemView *>(m.captured(1));
    if (!view)
        return false;
    const int column = m.captured(2).toInt();
    // Trees and tables grow to hold the column: a caption for column 3 on a two-column tree sets
    // the count to 4.
    if (auto *tree = qobject_cast<QTreeWidget *>(view)) {
        if (tree->columnCount() <= column)
            tree->setColumnCount(column + 1);
        tree->headerItem()->setText(column, text);
        return true;
    }
    if (auto *table = qobject_cast<QTableWidget *>(view)) {
        if (table->columnCount() <= column)
            table->setColumnCount(column + 1);
        auto *item = table->horizontalHeaderItem(column);
        if (!item) {
            item = new QTableWidgetItem;
            table->setHorizontalHeaderItem(column, item);
        }
        item->setText(text);
        return true;
    }
    // For other views the model decides, and its refusal is passed back as false.
    if (auto *model = view->model())
        return model->setHeaderData(column, Qt::Horizontal, text);
    return false;
}

bool setObjectCaption(QObject *object, const QString &text)
{
    // Actions are checked first because they are not widgets.
    if (auto *action = qobject_cast<QAction *>(object)) {
        action->setText(text);
        return true;
    }
    auto *w = qobject_cast<QWidget *>(object);
    if (!w)
        return false;
    // A tab page's caption goes on its tab, whatever kind of widget the page is.
    if (QTabWidget *tabs = tabWidgetOf(w)) {
        tabs->setTabText(tabs->indexOf(w), text);
        return true;
    }
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->setText(text);
    else if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(text);
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        g->setTitle(text);
    else if (auto *menu = qobject_cast<QMenu *>(w))
        menu->setTitle(text);
    else
        return false;
    return true;
}

bool setNamedCaption(QWidget *dialog, const QString &name, const QString &text)
{
    bool done = false;
    // `done` comes after the call, so every object with that name gets the caption and none is
    // skipped by short-circuiting.
    for (QObject *o : dialog->findChildren<QObject *>(name))
        done = setObjectCaption(o, text) || done;
    return done;
}

} // namespace

void applyCaption(QWidget *dialog, const QString &key, const QString &text)
{
    // Any key ending in "_caption" sets the title, whatever its prefix.
    if (key.endsWith(QLatin1String("_caption"))) {
        dialog->setWindowTitle(text);
        return;
    }
    if (setColumnCaption(dialog, key, text) || setNamedCaption(dialog, key, text))
        return;
    // Reached only when the key is neither a list column nor an object name.
    setNamedCaption(dialog, key + u'1', text);
    setNamedCaption(dialog, key + u'2', text);
}

void applyCaptions(QWidget *dialog, const QList<Caption> &captions)
{
    for (const Caption &c : captions)
        applyCaption(dialog, c.key, c.text);
}

QFont languageFont(const QFont &base, const QString &face, int height)
{
    QFont f = base;
    if (!face.isEmpty())
        f.setFamily(face);
    // Negative and positive heights both become pixel sizes: -12 and 12 give 12 px.
    if (height < 0)
        f.setPixelSize(-height);
    else if (height > 0)
        f.setPixelSize(height);
    return f;
}

} // namespace vp
