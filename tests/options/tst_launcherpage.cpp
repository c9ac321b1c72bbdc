// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog's launcher page: the stored selection, the highlight and
// the counter through Add, Delete, Up and Down; dragging rows; drops and the
// 100-entry limit; the icon preview; and what OK hands back.
#include "TestSupport.h"
#include "fakes/FakeFileIconSource.h"
#include "fakes/FakeShellService.h"
#include "options/LauncherPage.h"
#include "platform/FileIconSource.h"
#include "platform/ShellService.h"
#include "tools/LauncherList.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

using namespace vp;

namespace {

// A 32×32 image of one colour. The preview test tells the images apart by the colour of the centre
// pixel.
QImage solid(QColor colour)
{
    return vptest::solid(32, 32, colour);
}

// Entries "0" to "n-1", so each entry's text is its starting row, and any reordering can be read
// off the joined list.
QStringList numbered(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QString::number(i);
    return list;
}

} // namespace

class TestLauncherPage : public QObject {
    Q_OBJECT

private:
    FakeFileIconSource icons_;
    FakeShellService shell_;
    // Four single-colour images given to the page. Going by the preview test's data rows, red is
    // shown for a web address, green for a mail address and blue for a path that names nothing.
    const LauncherChips chips_{solid(Qt::white), solid(Qt::red), solid(Qt::green), solid(Qt::blue)};

    // The page is loaded, sized and shown, so row rectangles and the viewport height that the
    // mouse tests use have real values.
    std::unique_ptr<LauncherPage> makePage(int entries)
    {
        auto page = std::make_unique<LauncherPage>(icons_, shell_, nullptr, chips_);
        page->load(numbered(entries));
        page->resize(900, 500);
        page->show();
        return page;
    }
    // Found by object name; a rename makes these return null, and the test then crashes instead of
    // failing.
    static QListWidget *list(LauncherPage &page)
    {
        return page.findChild<QListWidget *>(QStringLiteral("laun_list"));
    }
    static QLineEdit *edit(LauncherPage &page)
    {
        return page.findChild<QLineEdit *>(QStringLiteral("laun_edtFile"));
    }
    // Builds and sends a mouse event straight to the viewport. Press and release report the left
    // button as the one that changed. A move reports none, and `held` says whether the left button
    // is still down, which is how the drag test tells a drag from a plain move.
    static void mouse(QWidget *viewport, QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        QMouseEvent e(type, at, viewport->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &e);
    }
    // Centre of a row's rectangle in viewport coordinates, the same coordinates the mouse events
    // use.
    static QPoint rowCentre(QListWidget *l, int row)
    {
        return l->visualItemRect(l->item(row)).center();
    }

private slots:
    void operationsKeepHighlightSelectionAndCounterInStep_data();
    void operationsKeepHighlightSelectionAndCounterInStep();
    void addRefusesFullEmptyAndMultiLineEntries_data();
    void addRefusesFullEmptyAndMultiLineEntries();
    void dropsKeepTheLimit_data();
    void dropsKeepTheLimit();
    void fileDropOnTheListAddsLocalFiles();
    void draggingRowsReordersOnlyFromARow();
    void clickingTheHighlightedRowBringsItsEntryBack();
    void previewFollowsTheTypedEntry_data();
    void previewFollowsTheTypedEntry();
    void okHandsTheListBackAndOpeningStartsAtTheTop();
};

