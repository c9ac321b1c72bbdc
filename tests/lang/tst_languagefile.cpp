// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "TestSupport.h"
#include "lang/ColumnWidths.h"
#include "lang/DialogCaptions.h"
#include "lang/LanguageFile.h"
#include "settings/DataPaths.h"
#include "settings/FileTrials.h"
#include "settings/IniFile.h"

#include <QTemporaryDir>

using vp::CaptionDialog;
using vp::DataPaths;
using vp::IniFile;

namespace {

// Searches the list by exact, case-sensitive key and stops at the first match. A missing key gives
// "<no such key>", which differs from every expected text, an empty one included, so an absent key
// always fails the comparison.
QString captionOf(const QList<vp::Caption> &captions, const QString &key)
{
    for (const vp::Caption &c : captions)
        if (c.key == key)
            return c.text;
    return QStringLiteral("<no such key>");
}

// Returns -1 when the key is absent. No expected width is negative, so a missing column fails the
// comparison instead of passing by chance.
int widthOf(const QList<vp::ColumnWidth> &widths, const QString &key)
{
    for (const vp::ColumnWidth &w : widths)
        if (w.key == key)
            return w.width;
    return -1;
}

// VP_SOURCE_DIR and "/data/" join as string literals at compile time, so the shipped files are
// read from the source tree's data folder and not from a copy.
QString shippedFile(const char *name)
{
    return QStringLiteral(VP_SOURCE_DIR "/data/") + QLatin1String(name);
}

} // namespace

// Each slot ending in _data fills the table of rows that QtTest runs through the slot of the same
// name without that suffix.
class TestLanguageFile : public QObject {
    Q_OBJECT
private slots:
    void defaultsWithoutAnyFile_data();
    void defaultsWithoutAnyFile();
    void emptyMessagesAndBlankCaptionsWithoutAnyFile();
    void resolvesToFallback_data();
    void resolvesToFallback();
    void readsKeysWithoutRegardToCase();
    void everyKeyFillsItsOwnMember();
    void recognisesLanguageFiles_data();
    void recognisesLanguageFiles();
    void captionsPresentEmptyOrMissing();
    void captionsOfASetAsideFile_data();
    void captionsOfASetAsideFile();
    void scalesToDisplay_data();
    void scalesToDisplay();
    void columnWidths_data();
    void columnWidths();
    void columnWidthsFileRoundTrip();
    void shippedFilesDefineEveryKey_data();
    void shippedFilesDefineEveryKey();
};

// Each row pairs a key with the text loadLanguage gives when no language file exists.
// langFontName1 and langTimerSetHour have no built-in wording, so their rows expect an empty
// string.
void TestLanguageFile::defaultsWithoutAnyFile_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    const char *const menu[][2] = {{"langPopupLauncher", "Launcher"},
                                   {"langPopupClip", "Clipboard"},
                                   {"langPopupClipText", "Text"},
                                   {"langPopupClipBitmap", "Bitmap"},
                                   {"langPopupClipClear", "Clear"},
                                   {"langPopupClipNone", "[none]"},
                                   {"langPopupMove", "Move"},
                                   {"langPopupMinimum", "Minimum"},
                                   {"langPopupStart", "Start"},
                                   {"langPopupRestart", "Restart"},
                                   {"langPopupPause", "Pause"},
                                   {"langPopupStop", "Stop"},
                                   {"langPopupTop1", "Top"},
                                   {"langPopupTop2", "* Top"},
                                   {"langPopupLock1", "Lock"},
                                   {"langPopupLock2", "* Lock"},
                                   {"langPopupOption", "Option"},
                                   {"langPopupExit", "Exit"},
                                   {"langFontName1", ""},
                                   {"langTimerSetHour", ""}};
    // The key doubles as the row's tag, so a failing row names the key that failed.
    for (const auto &m : menu)
        QTest::newRow(m[0]) << QString::fromLatin1(m[0]) << QString::fromLatin1(m[1]);
}

