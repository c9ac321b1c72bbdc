// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher menu and the clipboard history submenus as the user sees them.
#include "HistoryRig.h"
#include "TestSupport.h"
#include "app/ClipboardMenu.h"
#include "app/LauncherMenu.h"
#include "fakes/FakeClipboardService.h"
#include "fakes/FakeShellService.h"
#include "platform/ClipboardService.h"
#include "platform/ShellService.h"
#include "settings/ClockSettings.h"
#include "tools/ClipboardHistory.h"
#include "tools/LauncherEntry.h"

#include <QMenu>
#include <QWidgetAction>
#include <QtTest>

using namespace vp;
using vptest::HistoryRig;

namespace {

QStringList captionsOf(const QMenu &menu)
{
    QStringList captions;
    for (QAction *a : menu.actions())
        captions << a->text();
    return captions;
}

QImage solid(QColor colour)
{
    return vptest::solid(12, 6, colour);
}

} // namespace

class TestToolMenus : public QObject {
    Q_OBJECT

private slots:
    // Filling the menu must replace what it already holds, show only the empty caption, and leave
    // the run callback alone when that caption is chosen.
    void emptyLauncherGivesOneIdleItem()
    {
        QMenu menu;
        // This action is already in the menu before filling, so a fill that appended instead of
        // clearing would leave two captions and fail the comparison.
        menu.addAction(QStringLiteral("left over"));
        int runs = 0;
        fillLauncherMenu(&menu, {}, {}, QStringLiteral("[none]"), [&](const QString &) { ++runs; });
        QCOMPARE(captionsOf(menu), QStringList{"[none]"});
        // The placeholder is the only action, so triggering it must leave runs at 0.
        menu.actions().first()->trigger();
        QCOMPARE(runs, 0);
    }