void TestLauncherPage::operationsKeepHighlightSelectionAndCounterInStep_data()
{
    QTest::addColumn<int>("count");
    // Steps are separated by spaces and run in order; any other letter is ignored.
    QTest::addColumn<QString>("steps"); // cN click row N, u Up, d Down, x Delete
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("highlight");
    // The counter is one-based: it shows highlight + 1, and "0" when nothing is highlighted.
    QTest::addColumn<QString>("counter");

    // Row 2 moved up once gives "0 2 1 3 4". The highlight follows the moved entry to row 1, so
    // the counter reads "2".
    QTest::newRow("third up") << 5 << "c2 u"
                              << "0 2 1 3 4" << 1 << "2";
    // Delete takes the highlighted entry (the moved one) and the highlight
    // stays on the row, now the next entry.
    QTest::newRow("third up, delete") << 5 << "c2 u x"
                                      << "0 1 3 4" << 1 << "2";
    // Entry 1 moved down twice goes from row 1 to row 3: "0 2 3 1 4", with highlight 3 and counter
    // "4".
    QTest::newRow("down twice") << 5 << "c1 d d"
                                << "0 2 3 1 4" << 3 << "4";
    // Down on the last row and Up on the first row change neither the order nor the highlight.
    QTest::newRow("down at the end") << 5 << "c4 d"
                                     << "0 1 2 3 4" << 4 << "5";
    QTest::newRow("up at the top") << 5 << "c0 u"
                                   << "0 1 2 3 4" << 0 << "1";
    // Deleting the last row moves the highlight to the new last row, 3, rather than clearing it.
    QTest::newRow("delete the last") << 5 << "c4 x"
                                     << "0 1 2 3" << 3 << "4";
    // From three entries, two deletes at the end leave "0", with the highlight following the end
    // down to row 0.
    QTest::newRow("delete twice from the end") << 3 << "c2 x x"
                                               << "0" << 0 << "1";
    // Deleting the only entry leaves an empty list with nothing highlighted and the counter at
    // "0".
    QTest::newRow("delete the only entry") << 1 << "c0 x"
                                           << "" << -1 << "0";
    // With no current row, Delete, Up and Down do nothing.
    QTest::newRow("delete with nothing highlighted") << 3 << "x"
                                                     << "0 1 2" << -1 << "0";
    QTest::newRow("up with nothing highlighted") << 3 << "u d"
                                                 << "0 1 2" << -1 << "0";
    // Delete on an empty list must not fail.
    QTest::newRow("delete on an empty list") << 0 << "x"
                                             << "" << -1 << "0";
}

void TestLauncherPage::operationsKeepHighlightSelectionAndCounterInStep()
{
    QFETCH(int, count);
    QFETCH(QString, steps);
    QFETCH(QString, order);
    QFETCH(int, highlight);
    QFETCH(QString, counter);

    auto page = makePage(count);
    // Splitting skips empty parts, so a row whose steps text is empty would run no steps.
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        // cN sets the current row directly, as a click would, and the page must pick up the
        // highlight from the list's own signal.
        if (step.startsWith(u'c'))
            list(*page)->setCurrentRow(step.mid(1).toInt());
        else if (step == u"u")
            page->laun_btnUp_Click();
        else if (step == u"d")
            page->laun_btnDown_Click();
        else if (step == u"x")
            page->laun_btnDel_Click();
    }
    QCOMPARE(page->entries().join(u' '), order);
    // The widget and the page's entry list must agree on the count after every sequence of steps.
    QCOMPARE(list(*page)->count(), page->entries().size());
    QCOMPARE(list(*page)->currentRow(), highlight);
    // The page's own idea of the highlighted row must match the view's current row.
    QCOMPARE(page->highlightedRow(), highlight);
    // The stored selection never goes below 0: with nothing highlighted (-1) it is 0.
    QCOMPARE(page->selection(), std::max(highlight, 0));
    QCOMPARE(page->counterText(), counter);
    // When a row is highlighted, the file edit shows that row's entry.
    if (highlight >= 0)
        QCOMPARE(edit(*page)->text(), page->entries().at(highlight));
}

void TestLauncherPage::addRefusesFullEmptyAndMultiLineEntries_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // The notice column holds the language key of the expected notice; it is empty when the entry
    // should be added.
    QTest::addColumn<QString>("notice"); // first key, empty when added

    QTest::newRow("added") << 3 << "/usr/bin/tool"
                           << "";
    // A duplicate text is accepted; the page does not check for repeats.
    QTest::newRow("a text already listed") << 3 << "1"
                                           << "";
    // 99 entries plus one reaches 100 and is still accepted, and the next row shows that 100 is
    // the limit.
    QTest::newRow("99th + 1") << 99 << "x"
                              << "";
    QTest::newRow("full") << 100 << "x"
                          << "langOptLauncherNotAdd1";
    // The full list is told before the empty edit.
    QTest::newRow("full and empty") << 100 << ""
                                    << "langOptLauncherNotAdd1";
    // With room in the list, an empty edit gives its own notice, separate from the full list's.
    QTest::newRow("empty") << 3 << ""
                           << "langOptAllTimerNotView1";
    // A line feed or a carriage return anywhere in the text refuses it, with the same notice for
    // both.
    QTest::newRow("line feed") << 3 << "a\nb"
                               << "langOptAllTimerNotFile1";
    QTest::newRow("carriage return") << 3 << "a\rb"
                                     << "langOptAllTimerNotFile1";
}

