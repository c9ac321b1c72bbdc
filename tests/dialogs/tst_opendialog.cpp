// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "TestSupport.h"
#include "dialogs/ChooserRequest.h"
#include "dialogs/FileChooserModel.h"
#include "dialogs/KeyboardPath.h"
#include "dialogs/OpenDialog.h"
#include "fakes/FakeMediaPlayer.h"
#include "skin/DefaultSkin.h"
#include "skin/Skin.h"
#include "skin/SkinFileFormat.h"
#include "skin/SkinFileReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace vp;
using vptest::writeFile;

// Registers the enum so data columns and `QFETCH` can carry it.
Q_DECLARE_METATYPE(vp::ChooserDestination::Kind)

namespace {

// Filters are pairs of description and pattern list, split by '|'. Patterns within a pair are
// split by ';'.
const QString kAudioFilter = QStringLiteral(
    "Audio file (*.wav;*.wma;*.mid;*.mp3)|*.wav;*.wma;*.mid;*.mp3|Other file (*.*)|*.*");
const QString kSkinFilter = QStringLiteral("Vantoro-Pendl skin file (*.gm1)|*.gm1");

struct Delivery {
    ChooserRequest request;
    QString path;
};

// Keeps each delivered path together with the request it answered, so tests can check the target
// and the pending value.
class RecordingReceiver : public ChooserReceiver {
public:
    QList<Delivery> deliveries;
    void receiveChosenPath(const ChooserRequest &request, const QString &path) override
    {
        deliveries << Delivery{request, path};
    }
};

QStringList itemsOf(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Serialises the default skin with one background of a single colour and the given shape mode.
// This gives each file a known size and colour for the preview.
QByteArray skinWithBackground(QSize size, int shapeMode)
{
    Skin s;
    buildDefaultSkin(s);
    s.shapeMode = shapeMode;
    QImage bg(size, QImage::Format_RGB32);
    bg.fill(qRgb(40, 80, 120));
    s.baseImages[0].source = bg;
    // Rebuilds the displayed copies from the replaced source image before the skin is turned into
    // file content.
    s.resetDisplayCopies();
    return serialiseSkinFile(contentFromSkin(s));
}

} // namespace

class TestOpenDialog : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    ClockSettings settings_;
    LanguageTexts language_;
    RecordingReceiver receiver_;
    // Counts players the factory has made. Tests use it to see that a player is made only for
    // media, and that one player is reused.
    int playersMade_ = 0;
    // Points at the player the dialog owns; it is valid only while that dialog exists.
    FakeMediaPlayer *lastPlayer_ = nullptr;

    // Builds a chooser for target 102 (the skin edit) unless told otherwise. It starts in the
    // temporary folder, with "/" and that folder as the places. The player is made through the
    // counting factory only when the dialog asks for one.
    std::unique_ptr<Tfrm_open> dialog(const QString &filter, int target = 102, int pending = 0)
    {
        OpenDialogContext c;
        c.settings = &settings_;
        c.language = &language_;
        c.paths = DataPaths(dir_.filePath(QStringLiteral("data")));
        c.roots = {QStringLiteral("/"), dir_.path()};
        c.makePlayer = [this](QWidget *) {
            ++playersMade_;
            auto p = std::make_unique<FakeMediaPlayer>();
            lastPlayer_ = p.get();
            return std::unique_ptr<MediaPlayer>(std::move(p));
        };
        auto d =
            std::make_unique<Tfrm_open>(c, ChooserRequest{target, pending, filter}, &receiver_);
        d->setFolder(dir_.path());
        return d;
    }

    // Stops the whole run with `qFatal` when a control is missing, since no later check could make
    // sense.
    template <typename T> static T *child(QWidget *d, const char *name)
    {
        auto *w = d->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }

    // Makes the exactly named row of the file list current, the way the tests choose a file
    // without mouse or keys.
    static void select(Tfrm_open *d, const QString &name)
    {
        auto *files = child<QListWidget>(d, "open_file");
        const auto found = files->findItems(name, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(name));
        files->setCurrentItem(found.first());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // `data` is the data-path folder. Both folders also appear as entries in the folder list.
        QDir(dir_.path()).mkpath(QStringLiteral("sub"));
        QDir(dir_.path()).mkpath(QStringLiteral("data"));
        writeFile(dir_.filePath(QStringLiteral("alarm.wav")), "x");
        writeFile(dir_.filePath(QStringLiteral("LOUD.WAV")), "x");
        writeFile(dir_.filePath(QStringLiteral("notes.txt")), "x");
        writeFile(dir_.filePath(QStringLiteral("README")), "x");
        writeFile(dir_.filePath(QStringLiteral("run-me")), "x");
        // Only the owner's execute bit marks this file for the "Executable files" entry.
        QFile::setPermissions(dir_.filePath(QStringLiteral("run-me")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A named pipe with an audio extension, used to show that only regular files are listed or
        // matched.
        QVERIFY(mkfifo(QFile::encodeName(dir_.filePath(QStringLiteral("pipe.wav"))).constData(),
                       0600) == 0);
        // One skin that is wider than it is high with shape mode 2, and one higher than it is wide
        // with mode 0. The third file cannot be parsed as a skin.
        writeFile(dir_.filePath(QStringLiteral("wide.gm1")), skinWithBackground({170, 85}, 2));
        writeFile(dir_.filePath(QStringLiteral("tall.gm1")), skinWithBackground({40, 80}, 0));
        writeFile(dir_.filePath(QStringLiteral("broken.gm1")), QByteArray("not a skin at all"));
    }

    // Resets the settings, texts and records before each test, because the dialogs write back into
    // them.
    void init()
    {
        settings_ = ClockSettings();
        language_ = LanguageTexts();
        receiver_.deliveries.clear();
        playersMade_ = 0;
        lastPlayer_ = nullptr;
    }

    void filtersAreParsed_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("descriptions");
        QTest::addColumn<QStringList>("firstPatterns");
        QTest::newRow("skin") << kSkinFilter << QStringList{"Vantoro-Pendl skin file (*.gm1)"}
                              << QStringList{"*.gm1"};
        QTest::newRow("audio and other")
            << kAudioFilter
            << QStringList{"Audio file (*.wav;*.wma;*.mid;*.mp3)", "Other file (*.*)"}
            << QStringList{"*.wav", "*.wma", "*.mid", "*.mp3"};
        // A filter naming `*.exe` also gets an "Executable files" entry appended, and only that
        // entry has `executables` set.
        QTest::newRow("programs get an executable filter")
            << "Execution file (*.exe)|*.exe"
            << QStringList{"Execution file (*.exe)", "Executable files"} << QStringList{"*.exe"};
        QTest::newRow("launcher") << "All File (*.*)|*.*|Exe File (*.exe)|*.exe"
                                  << QStringList{"All File (*.*)", "Exe File (*.exe)",
                                                 "Executable files"}
                                  << QStringList{"*.*"};
        // An empty filter still yields one entry, with an empty description and `*.*`.
        QTest::newRow("no filter shows everything") << "" << QStringList{""} << QStringList{"*.*"};
    }
    void filtersAreParsed()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, descriptions);
        QFETCH(QStringList, firstPatterns);
        const auto items = parseFileFilter(filter);
        QStringList got;
        for (const auto &i : items)
            got << i.description;
        QCOMPARE(got, descriptions);
        QCOMPARE(items.first().patterns, firstPatterns);
        for (const auto &i : items)
            QCOMPARE(i.executables, i.description == QLatin1String("Executable files"));
    }

    // Matching ignores case, excludes directories and pipes, and lets `*.*` match names without a
    // dot. The "Executable files" entry, `exe[1]`, matches by permission and not by name; `*.exe`
    // does not match `run-me`.
    void filesMatchOnlyRegularFilesWithoutRegardToCase()
    {
        const auto audio = parseFileFilter(kAudioFilter);
        const auto all = parseFileFilter(QStringLiteral("All file (*.*)|*.*"));
        const auto exe = parseFileFilter(QStringLiteral("Execution file (*.exe)|*.exe"));
        auto at = [this](const char *name) {
            return QFileInfo(dir_.filePath(QLatin1String(name)));
        };
        QVERIFY(fileMatchesFilter(at("alarm.wav"), audio[0]));
        QVERIFY(fileMatchesFilter(at("LOUD.WAV"), audio[0]));
        QVERIFY(!fileMatchesFilter(at("notes.txt"), audio[0]));
        QVERIFY(!fileMatchesFilter(at("pipe.wav"), audio[0]));
        QVERIFY(!fileMatchesFilter(at("pipe.wav"), all[0]));
        QVERIFY(!fileMatchesFilter(at("sub"), all[0]));
        QVERIFY(fileMatchesFilter(at("README"), all[0])); // "*.*" also without a dot
        QVERIFY(fileMatchesFilter(at("run-me"), exe[1]));
        QVERIFY(!fileMatchesFilter(at("notes.txt"), exe[1]));
        QVERIFY(!fileMatchesFilter(at("run-me"), exe[0]));
    }

    void rootsAreSlashHomeAndVolumes()
    {
        // "/" comes first, then home with its trailing slash dropped, then the volumes in order. A
        // second copy of home is left out.
        QCOMPARE(fileChooserRoots(QStringLiteral("/home/ann"),
                                  {QStringLiteral("/"), QStringLiteral("/media/ann/USB"),
                                   QStringLiteral("/home/ann/"), QStringLiteral("/boot")}),
                 (QStringList{"/", "/home/ann", "/media/ann/USB", "/boot"}));
        // The skin chooser's folders come last, each once, and name the
        // place while the chooser is in them.
        const QString skins = QStringLiteral("/home/ann/.local/share/vantoro-pendl/skins");
        // Skin folders come after the volumes. One that repeats home is dropped.
        const QStringList withSkins =
            fileChooserRoots(QStringLiteral("/home/ann"), {QStringLiteral("/media/ann/USB")},
                             {skins, QStringLiteral("/home/ann/"),
                              QStringLiteral("/usr/share/vantoro-pendl/skins")});
        QCOMPARE(withSkins, (QStringList{"/", "/home/ann", "/media/ann/USB", skins,
                                         "/usr/share/vantoro-pendl/skins"}));
        // `rootHolding` gives the longest place that contains the path. So a path inside the skins
        // folder names that folder, not home.
        QCOMPARE(rootHolding(withSkins, skins + QStringLiteral("/wood")), skins);
        QCOMPARE(rootHolding(withSkins, QStringLiteral("/home/ann/.local")),
                 QStringLiteral("/home/ann"));
        const QStringList roots{"/", "/home/ann", "/media/ann/USB"};
        QCOMPARE(rootHolding(roots, QStringLiteral("/home/ann/Music")),
                 QStringLiteral("/home/ann"));
        // Matching stops at folder boundaries: "/home/annex" is not inside "/home/ann", so "/"
        // holds it.
        QCOMPARE(rootHolding(roots, QStringLiteral("/home/annex")), QStringLiteral("/"));
        QCOMPARE(rootHolding(roots, QStringLiteral("/media/ann/USB")),
                 QStringLiteral("/media/ann/USB"));
    }

    // Each target number names the control that receives the path. The action and path columns are
    // set only for list rows; numbers outside the table give `Nothing` with an empty name.
    void everyChooserTarget_data()
    {
        using K = ChooserDestination::Kind;
        QTest::addColumn<int>("target");
        QTest::addColumn<K>("kind");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("actionColumn");
        QTest::addColumn<int>("pathColumn");
        QTest::newRow("11") << 11 << K::TimerEdit << "tmr_edtFile" << -1 << -1;
        QTest::newRow("21") << 21 << K::TimerEdit << "tmp_edtFile" << -1 << -1;
        QTest::newRow("31") << 31 << K::TimerEdit << "tms_edtFile" << -1 << -1;
        QTest::newRow("41") << 41 << K::TimerEdit << "tmc_edtFile" << -1 << -1;
        QTest::newRow("101") << 101 << K::Edit << "laun_edtFile" << -1 << -1;
        QTest::newRow("102") << 102 << K::Edit << "skin_edtMain" << -1 << -1;
        QTest::newRow("103") << 103 << K::Edit << "lang_edtFile" << -1 << -1;
        QTest::newRow("12") << 12 << K::ListRow << "tmr_list" << 4 << 6;
        QTest::newRow("22") << 22 << K::ListRow << "tmp_list" << 5 << 7;
        QTest::newRow("32") << 32 << K::ListRow << "tms_list" << 5 << 7;
        QTest::newRow("42") << 42 << K::ListRow << "tmc_list" << 3 << 4;
        QTest::newRow("0") << 0 << K::Nothing << "" << -1 << -1;
        QTest::newRow("13") << 13 << K::Nothing << "" << -1 << -1;
        QTest::newRow("104") << 104 << K::Nothing << "" << -1 << -1;
    }
    void everyChooserTarget()
    {
        QFETCH(int, target);
        QFETCH(ChooserDestination::Kind, kind);
        QFETCH(QString, control);
        QFETCH(int, actionColumn);
        QFETCH(int, pathColumn);
        const ChooserDestination d = chooserDestination(target);
        QCOMPARE(d.kind, kind);
        QCOMPARE(d.control, control);
        QCOMPARE(d.actionColumn, actionColumn);
        QCOMPARE(d.pathColumn, pathColumn);
    }

    // Actions 1 to 4, 11 and 22 give keys with two-digit numbers. The other numbers checked here
    // give an empty key.
    void actionTextKeys()
    {
        QCOMPARE(chooserActionTextKey(1), QStringLiteral("langOptAllTimerFormat01"));
        QCOMPARE(chooserActionTextKey(4), QStringLiteral("langOptAllTimerFormat04"));
        QCOMPARE(chooserActionTextKey(11), QStringLiteral("langOptAllTimerFormat11"));
        QCOMPARE(chooserActionTextKey(22), QStringLiteral("langOptAllTimerFormat22"));
        for (int other : {0, 5, 12, 21, 41})
            QVERIFY(chooserActionTextKey(other).isEmpty());
    }

    // The folder list starts with ".." and then the folders. The file list shows only regular
    // files matching the current filter, sorted without regard to case, so `pipe.wav` never
    // appears.
    void listsShowFoldersAndMatchingRegularFiles()
    {
        auto d = dialog(kAudioFilter);
        QCOMPARE(itemsOf(child<QListWidget>(d.get(), "open_dir")),
                 (QStringList{"..", "data", "sub"}));
        QCOMPARE(itemsOf(child<QListWidget>(d.get(), "open_file")),
                 (QStringList{"alarm.wav", "LOUD.WAV"}));
        child<QComboBox>(d.get(), "open_filter")->setCurrentIndex(1);
        QCOMPARE(itemsOf(child<QListWidget>(d.get(), "open_file")),
                 (QStringList{"alarm.wav", "broken.gm1", "LOUD.WAV", "notes.txt", "README",
                              "run-me", "tall.gm1", "wide.gm1"}));
        // Entering a folder and coming back.
        auto *dirs = child<QListWidget>(d.get(), "open_dir");
        // Row 2 is "sub"; activating row 0, "..", goes back up.
        emit dirs->itemActivated(dirs->item(2));
        QCOMPARE(d->folder(), QDir::cleanPath(dir_.filePath(QStringLiteral("sub"))));
        QCOMPARE(child<QListWidget>(d.get(), "open_file")->count(), 0);
        emit dirs->itemActivated(dirs->item(0));
        QCOMPARE(d->folder(), QDir::cleanPath(dir_.path()));
        // The place combo follows the folder and leads to its root.
        auto *drive = child<QComboBox>(d.get(), "open_drive");
        // The place combo shows the root holding the current folder, here the temporary folder
        // itself.
        QCOMPARE(drive->currentText(), dir_.path());
        drive->setCurrentIndex(0);
        // Calls the handler directly after changing the index, then checks that at "/" the list
        // offers no "..".
        d->open_drive_Change();
        QCOMPARE(d->folder(), QStringLiteral("/"));
        QVERIFY(!itemsOf(dirs).contains(QStringLiteral("..")));
    }

    // A player is made at the first media file chosen and then reused. Choosing a non-media file
    // stops and closes it. With `open_mci` unchecked, no player is made at all.
    void playerIsMadeOnlyWhenAPreviewIsAsked()
    {
        auto d = dialog(kAudioFilter);
        child<QComboBox>(d.get(), "open_filter")->setCurrentIndex(1);
        QCOMPARE(playersMade_, 0);
        select(d.get(), QStringLiteral("notes.txt"));
        QCOMPARE(playersMade_, 0); // not media: nothing to play
        select(d.get(), QStringLiteral("alarm.wav"));
        QCOMPARE(playersMade_, 1);
        QCOMPARE(lastPlayer_->calls,
                 (QStringList{"open:" + dir_.filePath(QStringLiteral("alarm.wav")), "play"}));
        QVERIFY(lastPlayer_->playing());
        // Another file that is no media stops and closes the preview.
        select(d.get(), QStringLiteral("README"));
        QCOMPARE(playersMade_, 1);
        QVERIFY(!lastPlayer_->isOpen());
        // The first two calls were the open and play; only stop and close follow.
        QCOMPARE(lastPlayer_->calls.mid(2), (QStringList{"stop", "close"}));

        auto quiet = dialog(kAudioFilter);
        child<QCheckBox>(quiet.get(), "open_mci")->setChecked(false);
        select(quiet.get(), QStringLiteral("alarm.wav"));
        // The count is still 1 from the first dialog, so the quiet dialog made none.
        QCOMPARE(playersMade_, 1);
    }

    void okDeliversTheFullPathWithTheRequest()
    {
        // Target 12 with pending 2 must come back unchanged with the path, so the receiver knows
        // where the path belongs.
        auto d = dialog(kAudioFilter, 12, 2);
        select(d.get(), QStringLiteral("LOUD.WAV"));
        QVERIFY(lastPlayer_->playing());
        child<QPushButton>(d.get(), "open_btnOk")->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(!lastPlayer_->isOpen());
        QCOMPARE(receiver_.deliveries.size(), 1);
        QCOMPARE(receiver_.deliveries[0].path, dir_.filePath(QStringLiteral("LOUD.WAV")));
        QCOMPARE(receiver_.deliveries[0].request.chooserTarget, 12);
        QCOMPARE(receiver_.deliveries[0].request.chooserPending, 2);
    }

    // OK still accepts the dialog when no file is chosen, but the receiver gets nothing.
    void okWithoutASelectionDeliversNothing()
    {
        auto d = dialog(kAudioFilter);
        child<QPushButton>(d.get(), "open_btnOk")->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(receiver_.deliveries.isEmpty());
    }

    void cancelAndEscapeStopThePreviewAndKeepTheBoxes_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    // Cancel and Escape both reject, hide the dialog, stop the preview and deliver nothing. The
    // settings end up matching the boxes as they were left: sound on, skin off.
    void cancelAndEscapeStopThePreviewAndKeepTheBoxes()
    {
        QFETCH(bool, escape);
        auto d = dialog(kAudioFilter);
        d->show();
        select(d.get(), QStringLiteral("alarm.wav"));
        QVERIFY(lastPlayer_->playing());
        child<QCheckBox>(d.get(), "open_skin")->setChecked(false);
        if (escape)
            QTest::keyClick(d.get(), Qt::Key_Escape);
        else
            child<QPushButton>(d.get(), "open_btnCan")->click();
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QVERIFY(!d->isVisible());
        QVERIFY(!lastPlayer_->isOpen());
        QVERIFY(receiver_.deliveries.isEmpty());
        QCOMPARE(settings_.fileMCI, 1);
        QCOMPARE(settings_.fileSkin, 0);
    }

    void boxesStartFromTheSettings()
    {
        settings_.fileMCI = 0;
        settings_.fileSkin = 1;
        auto d = dialog(kSkinFilter);
        QVERIFY(!child<QCheckBox>(d.get(), "open_mci")->isChecked());
        QVERIFY(child<QCheckBox>(d.get(), "open_skin")->isChecked());
    }

    // The preview keeps the background's shape: 170×85 is shown at 110×55, and 40×80 at 43×86.
    // Nothing is placed when the skin box is off or the file is not a skin.
    void skinBackgroundIsPreviewed_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("skinBox");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("wide") << "wide.gm1" << true << QRect(0, 15, 110, 55);
        QTest::newRow("tall") << "tall.gm1" << true << QRect(33, 0, 43, 86);
        QTest::newRow("box off") << "wide.gm1" << false << QRect();
        QTest::newRow("broken file") << "broken.gm1" << true << QRect();
    }
    void skinBackgroundIsPreviewed()
    {
        QFETCH(QString, file);
        QFETCH(bool, skinBox);
        QFETCH(QRect, placed);
        auto d = dialog(kSkinFilter);
        child<QCheckBox>(d.get(), "open_skin")->setChecked(skinBox);
        select(d.get(), file);
        QCOMPARE(d->previewPlacement(), placed);
        // An image is present exactly when a placement is.
        QCOMPARE(d->previewImage().isNull(), placed.isEmpty());
        if (!placed.isEmpty()) {
            // The wide skin's key colour is its own fill: all panel colour.
            const QRgb expected =
                file == QLatin1String("wide.gm1")
                    ? child<QWidget>(d.get(), "open_panel")->palette().color(QPalette::Window).rgb()
                    : qRgb(40, 80, 120);
            // With shape mode 2 the fill is treated as the key colour and shows as the panel
            // colour. With mode 0 the fill itself shows.
            QCOMPARE(d->previewImage().pixel(5, 5), expected);
        }
        QCOMPARE(playersMade_, 0); // skin files are no media
    }

    // A click, an arrow key and the file chosen when the window opens all
    // preview (and play) alike: a mouse press makes the row current before
    // it selects it, the keys select first.
    void everyWayOfChoosingPreviews_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("way");       // click, key, opened
        QTest::addColumn<QString>("neighbour"); // the row the key leaves
        QTest::addColumn<int>("key");
        // Each way is run for a skin and for a sound. The key moves onto the file from its
        // neighbour: Down from `tall.gm1` reaches `wide.gm1`, and Up from `LOUD.WAV` reaches
        // `alarm.wav`.
        for (const char *way : {"click", "key", "opened"}) {
            QTest::addRow("skin, %s", way)
                << kSkinFilter << "wide.gm1" << way << "tall.gm1" << int(Qt::Key_Down);
            QTest::addRow("sound, %s", way)
                << kAudioFilter << "alarm.wav" << way << "LOUD.WAV" << int(Qt::Key_Up);
        }
    }
    void everyWayOfChoosingPreviews()
    {
        QFETCH(QString, filter);
        QFETCH(QString, file);
        QFETCH(QString, way);
        QFETCH(QString, neighbour);
        QFETCH(int, key);
        auto d = dialog(filter);
        child<QCheckBox>(d.get(), "open_skin")->setChecked(true);
        child<QCheckBox>(d.get(), "open_mci")->setChecked(true);
        auto *files = child<QListWidget>(d.get(), "open_file");
        if (way == QLatin1String("opened"))
            QVERIFY(d->setFolder(dir_.filePath(file)));
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        if (way == QLatin1String("click")) {
            const auto found = files->findItems(file, Qt::MatchExactly);
            QVERIFY(!found.isEmpty());
            QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                              files->visualItemRect(found.first()).center());
        } else if (way == QLatin1String("key")) {
            select(d.get(), neighbour);
            files->setFocus();
            QTest::keyClick(files, Qt::Key(key));
        }
        QCOMPARE(d->selectedPath(), dir_.filePath(file));
        if (file.endsWith(QLatin1String(".gm1"))) {
            QVERIFY(!d->previewImage().isNull());
            QVERIFY(!d->previewPlacement().isEmpty());
        } else {
            QVERIFY(lastPlayer_);
            QVERIFY(lastPlayer_->playing());
            QCOMPARE(lastPlayer_->fileName(), dir_.filePath(file));
        }
    }

    // Captions are read from the `[ctrls]` section of the language file. Controls without a key
    // show "Cancel" for the cancel button but an empty skin box. A missing language file gives the
    // title "Open" and leaves the stored file name unchanged.
    void captionsComeFromTheLanguageFileWhichStaysAsItWas()
    {
        const QString lang = dir_.filePath(QStringLiteral("de.str"));
        writeFile(lang,
                  "[ctrls]\r\nopen_caption=Datei\r\nopen_mci=Abspielen\r\nopen_btnOk=Gut\r\n");
        settings_.langFileName = lang;
        auto d = dialog(kSkinFilter);
        d->show();
        QCOMPARE(d->windowTitle(), QStringLiteral("Datei"));
        // As shown: the dialog adds access keys of its own.
        QCOMPARE(shownCaption(child<QPushButton>(d.get(), "open_btnOk")->text()),
                 QStringLiteral("Gut"));
        QCOMPARE(shownCaption(child<QPushButton>(d.get(), "open_btnCan")->text()),
                 QStringLiteral("Cancel"));
        QCOMPARE(child<QCheckBox>(d.get(), "open_mci")->text(), QStringLiteral("Abspielen"));
        QCOMPARE(child<QCheckBox>(d.get(), "open_skin")->text(), QString());
        d->reject();

        const QString gone = dir_.filePath(QStringLiteral("gone.str"));
        settings_.langFileName = gone;
        auto fallback = dialog(kSkinFilter);
        fallback->show();
        QCOMPARE(fallback->windowTitle(), QStringLiteral("Open"));
        fallback->reject();
        QCOMPARE(settings_.langFileName, gone);
    }

    // The check turns transparency on, and the count is an alpha from 0 to 255. A stored 0 is
    // raised to 16, so the window never becomes invisible.
    void opacityIsNeverBelowSixteen_data()
    {
        QTest::addColumn<int>("check");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("opacity");
        QTest::newRow("off") << 0 << 40 << 1.0;
        QTest::newRow("on") << 1 << 128 << 128 / 255.0;
        QTest::newRow("stored 0") << 1 << 0 << 16 / 255.0;
    }
    void opacityIsNeverBelowSixteen()
    {
        QFETCH(int, check);
        QFETCH(int, count);
        QFETCH(double, opacity);
        settings_.transOpenCheck = check;
        settings_.transOpenCount = count;
        auto d = dialog(kSkinFilter);
        d->show();
        // The tolerance allows for the platform rounding the opacity it stores.
        QVERIFY(qAbs(d->windowOpacity() - opacity) < 0.01);
        d->reject();
    }
};

QTEST_MAIN(TestOpenDialog)
#include "tst_opendialog.moc"
