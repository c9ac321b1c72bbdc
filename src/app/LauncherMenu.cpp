// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LauncherMenu.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

namespace vp {

QString literalMenuCaption(const QString &text)
{
    QString caption = text;
    // A doubled ampersand shows as one; in a Qt menu caption a tab starts the shortcut column, so
    // it becomes a space.
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    caption.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return caption;
}

void fillLauncherMenu(QMenu *menu, const QStringList &entries, const QList<QImage> &icons,
                      const QString &noneCaption, const std::function<void(const QString &)> &run)
{
    menu->clear();
    if (entries.isEmpty()) {
        // The none item gets no data and no connection, so clicking it does nothing.
        menu->addAction(literalMenuCaption(noneCaption));
        return;
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString entry = entries[i];
        QAction *item =
            menu->addAction(literalMenuCaption(QString::number(i) + QLatin1String(". ") + entry));
        item->setData(entry);
        item->setStatusTip(entry);
        // Icons may be fewer than entries or null; those items simply get no icon.
        if (i < icons.size() && !icons[i].isNull())
            item->setIcon(QIcon(QPixmap::fromImage(icons[i])));
        // The lambda holds its own copies of run and entry; with menu as context, the connection
        // ends with the menu, and clear() on the next fill deletes these items along with their
        // connections.
        QObject::connect(item, &QAction::triggered, menu, [run, entry] { run(entry); });
    }
}

} // namespace vp
