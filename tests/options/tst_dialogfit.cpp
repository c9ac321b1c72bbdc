// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing in the dialogs is cut off: every caption fits its control on every
// page, in both shipped languages, at 96 and 144 dots per inch, in a light
// and a dark palette. With VP_SHOT_DIR set, each page is also saved there as
// a picture (scripts/dialog-screenshots.sh makes the set the help and the
// README show).
#include <QtTest>

#include "TestSupport.h"
#include "dialogs/MoveDialog.h"
#include "dialogs/MoveDialogHost.h"
#include "dialogs/OpenDialog.h"
#include "fakes/FakeMoveHost.h"
#include "fakes/RecordingOptionsHost.h"
#include "lang/LanguageFile.h"
#include "options/LanguagePage.h"
#include "options/OptionsDialog.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

using namespace vp;

namespace {

// Paths to the two shipped language files, built at compile time from VP_SOURCE_DIR.
const QString kEnglish = QStringLiteral(VP_SOURCE_DIR "/data/lang_vp_english.str");
const QString kJapanese = QStringLiteral(VP_SOURCE_DIR "/data/lang_vp_japanese.str");

QPalette darkPalette()
{
    // Only these roles are set. All others keep the values a default-constructed QPalette has.
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 32));
    p.setColor(QPalette::AlternateBase, QColor(50, 50, 54));
    p.setColor(QPalette::Text, QColor(235, 235, 235));
    p.setColor(QPalette::Button, QColor(60, 60, 64));
    p.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    p.setColor(QPalette::Highlight, QColor(60, 130, 220));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

QString textOfCaption(QWidget *w)
{
    // Gives the text of a button or a label, for the failure report. Any other widget gives an
    // empty string.
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    return QString();
}

QString rectText(const QRect &r)
{
    // Formats a rectangle as "x,y wxh", for example "10,20 100x30".
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The visible captions inside `root` narrower than their text needs.
QStringList cutOff(QWidget *root)
{
    QStringList cut;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // Controls hidden within the window, or zero pixels wide, cannot show a cut caption and
        // are skipped.
        if (!w->isVisibleTo(root->window()) || w->width() <= 0)
            continue;
        int need = 0;
        // A button with text needs its minimum size hint's width. A label that does not wrap and
        // shows text rather than a picture needs its text's advance plus its margin on both sides.
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().trimmed().isEmpty())
            need = b->minimumSizeHint().width();
        else if (auto *l = qobject_cast<QLabel *>(w);
                 l && !l->wordWrap() && !l->text().trimmed().isEmpty() && l->pixmap().isNull())
            need = l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->margin();
        // A control pushed past the edge of what shows of the page (the tab
        // widget's stack) or of the window is cut off too.
        QWidget *frame = root->isWindow() ? root : root->parentWidget();
        // The control's rectangle in the coordinates of the frame, which is the window itself or
        // the page's parent, the tab widget's stack.
        const QRect inFrame(w->mapTo(frame, QPoint(0, 0)), w->size());
        // Controls whose parent or grandparent is a scroll area may be scrolled out of view, so
        // they are exempt from the edge check.
        const bool scrolled = qobject_cast<QAbstractScrollArea *>(w->parentWidget()) ||
                              (w->parentWidget() && qobject_cast<QAbstractScrollArea *>(
                                                        w->parentWidget()->parentWidget()));
        if (!scrolled && !frame->rect().contains(inFrame))
            cut << QStringLiteral("%1 %2 outside %3")
                       .arg(w->objectName(), rectText(inFrame), rectText(frame->rect()));
        // A framed box squeezed below what it holds loses part of its frame.
        if (qobject_cast<QFrame *>(w) && !qobject_cast<QAbstractScrollArea *>(w) && w->layout() &&
            (w->width() < w->minimumSizeHint().width() ||
             w->height() < w->minimumSizeHint().height()))
            cut << QStringLiteral("%1 squeezed to %2x%3 (needs %4x%5)")
                       .arg(w->objectName())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(w->minimumSizeHint().width())
                       .arg(w->minimumSizeHint().height());
        // One pixel of slack is allowed: a need of 101 in a control 100 wide passes, and 102
        // fails.
        if (need > w->width() + 1)
            cut << QStringLiteral("%1 \"%2\" (%3 < %4)")
                       .arg(w->objectName(), textOfCaption(w))
                       .arg(w->width())
                       .arg(need);
    }
    return cut;
}