// The temporary folder is empty and langFileName starts empty, so only built-in defaults can
// appear. textByKey's result is dereferenced without a check, so every row's key must be a text
// key it knows.
void TestLanguageFile::defaultsWithoutAnyFile()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QTemporaryDir empty;
    QString langFileName;
    const vp::LanguageTexts t = vp::loadLanguage(&langFileName, DataPaths(empty.path()));
    QCOMPARE(*t.textByKey(key), text);
}

// Checks what is left when the named file is gone and no fallback exists: both font heights are
// -11, every message outside section "all" is empty, and captions take their built-in values.
void TestLanguageFile::emptyMessagesAndBlankCaptionsWithoutAnyFile()
{
    QTemporaryDir empty;
    const DataPaths paths(empty.path());
    // The name points into the empty folder, so the file it names does not exist.
    QString langFileName = empty.filePath(QStringLiteral("gone.str"));
    const vp::LanguageTexts t = vp::loadLanguage(&langFileName, paths);
    QCOMPARE(t.langFontHeight1, -11);
    QCOMPARE(t.langFontHeight2, -11);
    for (const vp::LanguageKey &k : vp::languageTextKeys()) {
        const QString section = QLatin1String(k.section);
        // Keys in section "all" have built-in texts, as the rows above show, so only the other
        // sections must come out empty.
        if (section != QLatin1String("all"))
            QVERIFY2(t.textByKey(QLatin1String(k.key))->isEmpty(), k.key);
    }
    const auto options = vp::loadCaptions(&langFileName, paths, CaptionDialog::Options);
    // There are 212 options captions. The first reads "option" and each of the other 211 is a
    // single space, not an empty string.
    QCOMPARE(options.size(), 212);
    QCOMPARE(options.first().text, QStringLiteral("option"));
    for (const vp::Caption &c : options.mid(1))
        QCOMPARE(c.text, QStringLiteral(" "));
    QCOMPARE(captionOf(vp::loadCaptions(&langFileName, paths, CaptionDialog::Move),
                       QStringLiteral("move_caption")),
             QStringLiteral("Move"));
    const auto open = vp::loadCaptions(&langFileName, paths, CaptionDialog::Open);
    QCOMPARE(captionOf(open, QStringLiteral("open_caption")), QStringLiteral("Open"));
    QCOMPARE(captionOf(open, QStringLiteral("open_btnOk")), QStringLiteral("OK"));
    QCOMPARE(captionOf(open, QStringLiteral("open_btnCan")), QStringLiteral("Cancel"));
    // captionOf would give "<no such key>" for an absent key, so comparing with an empty string
    // shows these two keys exist with empty text.
    QCOMPARE(captionOf(open, QStringLiteral("open_mci")), QString());
    QCOMPARE(captionOf(open, QStringLiteral("open_skin")), QString());
}

void TestLanguageFile::resolvesToFallback_data()
{
    // These words are placeholders, which resolvesToFallback expands into paths inside its
    // temporary folder.
    QTest::addColumn<QString>("chosen"); // FALLBACK / OTHER / DIR / MISSING / empty
    QTest::addColumn<bool>("fallbackPresent");
    QTest::addColumn<QString>("expectedFile");
    QTest::addColumn<QString>("expectedExit");
    QTest::newRow("empty setting, fallback present") << "" << true << "FALLBACK"
                                                     << "Quit (en)";
    QTest::newRow("chosen file kept") << "OTHER" << true << "OTHER" << QString::fromUtf8("終了");
    QTest::newRow("chosen file gone") << "MISSING" << true << "FALLBACK"
                                      << "Quit (en)";
    QTest::newRow("chosen path is a folder") << "DIR" << true << "FALLBACK"
                                             << "Quit (en)";
    // When neither the chosen file nor the fallback exists, the name still becomes the fallback's
    // path, and the built-in "Exit" is used.
    QTest::newRow("nothing at all") << "MISSING" << false << "FALLBACK"
                                    << "Exit";
}