void TestLauncherPage::addRefusesFullEmptyAndMultiLineEntries()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QFETCH(QString, notice);

    auto page = makePage(count);
    // The spy is attached before Add, so any notice counted comes from this click alone.
    QSignalSpy notices(page.get(), &LauncherPage::noticeRequested);
    page->setFilePath(text);
    page->laun_btnAdd_Click();

    if (notice.isEmpty()) {
        QCOMPARE(notices.size(), 0);
        QCOMPARE(page->entries().size(), count + 1);
        QCOMPARE(page->entries().last(), text);
        // The new entry sits at the old count as a row index, and it becomes the highlighted row.
        QCOMPARE(list(*page)->currentRow(), count);
        QCOMPARE(page->counterText(), QString::number(count + 1));
        // The edit keeps the added text rather than being cleared.
        QCOMPARE(edit(*page)->text(), text);
    } else {
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().at(0).toString(), notice);
        // The fifth argument of the notice is 1 in every refused case.
        QCOMPARE(notices.first().at(4).toInt(), 1);
        // A refusal leaves the list exactly as loaded.
        QCOMPARE(page->entries(), numbered(count));
    }
}

void TestLauncherPage::dropsKeepTheLimit_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<bool>("added");

    // 99 + 2 would make 101, and the whole drop is refused rather than cut down to fit.
    QTest::newRow("99 + 2") << 99 << QStringList{"/a", "/b"} << false;
    QTest::newRow("99 + 1") << 99 << QStringList{"/a"} << true;
    // 98 + 2 makes exactly 100, so both entries go in.
    QTest::newRow("98 + 2") << 98 << QStringList{"/a", "/b"} << true;
    // Entries of any extension are accepted, with nothing to match.
    QTest::newRow("0 + 3, any kind") << 0 << QStringList{"/s.gm1", "/l.str", "/c"} << true;
    // One name with a line break refuses every file in the drop, not just that one.
    QTest::newRow("a name with a line break") << 2 << QStringList{"/a", "/b\nc"} << false;
}

void TestLauncherPage::dropsKeepTheLimit()
{
    QFETCH(int, count);
    QFETCH(QStringList, dropped);
    QFETCH(bool, added);

    auto page = makePage(count);
    QSignalSpy notices(page.get(), &LauncherPage::noticeRequested);
    page->dropFiles(dropped);
    if (added) {
        // Dropped entries are appended in the order given, after the existing ones.
        QCOMPARE(page->entries(), numbered(count) + dropped);
        QCOMPARE(page->counterText(), QString::number(count + dropped.size()));
        // The last dropped entry becomes the highlighted row.
        QCOMPARE(list(*page)->currentRow(), count + dropped.size() - 1);
        QCOMPARE(notices.size(), 0);
    } else {
        QCOMPARE(page->entries(), numbered(count));
        QCOMPARE(notices.size(), 1);
    }
}

