// SPDX-License-Identifier: GPL-3.0-or-later
// Every control a screen reader can reach in the dialogs has a name, in
// either shipped language, and the names say which field is which.
#include <QtTest>

#include "TestSupport.h"
#include "dialogs/MessageWindow.h"
#include "dialogs/MoveDialog.h"
#include "dialogs/MoveDialogHost.h"
#include "dialogs/OpenDialog.h"
#include "fakes/FakeMoveHost.h"
#include "fakes/RecordingOptionsHost.h"
#include "lang/DialogCaptions.h"
#include "lang/LanguageFile.h"
#include "options/LauncherPage.h"
#include "options/OptionsDialog.h"
#include "options/OptionsPage.h"

#include <QAccessible>
#include <QListWidget>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

using namespace vp;

namespace {

const QString kEnglish = QStringLiteral(VP_SOURCE_DIR "/data/lang_vp_english.str");
const QString kJapanese = QStringLiteral(VP_SOURCE_DIR "/data/lang_vp_japanese.str");

// Roles a user can act on or type into. Labels, groups and panes are not listed, so the walk asks
// no name of them but still descends into them.
bool interactive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

// Gives the object name, class name and role number in hexadecimal for the failure message, or "?"
// when no QObject backs the interface.
QString describe(QAccessibleInterface *iface)
{
    QObject *o = iface->object();
    return QStringLiteral("%1 (role %2)")
        .arg(o ? o->objectName() + u'/' + QString::fromLatin1(o->metaObject()->className())
               : QStringLiteral("?"))
        .arg(int(iface->role()), 0, 16);
}

// Walks the accessible tree below `iface` and lists the visible interactive
// elements without a name; `names` collects every name by object name.
void walk(QAccessibleInterface *iface, QStringList &unnamed, QHash<QString, QString> &names,
          int depth = 0)
{
    // The depth limit of 40 ends the recursion on a tree that is very deep or loops back on
    // itself.
    if (!iface || depth > 40)
        return;
    // An invisible element is skipped together with everything below it. So only the tab page in
    // front is checked, and the options test brings each page forward in turn.
    if (iface->state().invisible)
        return;
    if (interactive(iface->role())) {
        // The name is trimmed, so a name made only of blanks counts as missing.
        const QString name = iface->text(QAccessible::Name).trimmed();
        if (name.isEmpty())
            unnamed << describe(iface);
        // Only elements with an object name are recorded. A later element with the same object
        // name replaces the earlier entry.
        if (QObject *o = iface->object(); o && !o->objectName().isEmpty())
            names.insert(o->objectName(), name);
    }
    // Table cells and headers are named by their contents.
    if (iface->role() == QAccessible::Table || iface->role() == QAccessible::List ||
        iface->role() == QAccessible::Tree)
        return;
    // The return above stops at lists, tables and trees, so only their own name is checked and not
    // each cell's.
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), unnamed, names, depth + 1);
}

// The result of one walk: readable descriptions of the unnamed elements, and each recorded
// element's name keyed by its object name.
struct Walked {
    QStringList unnamed;
    QHash<QString, QString> names;
};

// Starts the walk at the window's own accessible interface, at depth 0.
Walked walkWindow(QWidget *window)
{
    Walked w;
    walk(QAccessible::queryAccessibleInterface(window), w.unnamed, w.names);
    return w;
}

} // namespace