void TestLanguageFile::resolvesToFallback()
{
    QFETCH(QString, chosen);
    QFETCH(bool, fallbackPresent);
    QFETCH(QString, expectedFile);
    QFETCH(QString, expectedExit);
    QTemporaryDir dir;
    // The fallback is looked for under this name in the data folder that DataPaths is given.
    const QString fallback = dir.filePath(QStringLiteral("lang_vp_english.str"));
    // The other file has a non-ASCII folder and name, an upper-case .STR extension and, further
    // down, a UTF-8 byte order mark, so path handling and BOM stripping are both exercised.
    const QString other = dir.filePath(QString::fromUtf8("言語/日本語.STR"));
    QVERIFY(QDir().mkpath(dir.filePath(QString::fromUtf8("言語"))));
    if (fallbackPresent)
        vptest::writeFile(fallback, "[all]\r\nlangPopupExit=Quit (en)\r\n");
    vptest::writeFile(other, QString::fromUtf8("\uFEFF[all]\r\nlangPopupExit=終了\r\n").toUtf8());
    // Maps each placeholder to its path. Any other string, the empty one included, passes through
    // unchanged.
    auto expand = [&](const QString &s) {
        if (s == QLatin1String("FALLBACK"))
            return fallback;
        if (s == QLatin1String("OTHER"))
            return other;
        if (s == QLatin1String("DIR"))
            return dir.path();
        if (s == QLatin1String("MISSING"))
            return dir.filePath(QStringLiteral("gone.str"));
        return s;
    };
    QString langFileName = expand(chosen);
    // loadLanguage takes the name by pointer and rewrites it to the file actually used, which the
    // next line checks.
    const vp::LanguageTexts t = vp::loadLanguage(&langFileName, DataPaths(dir.path()));
    QCOMPARE(langFileName, expand(expectedFile));
    QCOMPARE(t.langPopupExit, expectedExit);
}

// Section names, key names or both may be in any case and still match. "big" is not a number, so
// langFontHeight2 keeps its default -11. langPopupStop is not in the file, so it keeps "Stop". The
// two literals join to "00- Nothing", and the space after the dash is kept.
void TestLanguageFile::readsKeysWithoutRegardToCase()
{
    const IniFile f = IniFile::fromText(QStringLiteral(
        "[ALL]\r\nLANGPOPUPEXIT=Quit\r\nlangfontheight1=-14\r\nlangFontHeight2=big\r\n"
        "[Main]\r\nlangmaincountdownexemsg1=Done\r\n[OPT]\r\nLangOptAllTimerFormat00=00- "
        "Nothing\r\n"));
    const vp::LanguageTexts t = vp::readLanguageTexts(f);
    QCOMPARE(t.langPopupExit, QStringLiteral("Quit"));
    QCOMPARE(t.langFontHeight1, -14);
    QCOMPARE(t.langFontHeight2, -11);
    QCOMPARE(t.langMainCountdownExeMsg1, QStringLiteral("Done"));
    QCOMPARE(t.langOptAllTimerFormat00, QStringLiteral("00- Nothing"));
    QCOMPARE(t.langPopupStop, QStringLiteral("Stop"));
}

