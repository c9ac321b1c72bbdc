// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ClipboardMenu.h"

#include "app/LauncherMenu.h"
#include "tools/ClipboardHistory.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWidgetAction>

namespace vp {

namespace {

// A picture item: just the thumbnail, with no highlight when selected.
class ThumbnailItem : public QWidget {
public:
    // The item is exactly size by size pixels, whatever the thumbnail's own size; paintEvent draws
    // the image from the top left, so a larger thumbnail is cropped.
    ThumbnailItem(QAction *action, const QImage &thumbnail, int size, QWidget *parent)
        : QWidget(parent), action_(action), thumbnail_(thumbnail)
    {
        setObjectName(QStringLiteral("clipPictureItem"));
        setFixedSize(size, size);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(QPoint(0, 0), thumbnail_);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Only a left-button release inside the item counts, so a press that is dragged off the
        // item chooses nothing. Open popups are closed one by one, stopping at one that refuses.
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
            return;
        // An embedded widget's click does not close the menus by itself.
        while (QWidget *popup = QApplication::activePopupWidget())
            if (!popup->close())
                break;
        // Fires after the menus are closed, which runs the recall connected in
        // fillClipPictureMenu.
        action_->trigger();
    }

private:
    QAction *action_;
    QImage thumbnail_;
};

class ThumbnailAction : public QWidgetAction {
public:
    ThumbnailAction(const QImage &thumbnail, int size, QObject *parent)
        : QWidgetAction(parent), thumbnail_(thumbnail), size_(size)
    {
    }

protected:
    QWidget *createWidget(QWidget *parent) override
    {
        // Every widget a menu asks for shows the same stored thumbnail and triggers this action.
        return new ThumbnailItem(this, thumbnail_, size_, parent);
    }

private:
    QImage thumbnail_;
    int size_;
};

} // namespace

void fillClipTextMenu(QMenu *menu, ClipboardHistory &history, bool shortenTexts,
                      const QString &noneCaption)
{
    // Clearing first makes each fill a replacement, so the menu can be refilled each time it
    // opens.
    menu->clear();
    const QList<ClipMenuEntry> entries = history.textMenuEntries();
    if (entries.isEmpty()) {
        menu->addAction(literalMenuCaption(noneCaption));
        return;
    }
    for (const ClipMenuEntry &entry : entries) {
        // The text is copied when the menu is filled and captured by value, so a choice recalls
        // the text as it was listed, together with its number.
        const QString text = history.textSlots()[entry.slot].text;
        QAction *item =
            menu->addAction(literalMenuCaption(clipTextCaption(entry.number, text, shortenTexts)));
        item->setData(entry.slot);
        const int number = entry.number;
        // The menu is the connection's context, so the lambda goes away with the menu; the history
        // is captured by reference and must outlive the menu.
        QObject::connect(item, &QAction::triggered, menu,
                         [&history, number, text] { history.recallText(number, text); });
    }
}

void fillClipPictureMenu(QMenu *menu, ClipboardHistory &history, int thumbnailSize,
                         const QString &noneCaption)
{
    menu->clear();
    const QList<ClipMenuEntry> entries = history.pictureMenuEntries();
    if (entries.isEmpty()) {
        menu->addAction(literalMenuCaption(noneCaption));
        return;
    }
    for (const ClipMenuEntry &entry : entries) {
        auto *item =
            new ThumbnailAction(history.pictureSlots()[entry.slot].thumbnail, thumbnailSize, menu);
        item->setData(entry.slot);
        menu->addAction(item);
        const int number = entry.number;
        const int slot = entry.slot;
        // Both the shown number and the slot are passed, so recallPicture receives the same pair
        // the menu listed.
        QObject::connect(item, &QAction::triggered, menu,
                         [&history, number, slot] { history.recallPicture(number, slot); });
    }
}

} // namespace vp