    // Each row gives the entries, the expected captions with a "N. " index prefix, which item to
    // trigger, and the address the shell should be asked to mail. In a QAction caption, "&" marks
    // a shortcut letter, so the expected caption doubles it to "&&" to show one ampersand.
    void launcherItems_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("mailedTo");
        // Three entries are numbered 0 to 2, and choosing item 2 expects an OpenMail call with the
        // bare address, without its prefix.
        QTest::newRow("numbered from 0")
            << QStringList{"/bin/a.exe", "http://b/", "user@example.com"}
            << QStringList{"0. /bin/a.exe", "1. http://b/", "2. user@example.com"} << 2
            << "user@example.com";
        QTest::newRow("ampersand shown as written")
            << QStringList{"tom&jerry@example.com"} << QStringList{"0. tom&&jerry@example.com"} << 0
            << "tom&jerry@example.com";
    }
    void launcherItems()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, captions);
        QFETCH(int, chosen);
        QFETCH(QString, mailedTo);
        FakeShellService shell;
        QList<QImage> icons;
        // Each entry gets one 16 by 16 icon, so every action can be checked for a non-null icon.
        for (qsizetype i = 0; i < entries.size(); ++i)
            icons << solid(Qt::red).scaled(16, 16);
        QMenu menu;
        const auto run = [&](const QString &entry) { runLauncherEntry(entry, shell); };
        fillLauncherMenu(&menu, entries, icons, QStringLiteral("[none]"), run);
        // The second fill uses the same data, so three entries must still give three captions
        // rather than six.
        fillLauncherMenu(&menu, entries, icons, QStringLiteral("[none]"),
                         run); // rebuilt, not added
        QCOMPARE(captionsOf(menu), captions);
        for (QAction *a : menu.actions())
            QVERIFY(!a->icon().isNull());
        menu.actions().at(chosen)->trigger();
        // The fake records each shell request, so exactly one call means the trigger ran the entry
        // once.
        QCOMPARE(shell.calls.size(), 1);
        QCOMPARE(shell.calls[0].kind, FakeShellService::Kind::OpenMail);
        QCOMPARE(shell.calls[0].target, mailedTo);
    }

    // Take forty characters: the shortened caption is "2. " followed by the first 29 characters
    // and "...", while the full caption keeps all forty.
    void textSubmenu_data()
    {
        QTest::addColumn<bool>("shorten");
        QTest::addColumn<QString>("longCaption");
        const QString forty = QStringLiteral("0123456789abcdefghijABCDEFGHIJklmnopqrst");
        QTest::newRow("shortened") << true << "2. " + forty.left(29) + "...";
        QTest::newRow("in full") << false << "2. " + forty;
    }
    void textSubmenu()
    {
        QFETCH(bool, shorten);
        QFETCH(QString, longCaption);
        HistoryRig rig;
        // With room for three texts, the four copies below push the oldest one, "A", out of the
        // history.
        rig.settings.clipRecCount = 3;
        rig.history.startWatching();
        QMenu menu;
        fillClipTextMenu(&menu, rig.history, shorten, QStringLiteral("[none]"));
        // An empty history gives only the placeholder caption.
        QCOMPARE(captionsOf(menu), QStringList{"[none]"});

        const QString forty = QStringLiteral("0123456789abcdefghijABCDEFGHIJklmnopqrst");
        // These are copied oldest first, so the menu lists them newest first: "E\tF" at index 0,
        // "C & D" at index 1, the forty-character text at index 2, and "A" dropped.
        for (const QString &t :
             {QStringLiteral("A"), forty, QStringLiteral("C & D"), QStringLiteral("E\tF")})
            rig.clipboard.copyTextFromOutside(t);
        fillClipTextMenu(&menu, rig.history, shorten, QStringLiteral("[none]"));
        // In the expected captions, the tab shows as a space and the ampersand is doubled.
        QCOMPARE(captionsOf(menu), (QStringList{"0. E F", "1. C && D", longCaption}));

        // Choosing the last item copies the whole text back and makes it first.
        menu.actions().at(2)->trigger();
        // The clipboard gets the whole text, even when its caption was shortened.
        QCOMPARE(rig.clipboard.text(), forty);
        // The refill does not shorten, so the moved text can be compared in full; it now sits at
        // index 0 and the other two move down one place.
        fillClipTextMenu(&menu, rig.history, false, QStringLiteral("[none]"));
        QCOMPARE(captionsOf(menu), (QStringList{"0. " + forty, "1. E F", "2. C && D"}));
    }

    void pictureSubmenu()
    {
        HistoryRig rig;
        // This size is passed as the thumbnail size, and each item widget is expected to be 40 by
        // 40.
        rig.settings.clipRecSize = 40;
        rig.history.startWatching();
        QMenu menu;
        fillClipPictureMenu(&menu, rig.history, rig.settings.clipRecSize, QStringLiteral("[none]"));
        QCOMPARE(captionsOf(menu), QStringList{"[none]"});

        rig.clipboard.copyImageFromOutside(solid(Qt::red));
        rig.clipboard.copyImageFromOutside(solid(Qt::green));
        fillClipPictureMenu(&menu, rig.history, rig.settings.clipRecSize, QStringLiteral("[none]"));
        QCOMPARE(menu.actions().size(), 2);
        // The menu is shown and exposed so that grab() can render the item widgets as they appear
        // on screen.
        menu.popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        for (QAction *a : menu.actions()) {
            QVERIFY(qobject_cast<QWidgetAction *>(a));
            // The picture is carried by the widget, not by the caption, so every caption is empty.
            QVERIFY(a->text().isEmpty());
        }
        // The test relies on findChildren returning the item widgets in menu order.
        const QList<QWidget *> items =
            menu.findChildren<QWidget *>(QStringLiteral("clipPictureItem"));
        QCOMPARE(items.size(), 2);
        for (QWidget *item : items)
            QCOMPARE(item->size(), QSize(40, 40));
        // Number 1 (green) comes first and shows its own thumbnail.
        QCOMPARE(items[0]->grab().toImage().pixelColor(20, 20), QColor(Qt::green));
        QCOMPARE(items[1]->grab().toImage().pixelColor(20, 20), QColor(Qt::red));

        // Clicking at (20, 20) hits the centre of the 40 by 40 red item; QTRY_VERIFY then polls
        // until the menu has closed.
        QTest::mouseClick(items[1], Qt::LeftButton, {}, QPoint(20, 20));
        QTRY_VERIFY(!menu.isVisible());
        QCOMPARE(rig.clipboard.image().pixelColor(0, 0), QColor(Qt::red));
        // The first picture menu entry gives a slot index into pictureSlots(); that slot holding
        // red shows the chosen picture moved to the top.
        QCOMPARE(rig.history.pictureSlots()[rig.history.pictureMenuEntries().first().slot]
                     .picture()
                     .pixelColor(0, 0),
                 QColor(Qt::red));
    }
};

// A full QApplication is needed here because menus and widgets are created and shown.
QTEST_MAIN(TestToolMenus)
#include "tst_toolmenus.moc"