void TestLauncherPage::fileDropOnTheListAddsLocalFiles()
{
    auto page = makePage(1);
    QWidget *viewport = list(*page)->viewport();
    QMimeData data;
    // Two local files around a web address; only the local ones may become entries.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/one.txt")),
                  QUrl(QStringLiteral("https://example.org/")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/two"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    // The drag must be accepted on entry, or Qt would never deliver the drop.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    // Local paths are appended in order after the existing "0", and the web address is skipped.
    QCOMPARE(page->entries(), (QStringList{"0", "/tmp/one.txt", "/tmp/two"}));
}

void TestLauncherPage::draggingRowsReordersOnlyFromARow()
{
    auto page = makePage(4);
    QListWidget *l = list(*page);
    QWidget *viewport = l->viewport();

    // A press below the last row drags nothing, wherever the pointer goes.
    const QPoint empty(10, viewport->height() - 3);
    // The point lies below the last of the four rows, so no row is under the press.
    QVERIFY(!l->indexAt(empty).isValid());
    mouse(viewport, QEvent::MouseButtonPress, empty, Qt::LeftButton);
    mouse(viewport, QEvent::MouseMove, rowCentre(l, 1), Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, rowCentre(l, 1), Qt::NoButton);
    // A press that starts outside any row drags nothing, even though the pointer then moves over a
    // row with the button held.
    QCOMPARE(page->entries().join(u' '), QStringLiteral("0 1 2 3"));

    // Row 0 dragged down to row 2, one row at a time.
    mouse(viewport, QEvent::MouseButtonPress, rowCentre(l, 0), Qt::LeftButton);
    // Each move over the next row shifts the dragged entry one step, so passing through row 1
    // matters on the way to row 2.
    mouse(viewport, QEvent::MouseMove, rowCentre(l, 1), Qt::LeftButton);
    mouse(viewport, QEvent::MouseMove, rowCentre(l, 2), Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, rowCentre(l, 2), Qt::NoButton);
    // Entry 0 ends at row 2, giving "1 2 0 3"; it stays highlighted and the counter reads "3".
    QCOMPARE(page->entries().join(u' '), QStringLiteral("1 2 0 3"));
    QCOMPARE(l->currentRow(), 2);
    QCOMPARE(page->counterText(), QStringLiteral("3"));

    // After the release, moving the pointer drags nothing.
    mouse(viewport, QEvent::MouseMove, rowCentre(l, 3), Qt::NoButton);
    // A move with no button held after the release must not continue the earlier drag.
    QCOMPARE(page->entries().join(u' '), QStringLiteral("1 2 0 3"));
}

void TestLauncherPage::clickingTheHighlightedRowBringsItsEntryBack()
{
    auto page = makePage(3);
    QListWidget *l = list(*page);
    // Clicking row 1 highlights it and puts its entry, "1", into the edit.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, rowCentre(l, 1));
    QCOMPARE(edit(*page)->text(), QStringLiteral("1"));
    page->setFilePath(QStringLiteral("typed"));
    // A second click on the row that is already highlighted brings its entry back over the typed
    // text, although the current row does not change.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, rowCentre(l, 1));
    QCOMPARE(edit(*page)->text(), QStringLiteral("1"));
    QCOMPARE(page->counterText(), QStringLiteral("2"));
}

void TestLauncherPage::previewFollowsTheTypedEntry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour"); // invalid: no preview

    // An invalid colour means no preview is expected at all.
    QTest::newRow("empty") << "" << QColor();
    QTest::newRow("web") << "https://example.org" << QColor(Qt::red);
    // An address missing its leading 'h' is still shown as a web address.
    QTest::newRow("web without its h") << "ttp://example.org" << QColor(Qt::red);
    QTest::newRow("mail") << "someone@example.org" << QColor(Qt::green);
    QTest::newRow("names nothing") << "/no/such/file" << QColor(Qt::blue);
}

void TestLauncherPage::previewFollowsTheTypedEntry()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);

    auto page = makePage(0);
    // A web address is set first, so the empty row checks that a shown preview is cleared, not
    // just that the page starts with none.
    page->setFilePath(QStringLiteral("https://first"));
    page->setFilePath(text);
    if (!colour.isValid()) {
        QVERIFY(page->preview().isNull());
        return;
    }
    // The preview is one of the page's images, told apart by its centre pixel.
    QCOMPARE(page->preview().size(), QSize(32, 32));
    QCOMPARE(page->preview().pixelColor(16, 16), colour);
}

void TestLauncherPage::okHandsTheListBackAndOpeningStartsAtTheTop()
{
    auto page = makePage(3);
    // Loading highlights nothing, so the counter starts at "0".
    QCOMPARE(list(*page)->currentRow(), -1);
    QCOMPARE(page->counterText(), QStringLiteral("0"));
    // Row 2 moved up gives "0 2 1", and "/new" is then added at the end.
    list(*page)->setCurrentRow(2);
    page->laun_btnUp_Click();
    page->setFilePath(QStringLiteral("/new"));
    page->laun_btnAdd_Click();

    LauncherList clock;
    // The clock's list starts with "old", so the comparison shows that apply replaces the list
    // rather than appending to it.
    clock.setEntries({QStringLiteral("old")});
    page->apply(clock);
    QCOMPARE(clock.entries(), (QStringList{"0", "2", "1", "/new"}));

    // Opening again starts from the clock's list, with nothing highlighted.
    page->load(clock.entries());
    // Loading the applied list again shows all four entries, still with nothing highlighted.
    QCOMPARE(list(*page)->count(), 4);
    QCOMPARE(list(*page)->currentRow(), -1);
    QCOMPARE(page->selection(), 0);
    QCOMPARE(page->counterText(), QStringLiteral("0"));

    // The All button empties the list, resets the counter and clears the preview.
    page->laun_btnAll_Click();
    QVERIFY(page->entries().isEmpty());
    QCOMPARE(page->counterText(), QStringLiteral("0"));
    QVERIFY(page->preview().isNull());
}

QTEST_MAIN(TestLauncherPage)
#include "tst_launcherpage.moc"