void saveShot(QWidget *w, const QString &name)
{
    // Without VP_SHOT_DIR nothing is saved. With it, the folder is created if needed and the grab
    // is written as name.png.
    const QString dir = qEnvironmentVariable("VP_SHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

} // namespace

// dir_ lives as long as the test object, so every row shares one temporary data folder.
class TestDialogFit : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    // Two languages, two resolutions and two palettes give eight rows, tagged for example
    // "en-96-light" or "ja-144-dark".
    void captionsFit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<bool>("dark");
        for (const auto &[tag, file] : {std::pair{"en", kEnglish}, std::pair{"ja", kJapanese}})
            for (double dpi : {96.0, 144.0})
                for (bool dark : {false, true})
                    QTest::addRow("%s-%d-%s", tag, int(dpi), dark ? "dark" : "light")
                        << file << dpi << dark;
    }
    void captionsFit()
    {
        QFETCH(QString, language);
        QFETCH(double, dpi);
        QFETCH(bool, dark);
        // The palette is saved so that a dark row does not leave the application dark for the rows
        // after it.
        const QPalette before = QApplication::palette();
        if (dark)
            QApplication::setPalette(darkPalette());
        const QString tag = QString::fromLatin1(QTest::currentDataTag());

        vptest::RecordingOptionsHost host;
        host.dataPaths = DataPaths(dir_.filePath(QStringLiteral("data")));
        QDir().mkpath(host.dataPaths.dataDir());
        host.s.langFileName = language;
        host.dpi = dpi;
        // The name is copied because loadLanguage may rewrite the string it is given.
        QString file = language;
        host.lang = loadLanguage(&file, host.dataPaths);
        QStringList cut;
        {
            // Each dialog lives in its own block and is destroyed before the next one is built.
            Tfrm_opt d(host);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QTabWidget *tabs = d.pageControl();
            for (int i = 0; i < tabs->count(); ++i) {
                // Switching to a tab and processing events lets its layout run before its controls
                // are measured.
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                // Each fault is prefixed with the page's object name, so the report says which
                // page it came from.
                for (const QString &c : cutOff(tabs->widget(i)))
                    cut << tabs->widget(i)->objectName() + QStringLiteral(": ") + c;
                saveShot(&d, QStringLiteral("options-%1-%2-%3")
                                 .arg(tag)
                                 .arg(i + 1)
                                 .arg(tabs->widget(i)->objectName()));
            }
        }
        {
            OpenDialogContext c;
            c.settings = &host.s;
            c.language = &host.lang;
            c.paths = host.dataPaths;
            c.logicalDpi = dpi;
            c.roots = {QStringLiteral("/"), dir_.path()};
            // The open dialog is set to choose a language file and, on the next line, opened on
            // the shipped data folder, so it lists the real language files.
            Tfrm_open open(c, ChooserRequest{ChooserTarget::Language, 0, kLanguageFileFilter},
                           nullptr);
            open.setFolder(QFileInfo(kEnglish).absolutePath());
            open.show();
            QVERIFY(QTest::qWaitForWindowExposed(&open));
            for (const QString &cutText : cutOff(&open))
                cut << QStringLiteral("Tfrm_open: ") + cutText;
            saveShot(&open, QStringLiteral("open-%1").arg(tag));
        }
        {
            // The move dialog runs on a fake host with a single screen at the row's resolution.
            FakeMoveHost moveHost;
            moveHost.screens = vptest::oneScreen();
            moveHost.screens.logicalDpi = dpi;
            MoveMemory memory;
            Tfrm_move move(moveHost, memory);
            move.show();
            QVERIFY(QTest::qWaitForWindowExposed(&move));
            for (const QString &c : cutOff(&move))
                cut << QStringLiteral("Tfrm_move: ") + c;
            saveShot(&move, QStringLiteral("move-%1").arg(tag));
        }
        QApplication::setPalette(before);
        // Faults from all three dialogs are reported together, one per line.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }
};

QTEST_MAIN(TestDialogFit)
#include "tst_dialogfit.moc"
