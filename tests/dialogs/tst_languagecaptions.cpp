// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "dialogs/LanguageCaptions.h"
#include "settings/IniFile.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Creates a widget of type T under `parent` with the object name the caption keys are matched
// against.
template <typename T> T *named(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// A small stand-in for the options dialog with one control of each kind.
struct FakeOptions {
    QDialog dialog;
    QTabWidget *tabs = named<QTabWidget>(&dialog, "opt_pages");
    // The two pages start without a parent. addTab in the constructor reparents them into the tab
    // widget, which then owns them.
    QWidget *tabTmr = named<QWidget>(nullptr, "tab_tmr");
    QWidget *tabTmp = named<QWidget>(nullptr, "tab_tmp");
    QTreeWidget *list = nullptr;
    QLabel *openHr1 = nullptr;
    QLabel *openHr2 = nullptr;
    QGroupBox *group = nullptr;
    QCheckBox *check = nullptr;
    QPushButton *ok = named<QPushButton>(&dialog, "opt_btnOk");
    QMenu *menu = new QMenu(&dialog);
    // The menu and its action belong to the dialog, so applyCaptions can reach the action by its
    // object name.
    QAction *sort1 = menu->addAction(QStringLiteral("design"));

    FakeOptions()
    {
        tabs->addTab(tabTmr, QStringLiteral("design 1"));
        tabs->addTab(tabTmp, QStringLiteral("design 2"));
        // Eight columns, so the header has a column 6 for the tmr_listC6 key and a column 0 that
        // has no key.
        list = named<QTreeWidget>(tabTmr, "tmr_list");
        list->setColumnCount(8);
        group = named<QGroupBox>(tabTmp, "cus_grpLimit");
        openHr1 = named<QLabel>(group, "cus_lblOpenHr1");
        openHr2 = named<QLabel>(group, "cus_lblOpenHr2");
        check = named<QCheckBox>(group, "cus_chkSmooth");
        sort1->setObjectName(QStringLiteral("opt_popSort1"));
    }
};

} // namespace

class TestLanguageCaptions : public QObject {
    Q_OBJECT
private slots:
    void appliesEachKindOfCaption();
    void missingKeysGiveDefaults();
    void fontFromLanguage_data();
    void fontFromLanguage();
};

void TestLanguageCaptions::appliesEachKindOfCaption()
{
    FakeOptions o;
    // Lines end in CR LF. tab_tmp has no key, opt_btnOk has an empty value, and a single
    // cus_lblOpenHr key stands for both numbered labels.
    const vp::IniFile lang = vp::IniFile::fromText(
        QString::fromUtf8("[ctrls]\r\nopt_caption=オプション\r\ntab_tmr=標準 "
                          "タイマー\r\ntmr_listC6=File\r\nopt_btnOk=\r\n"
                          "cus_lblOpenHr=h\r\ncus_grpLimit=Timer "
                          "hours\r\ncus_chkSmooth=Smooth\r\nopt_popSort1=&24-hour\r\n"));
    vp::applyCaptions(&o.dialog, vp::readCaptions(lang, vp::CaptionDialog::Options));
    QCOMPARE(o.dialog.windowTitle(), QString::fromUtf8("オプション"));
    QCOMPARE(o.tabs->tabText(0), QString::fromUtf8("標準 タイマー"));
    // A tab, like header column 0 below, that the file gives no caption for ends up as a single
    // space, not its design text.
    QCOMPARE(o.tabs->tabText(1), QStringLiteral(" "));
    QCOMPARE(o.list->headerItem()->text(6), QStringLiteral("File"));
    QCOMPARE(o.list->headerItem()->text(0), QStringLiteral(" "));
    // An empty value in the file empties the button's caption.
    QCOMPARE(o.ok->text(), QString());
    // The one key without a number fills both cus_lblOpenHr1 and cus_lblOpenHr2.
    QCOMPARE(o.openHr1->text(), QStringLiteral("h"));
    QCOMPARE(o.openHr2->text(), QStringLiteral("h"));
    QCOMPARE(o.group->title(), QStringLiteral("Timer hours"));
    QCOMPARE(o.check->text(), QStringLiteral("Smooth"));
    // The ampersand reaches the menu text as written.
    QCOMPARE(o.sort1->text(), QStringLiteral("&24-hour"));
}

// An empty IniFile stands for a language file with no keys. Each dialog kind then gets its own
// default captions, and the open dialog's check box loses its design text.
void TestLanguageCaptions::missingKeysGiveDefaults()
{
    QDialog move;
    vp::applyCaptions(&move, vp::readCaptions(vp::IniFile(), vp::CaptionDialog::Move));
    QCOMPARE(move.windowTitle(), QStringLiteral("Move"));

    QDialog open;
    auto *ok = named<QPushButton>(&open, "open_btnOk");
    auto *cancel = named<QPushButton>(&open, "open_btnCan");
    auto *mci = named<QCheckBox>(&open, "open_mci");
    mci->setText(QStringLiteral("design"));
    vp::applyCaptions(&open, vp::readCaptions(vp::IniFile(), vp::CaptionDialog::Open));
    QCOMPARE(open.windowTitle(), QStringLiteral("Open"));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(mci->text(), QString());
}

// A negative height is taken as a pixel size (-13 gives 13). A zero height keeps the design's 12
// pixels, and an empty face keeps the design family.
void TestLanguageCaptions::fontFromLanguage_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("expectedFace");
    QTest::addColumn<int>("expectedPixels");
    QTest::newRow("empty face keeps the design") << "" << -13 << "DesignFace" << 13;
    QTest::newRow("named face") << "Noto Sans" << -11 << "Noto Sans" << 11;
    QTest::newRow("zero height keeps the size") << "" << 0 << "DesignFace" << 12;
}

void TestLanguageCaptions::fontFromLanguage()
{
    QFETCH(QString, face);
    QFETCH(int, height);
    QFETCH(QString, expectedFace);
    QFETCH(int, expectedPixels);
    QFont design(QStringLiteral("DesignFace"));
    design.setPixelSize(12);
    const QFont f = vp::languageFont(design, face, height);
    QCOMPARE(f.family(), expectedFace);
    QCOMPARE(f.pixelSize(), expectedPixels);
}

QTEST_MAIN(TestLanguageCaptions)
#include "tst_languagecaptions.moc"