void TestLanguageFile::everyKeyFillsItsOwnMember()
{
    // A file giving each key a value of its own: each must land in the
    // member that carries the key's name, and be found by that name.
    QString text;
    QString section;
    // Integer keys get 1, 2, 3 and so on in list order, so a value found in the wrong member shows
    // up as a wrong number.
    int number = 1;
    for (const vp::LanguageKey &k : vp::languageTextKeys()) {
        // A section header is written whenever a key's section differs from the one before it.
        if (section != QLatin1String(k.section)) {
            section = QLatin1String(k.section);
            text += u'[' + section + QStringLiteral("]\r\n");
        }
        const QString value = k.isInteger ? QString::number(number++)
                                          : QStringLiteral("text of ") + QLatin1String(k.key);
        text += QLatin1String(k.key) + u'=' + value + QStringLiteral("\r\n");
    }
    const vp::LanguageTexts t = vp::readLanguageTexts(IniFile::fromText(text));
    // The second pass walks the same list in the same order, so restarting at 1 reproduces the
    // number each integer key was given.
    number = 1;
    for (const vp::LanguageKey &k : vp::languageTextKeys()) {
        const QString key = QLatin1String(k.key);
        if (k.isInteger) {
            // An integer key must be found by intByKey, read through its pointer to member, and
            // unknown to textByKey, which returns null for it.
            QVERIFY2(t.intByKey(key) && *t.intByKey(key) == number, k.key);
            QCOMPARE(t.*k.number, number++);
            QVERIFY2(!t.textByKey(key), k.key);
        } else {
            const QString expected = QStringLiteral("text of ") + key;
            QCOMPARE(t.*k.text, expected);
            // Each text key must be found under its own spelling, in all upper case and in all
            // lower case.
            for (const QString &asked : {key, key.toUpper(), key.toLower()}) {
                const QString *found = t.textByKey(asked);
                QVERIFY2(found && *found == expected, qPrintable(asked));
            }
        }
    }
    // An unknown name and an empty name both give null rather than a default.
    QVERIFY(!t.textByKey(QStringLiteral("langNoSuchKey")));
    QVERIFY(!t.textByKey(QString()));
}

// The extension must be ".str" in any case and must be the last suffix. "a.str.bak" ends in
// ".bak", and "mystr" has no dot at all.
void TestLanguageFile::recognisesLanguageFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("isLanguage");
    QTest::newRow("lower case") << "/home/u/lang_vp_english.str" << true;
    QTest::newRow("capitals") << "/home/u/DEUTSCH.STR" << true;
    QTest::newRow("mixed") << QString::fromUtf8("/ホーム/日本語.Str") << true;
    QTest::newRow("another extension after") << "/home/u/a.str.bak" << false;
    QTest::newRow("skin file") << "/home/u/a.gm1" << false;
    QTest::newRow("name ending in str") << "/home/u/mystr" << false;
}

void TestLanguageFile::recognisesLanguageFiles()
{
    QFETCH(QString, path);
    QFETCH(bool, isLanguage);
    QCOMPARE(vp::isLanguageFileName(path), isLanguage);
}

// Three cases are covered. A key with a value gives that value (tab_tmr). A key with nothing after
// '=' gives an empty string (opt_btnOk). A missing key gives the built-in caption, " " for tab_tmp
// and "option" for opt_caption.
void TestLanguageFile::captionsPresentEmptyOrMissing()
{
    const IniFile f =
        IniFile::fromText(QStringLiteral("[ctrls]\r\ntab_tmr=Standard\r\nopt_btnOk=\r\ncus_"
                                         "lblOpenHr=hour\r\nmove_caption=Verschieben\r\n"));
    // cus_lblOpenHr comes back in the Options list, so that list holds more than keys starting
    // with opt_ or tab_.
    const auto captions = vp::readCaptions(f, CaptionDialog::Options);
    QCOMPARE(captionOf(captions, QStringLiteral("tab_tmr")), QStringLiteral("Standard"));
    QCOMPARE(captionOf(captions, QStringLiteral("tab_tmp")), QStringLiteral(" "));
    QCOMPARE(captionOf(captions, QStringLiteral("opt_btnOk")), QString());
    QCOMPARE(captionOf(captions, QStringLiteral("opt_caption")), QStringLiteral("option"));
    QCOMPARE(captionOf(captions, QStringLiteral("cus_lblOpenHr")), QStringLiteral("hour"));
    QCOMPARE(captionOf(vp::readCaptions(f, CaptionDialog::Move), QStringLiteral("move_caption")),
             QStringLiteral("Verschieben"));
}