// dir_ is a temporary folder shared by every test function. The options host and the open dialog
// take their data directory from it.
class TestAccessibility : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    // Runs the options check once per shipped language file.
    void everyOptionsControlIsNamed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << kEnglish;
        QTest::newRow("Japanese") << kJapanese;
    }
    void everyOptionsControlIsNamed()
    {
        QFETCH(QString, language);
        vptest::RecordingOptionsHost host;
        host.dataPaths = DataPaths(dir_.filePath(QStringLiteral("data")));
        QDir().mkpath(host.dataPaths.dataDir());
        host.s.langFileName = language;
        // loadLanguage takes the file name by pointer, so it gets a copy and `language` stays as
        // fetched.
        QString file = language;
        host.lang = loadLanguage(&file, host.dataPaths);
        Tfrm_opt d(host);
        d.show();
        QTabWidget *tabs = d.pageControl();
        QHash<QString, QString> names;
        // Each tab is made current before the walk, because hidden pages are skipped. The names of
        // all pages are gathered into one hash.
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            const Walked w = walkWindow(&d);
            QVERIFY2(w.unnamed.isEmpty(),
                     qPrintable(tabs->widget(i)->objectName() + QStringLiteral(": ") +
                                w.unnamed.join(QStringLiteral(", "))));
            names.insert(w.names);
        }

        // The four transparency sliders say which window each one is for.
        QSet<QString> sliders;
        // The set reaches four entries only when the four sliders' accessible names all differ.
        for (const char *s :
             {"cus_scrTransMain", "cus_scrTransOpt", "cus_scrTransOpen", "cus_scrTransMsg"})
            sliders.insert(d.findChild<QSlider *>(QLatin1String(s))->accessibleName());
        QCOMPARE(sliders.size(), 4);
        // Fields beside the same unit are told apart by what they belong to.
        const QString from =
            d.findChild<QWidget *>(QStringLiteral("tmp_edtHour1"))->focusProxy()->accessibleName();
        const QString until =
            d.findChild<QWidget *>(QStringLiteral("tmp_edtHour2"))->focusProxy()->accessibleName();
        QVERIFY2(from != until, qPrintable(from));
        // The arrows are named after the field they step.
        QWidget *hour = d.findChild<QWidget *>(QStringLiteral("tmr_edtHour"));
        const QString hourName = hour->focusProxy()->accessibleName();
        QVERIFY(!hourName.isEmpty());
        // The hour field holds exactly two tool buttons, its up and down arrows. Each name must
        // begin with the field's name, and the two names must differ.
        const auto arrows = hour->findChildren<QToolButton *>();
        QCOMPARE(arrows.size(), 2);
        for (QToolButton *arrow : arrows)
            QVERIFY2(arrow->accessibleName().startsWith(hourName),
                     qPrintable(arrow->accessibleName()));
        QVERIFY(arrows[0]->accessibleName() != arrows[1]->accessibleName());
    }

    // Only langFileName changes between the two dialogs. The first dialog is built and destroyed
    // inside the block, so the second is a fresh one built from the Japanese file.
    void namesFollowTheLanguage()
    {
        vptest::RecordingOptionsHost host;
        host.dataPaths = DataPaths(dir_.filePath(QStringLiteral("data")));
        host.s.langFileName = kEnglish;
        QString english;
        {
            Tfrm_opt d(host);
            d.show();
            english = d.findChild<QWidget *>(QStringLiteral("tms_edtYear"))
                          ->focusProxy()
                          ->accessibleName();
        }
        host.s.langFileName = kJapanese;
        Tfrm_opt d(host);
        d.show();
        const QString japanese =
            d.findChild<QWidget *>(QStringLiteral("tms_edtYear"))->focusProxy()->accessibleName();
        QVERIFY(!english.isEmpty());
        QVERIFY(!japanese.isEmpty());
        QVERIFY2(english != japanese, qPrintable(english));
    }

    // Each window lives in a block of its own and is destroyed before the next is built.
    void auxiliaryWindowsAreNamed()
    {
        ClockSettings settings;
        LanguageTexts language;
        {
            Tfrm_msg msg(settings, language);
            msg.show();
            const Walked w = walkWindow(&msg);
            QVERIFY2(w.unnamed.isEmpty(), qPrintable(w.unnamed.join(u',')));
        }
        {
            // A fired timer's message with its snooze row, in the English defaults.
            Tfrm_msg msg(settings, language);
            // Only snooze.offered is set on top of the plain texts, which puts the snooze button
            // and minutes list into the window.
            MessageTexts fired{QStringLiteral("Timer 1"), QStringLiteral("Alarm"), QString(),
                               QStringLiteral("Stand up"), 2};
            fired.snooze.offered = true;
            msg.showMessage(fired);
            const Walked w = walkWindow(&msg);
            QVERIFY2(w.unnamed.isEmpty(), qPrintable(w.unnamed.join(u',')));
            QCOMPARE(w.names.value(QStringLiteral("msg_btnSnooze")), language.langMainSnooze);
            // The minutes list box says its choice and what it is for.
            auto *choice = msg.findChild<QWidget *>(QStringLiteral("msg_cmbSnooze"));
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(choice);
            // With default settings the list's current choice is 5 minutes, and its Value text is
            // the language's minutes format filled with 5.
            QCOMPARE(iface->text(QAccessible::Value), language.langMainSnoozeMinutes.arg(5));
            QCOMPARE(iface->text(QAccessible::Description), language.langMainSnoozeFor);
            QVERIFY(!w.names.value(QStringLiteral("msg_cmbSnooze")).isEmpty());
        }
        {
            FakeMoveHost host;
            host.screens = vptest::oneScreen();
            MoveMemory memory;
            Tfrm_move move(host, memory);
            move.show();
            const Walked w = walkWindow(&move);
            QVERIFY2(w.unnamed.isEmpty(), qPrintable(w.unnamed.join(u',')));
            QVERIFY(w.names.value(QStringLiteral("move_edtLeft")) !=
                    w.names.value(QStringLiteral("move_edtTop")));
        }
        {
            // The roots include the temporary folder, which setFolder then opens, so the dialog
            // lists a real folder.
            OpenDialogContext c;
            c.settings = &settings;
            c.language = &language;
            c.paths = DataPaths(dir_.filePath(QStringLiteral("data")));
            c.roots = {QStringLiteral("/"), dir_.path()};
            Tfrm_open open(c, ChooserRequest{102, 0, QStringLiteral("All (*.*)|*.*")}, nullptr);
            open.setFolder(dir_.path());
            open.show();
            const Walked w = walkWindow(&open);
            QVERIFY2(w.unnamed.isEmpty(), qPrintable(w.unnamed.join(u',')));
        }
    }

    // A dark theme's light text stays on the theme's dark base.
    void launcherListIsReadableInADarkTheme()
    {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(40, 40, 40));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::Text, QColor(235, 235, 235));
        // The old palette is put back right after the grab and before any check. A failing QVERIFY
        // returns at once, and the dark palette would otherwise stay on for the tests that follow.
        const QPalette before = QApplication::palette();
        QApplication::setPalette(dark);

        vptest::RecordingOptionsHost host;
        LauncherPage page(host.fileIcons(), host.shell());
        auto *list = page.findChild<QListWidget *>(QStringLiteral("laun_list"));
        QVERIFY(list);
        // A long run of a wide letter gives the row plenty of text pixels to find the lightest
        // value among.
        list->addItem(QStringLiteral("WWWWWWWWWWWWWWWW"));
        page.resize(600, 400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The grab is in device pixels, which is why every coordinate below is scaled by the
        // device pixel ratio.
        const QImage shot = list->viewport()->grab().toImage();
        QApplication::setPalette(before);

        // The lightest and darkest pixels of the first row: the text and its
        // background. Their contrast ratio must reach the readable 4.5.
        const QRect row = list->visualItemRect(list->item(0));
        // Luminance lies between 0 and 1, so these starting values are replaced by the first
        // pixel.
        double lightest = 0, darkest = 1;
        // sRGB relative luminance. The channels are weighted 0.2126, 0.7152 and 0.0722, and those
        // weights add up to 1, so a grey's luminance equals its linearised channel value.
        auto luminance = [](QColor c) {
            auto channel = [](double v) {
                // Linearises one channel. Values up to 0.03928 are scaled linearly; larger values
                // follow the 2.4 power curve.
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
                   0.0722 * channel(c.blueF());
        };
        const double dpr = shot.devicePixelRatio();
        // The scan covers the first item's rows and runs from x = 0 to the item's right edge, kept
        // within the image width.
        for (int y = int(row.top() * dpr); y < int(row.bottom() * dpr); ++y)
            for (int x = 0; x < int(row.right() * dpr) && x < shot.width(); ++x) {
                const double l = luminance(shot.pixelColor(x, y));
                lightest = std::max(lightest, l);
                darkest = std::min(darkest, l);
            }
        // Worked example with the palette set above: text 235 gives about 0.831 and base 30 about
        // 0.013, so the ratio is (0.831 + 0.05) / (0.013 + 0.05), about 14. White text on a white
        // base would give 1.
        const double contrast = (lightest + 0.05) / (darkest + 0.05);
        QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
        // And the background is the theme's, not white.
        QVERIFY2(luminance(shot.pixelColor(int(row.right() * dpr) - 2,
                                           int(row.center().y() * dpr))) < 0.2,
                 "the list's base is not the theme's");
    }
};

// Creates the application object that the widgets need and runs every private slot, once per data
// row where a _data slot exists.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