// A language file that ended a run gives the dialogs the fallback's captions,
// as it gives the clock the fallback's texts, and stays named; once changed,
// it is read again.
void TestLanguageFile::captionsOfASetAsideFile_data()
{
    // Each row names a dialog and a caption key of that dialog, which is written into both files.
    QTest::addColumn<CaptionDialog>("dialog");
    QTest::addColumn<QString>("key");
    QTest::newRow("options") << CaptionDialog::Options << QStringLiteral("opt_caption");
    QTest::newRow("move") << CaptionDialog::Move << QStringLiteral("move_caption");
    QTest::newRow("open") << CaptionDialog::Open << QStringLiteral("open_caption");
}

void TestLanguageFile::captionsOfASetAsideFile()
{
    QFETCH(CaptionDialog, dialog);
    QFETCH(QString, key);
    QTemporaryDir dir;
    const DataPaths paths(dir.path());
    // The chosen file and the fallback hold different values for the same key, so the result shows
    // which file was read.
    const QString chosen = dir.filePath(QStringLiteral("poison.str"));
    vptest::writeFile(dir.filePath(QStringLiteral("lang_vp_english.str")),
                      "[ctrls]\r\n" + key.toLatin1() + "=fallback\r\n");
    vptest::writeFile(chosen, "[ctrls]\r\n" + key.toLatin1() + "=chosen\r\n");
    // A trial is begun for the chosen file and never ended. A fresh FileTrials on the same folder
    // then finds exactly this one failed trial and sets it aside.
    vp::FileTrials(dir.path()).begin(vp::FileTrials::Kind::Language, chosen);
    QCOMPARE(vp::FileTrials(dir.path()).setAsideFailedTrials().size(), 1);

    QString langFileName = chosen;
    QCOMPARE(captionOf(vp::loadCaptions(&langFileName, paths, dialog), key),
             QStringLiteral("fallback"));
    // The fallback's captions are shown, but the setting still names the file that was set aside.
    QCOMPARE(langFileName, chosen);

    // Appending a line changes the file without changing the key's value. The next load reads the
    // chosen file again and gives "chosen".
    QFile f(chosen);
    QVERIFY(f.open(QIODevice::Append));
    f.write("; changed\r\n");
    f.close();
    QCOMPARE(captionOf(vp::loadCaptions(&langFileName, paths, dialog), key),
             QStringLiteral("chosen"));
}

void TestLanguageFile::scalesToDisplay_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("expected");
    QTest::newRow("font at 120 dpi") << -11 << 120.0 << -13;
    QTest::newRow("font at 96 dpi") << -14 << 96.0 << -14;
    QTest::newRow("width at 120 dpi") << 80 << 120.0 << 100;
    QTest::newRow("width at 144 dpi") << 52 << 144.0 << 78;
    QTest::newRow("width truncated") << 52 << 110.0 << 59;
    QTest::newRow("no dpi known") << 44 << 0.0 << 44;
}

void TestLanguageFile::scalesToDisplay()
{
    QFETCH(int, value);
    QFETCH(double, dpi);
    QFETCH(int, expected);
    QCOMPARE(vp::scaleToDisplay(value, vp::displayScale(dpi)), expected);
}

// Built-in widths are 80 for tmr_listW6 and 44 for tmp_listW6 at 96 dpi, scaled to 100 and 55 at
// 120 dpi. A width taken from the language file is used unscaled, and one that is not a number
// gives the default. Saved widths count only when listColumn is 1, and then key by key: a key the
// saved file lacks keeps the language file's value.
void TestLanguageFile::columnWidths_data()
{
    QTest::addColumn<QByteArray>("language");
    // For an empty value no s001List.dat is written, so readColumnWidths finds no saved widths.
    QTest::addColumn<QByteArray>("savedWidths"); // empty: no s001List.dat
    QTest::addColumn<int>("listColumn");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("tmrW6");
    QTest::addColumn<int>("tmpW6");
    const QByteArray lang = "[ctrls]\r\ntmr_listW6=120\r\n";
    const QByteArray saved = "[ctrls]\r\ntmr_listW6=200\r\ntmp_listW6=33\r\n";
    QTest::newRow("defaults at 96 dpi") << QByteArray() << QByteArray() << 0 << 96.0 << 80 << 44;
    QTest::newRow("defaults at 120 dpi") << QByteArray() << QByteArray() << 0 << 120.0 << 100 << 55;
    QTest::newRow("language file's width is not scaled")
        << lang << QByteArray() << 0 << 120.0 << 120 << 55;
    QTest::newRow("bad number gives the default")
        << QByteArray("[ctrls]\r\ntmr_listW6=wide\r\n") << QByteArray() << 0 << 96.0 << 80 << 44;
    QTest::newRow("saved widths used") << lang << saved << 1 << 96.0 << 200 << 33;
    QTest::newRow("saved widths ignored when off") << lang << saved << 0 << 96.0 << 120 << 44;
    QTest::newRow("saved file without the key")
        << lang << QByteArray("[ctrls]\r\ntmp_listW6=33\r\n") << 1 << 96.0 << 120 << 33;
}

void TestLanguageFile::columnWidths()
{
    QFETCH(QByteArray, language);
    QFETCH(QByteArray, savedWidths);
    QFETCH(int, listColumn);
    QFETCH(double, dpi);
    QFETCH(int, tmrW6);
    QFETCH(int, tmpW6);
    QTemporaryDir dir;
    const QString widthsFile = dir.filePath(QString::fromLatin1(vp::kColumnWidthsFileName));
    if (!savedWidths.isEmpty())
        vptest::writeFile(widthsFile, savedWidths);
    const auto widths = vp::readColumnWidths(IniFile::fromText(QString::fromUtf8(language)),
                                             vp::displayScale(dpi), listColumn, widthsFile);
    // The list always has 32 entries, whichever source each width came from.
    QCOMPARE(widths.size(), 32);
    QCOMPARE(widthOf(widths, QStringLiteral("tmr_listW6")), tmrW6);
    QCOMPARE(widthOf(widths, QStringLiteral("tmp_listW6")), tmpW6);
}

void TestLanguageFile::columnWidthsFileRoundTrip()
{
    QTemporaryDir dir;
    const QString widthsFile = dir.filePath(QString::fromLatin1(vp::kColumnWidthsFileName));
    // No language file, a scale of 1 and no saved file, so this reads the 32 built-in widths in
    // their fixed order.
    QList<vp::ColumnWidth> dragged = vp::readColumnWidths(IniFile(), 1.0, 1, widthsFile);
    // Each width becomes 10 + i, so every entry differs and an entry that swapped places would be
    // caught.
    for (int i = 0; i < dragged.size(); ++i)
        dragged[i].width = 10 + i;
    QVERIFY(vp::writeColumnWidths(widthsFile, dragged));
    const auto back = vp::readColumnWidths(IniFile(), 1.0, 1, widthsFile);
    // Keys and widths must come back at the same positions they were written in.
    for (int i = 0; i < back.size(); ++i) {
        QCOMPARE(back.at(i).key, dragged.at(i).key);
        QCOMPARE(back.at(i).width, dragged.at(i).width);
    }
    // Once the file is discarded, the first column returns to its built-in width of 52 at a scale
    // of 1.
    QVERIFY(vp::discardColumnWidths(widthsFile));
    QVERIFY(!QFile::exists(widthsFile));
    QCOMPARE(vp::readColumnWidths(IniFile(), 1.0, 1, widthsFile).first().width, 52);
}

void TestLanguageFile::shippedFilesDefineEveryKey_data()
{
    QTest::addColumn<QString>("path");
    // This is the word for "history" in the file's own language, which the Clear caption must not
    // contain.
    QTest::addColumn<QString>("historyWord");
    QTest::newRow("english") << shippedFile("lang_vp_english.str") << QStringLiteral("history");
    QTest::newRow("japanese") << shippedFile("lang_vp_japanese.str") << QStringLiteral("履歴");
}

void TestLanguageFile::shippedFilesDefineEveryKey()
{
    QFETCH(QString, path);
    QFETCH(QString, historyWord);
    IniFile f;
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(f.load(path));
    // Both shipped files must be UTF-8 with a byte order mark.
    QCOMPARE(int(f.encoding()), int(vp::TextEncoding::Utf8Bom));
    // The Clipboard submenu's Clear item empties the system clipboard only; a caption
    // that promises to clear the history would let a user believe a copied secret is gone.
    const QString clearCaption =
        f.readString(QStringLiteral("all"), QStringLiteral("langPopupClipClear"));
    QVERIFY2(!clearCaption.contains(historyWord, Qt::CaseInsensitive), qPrintable(clearCaption));

    // Every fault is collected before the single check, so one run reports all the missing or
    // malformed keys at once.
    QStringList missing;
    for (const vp::LanguageKey &k : vp::languageTextKeys()) {
        const QString section = QLatin1String(k.section), key = QLatin1String(k.key);
        if (!f.contains(section, key))
            missing << section + u'/' + key;
        else if (k.isInteger && !IniFile::parseInteger(f.readString(section, key)))
            missing << key + QStringLiteral(" (not a number)");
    }
    for (CaptionDialog d : {CaptionDialog::Options, CaptionDialog::Move, CaptionDialog::Open})
        for (const vp::CaptionKey &k : vp::captionKeys(d))
            if (!f.contains(QStringLiteral("ctrls"), QLatin1String(k.key)))
                missing << QStringLiteral("ctrls/") + QLatin1String(k.key);
    // Column widths live under "ctrls" under the key that columnWidthKey builds from the list and
    // column. A key that is missing reads as empty and fails parseInteger, just as a value that is
    // not a number does.
    for (const vp::ColumnWidthKey &c : vp::columnWidthKeys()) {
        const QString key = vp::columnWidthKey(QLatin1String(c.list), c.column);
        if (!IniFile::parseInteger(f.readString(QStringLiteral("ctrls"), key)))
            missing << QStringLiteral("ctrls/") + key;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));

    // What the options dialog recognises by the first characters.
    const vp::LanguageTexts t = vp::readLanguageTexts(f);
    for (const vp::LanguageKey &k : vp::languageTextKeys()) {
        const QString key = QLatin1String(k.key);
        // Each timer format text must begin with its key's last two characters and a dash. For
        // example, langOptAllTimerFormat00 must start with "00-".
        if (key.startsWith(QLatin1String("langOptAllTimerFormat")))
            QVERIFY2(t.textByKey(key)->startsWith(key.right(2) + u'-'), k.key);
    }
    const QString modes[] = {t.langOptStandardTimerSort0, t.langOptStandardTimerSort1,
                             t.langOptStandardTimerSort2, t.langOptStandardTimerSort3};
    QString firsts;
    // The first character of each of the four sort-mode texts is joined in order, and the result
    // must read exactly "21VW" in every shipped language.
    for (const QString &m : modes)
        firsts += m.left(1);
    QCOMPARE(firsts, QStringLiteral("21VW"));
    // Every message is worded: an empty one would show a blank window.
    for (const vp::LanguageKey &k : vp::languageTextKeys())
        if (qstrcmp(k.section, "all") != 0)
            QVERIFY2(!t.textByKey(QLatin1String(k.key))->isEmpty(), k.key);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, since nothing here creates widgets.
QTEST_GUILESS_MAIN(TestLanguageFile)
#include "tst_languagefile.moc"
