// SPDX-License-Identifier: GPL-3.0-or-later
// The picture history's bounds: many large pictures stay within the cap in
// memory and on disk, a picture file is checked before it is decoded, and a
// picture that did not change is never written again, only renamed.
#include "fakes/FakeClipboardService.h"
#include "platform/ClipboardService.h"
#include "settings/ClockSettings.h"
#include "tools/ClipboardHistory.h"
#include "tools/HistoryFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <sys/stat.h>

using namespace vp;

namespace {

QImage striped(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x & 0xff, y & 0xff, (x ^ y) & 0xff));
    return image;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

ino_t inodeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// A BMP header of `headerSize` bytes in all (file header included) that
// claims the given size, depth and compression, followed by `dataBytes`.
QByteArray bmpHeader(qint32 width, qint32 height, quint16 bits, quint32 compression, int dataBytes)
{
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(quint32(54 + dataBytes), b.data() + 2);
    qToLittleEndian<quint32>(54, b.data() + 10);
    qToLittleEndian<quint32>(40, b.data() + 14);
    qToLittleEndian<qint32>(width, b.data() + 18);
    qToLittleEndian<qint32>(height, b.data() + 22);
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(bits, b.data() + 28);
    qToLittleEndian<quint32>(compression, b.data() + 30);
    return b + QByteArray(dataBytes, '\x40');
}

QByteArray asBmp(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QString pictureFile(const QTemporaryDir &dir, int number)
{
    return dir.filePath(ClipboardHistory::pictureFileName(number));
}

} // namespace

class TestPictureHistory : public QObject {
    Q_OBJECT
private slots:
    void bmpHeaderIsChecked_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        const int row24 = ((3 * 24 + 31) / 32) * 4; // a 3-pixel row, padded
        QTest::newRow("whole 3x2, 24 bits") << bmpHeader(3, 2, 24, 0, 2 * row24) << QSize(3, 2);
        QTest::newRow("top-down rows") << bmpHeader(3, -2, 24, 0, 2 * row24) << QSize(3, 2);
        QTest::newRow("one row short") << bmpHeader(3, 2, 24, 0, row24) << QSize();
        // 154 bytes that claim 4096 x 4096 pixels: 48 MB of rows missing.
        QTest::newRow("planted header") << bmpHeader(4096, 4096, 24, 0, 100) << QSize();
        QTest::newRow("run-length coded") << bmpHeader(4096, 4096, 8, 1, 100) << QSize(4096, 4096);
        QTest::newRow("run-length of the wrong depth") << bmpHeader(16, 16, 24, 1, 100) << QSize();
        QTest::newRow("JPEG inside") << bmpHeader(16, 16, 24, 4, 2000) << QSize();
        QTest::newRow("no width") << bmpHeader(0, 2, 24, 0, 100) << QSize();
        QTest::newRow("odd depth") << bmpHeader(2, 2, 7, 0, 100) << QSize();
        QTest::newRow("not a BMP")
            << QByteArray("PK\x03\x04 and more than enough bytes to parse ok") << QSize();
        QTest::newRow("cut inside the header") << bmpHeader(3, 2, 24, 0, 0).left(30) << QSize();
    }
    void bmpHeaderIsChecked()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QCOMPARE(checkedBmpSize(bytes.left(200), bytes.size()), size);
    }

    // The planted header is neither loaded nor rewritten into a large file.
    void shortBmpIsRefusedAndLeftAlone()
    {
        QTemporaryDir dir;
        const QByteArray planted = bmpHeader(4096, 4096, 24, 0, 100);
        QCOMPARE(planted.size(), 154);
        writeFile(pictureFile(dir, 1), planted);
        const QByteArray good = asBmp(striped(5, 4, Qt::green));
        writeFile(pictureFile(dir, 2), good);

        ClockSettings settings;
        FakeClipboardService clipboard;
        ClipboardHistory history(settings, clipboard);
        history.setFolder(dir.path());
        history.loadHistory();
        QCOMPARE(history.pictureMenuEntries().size(), 1);
        QCOMPARE(history.pictureSlots()[0].size, QSize(5, 4));
        QVERIFY(history.saveHistory());
        // The good picture took number 1 by a rename; nothing grew.
        QCOMPARE(readFile(pictureFile(dir, 1)), good);
        QVERIFY(!QFile::exists(pictureFile(dir, 2)));
    }

    void manyLargePicturesStayWithinTheCap()
    {
        QTemporaryDir dir;
        ClockSettings settings;
        settings.clipRecCount = 100;
        FakeClipboardService clipboard;
        ClipboardHistory history(settings, clipboard);
        history.setFolder(dir.path());
        history.setPictureCap(24 * 1024 * 1024);
        history.startWatching();
        // 4 MB of pixels each: six fit under the cap.
        const int copies = 30;
        const qint64 each = 1024LL * 1024 * 4;
        for (int i = 0; i < copies; ++i)
            clipboard.copyImageFromOutside(striped(1024, 1024, QColor::fromHsv(i * 12, 200, 200)));

        const QList<ClipMenuEntry> entries = history.pictureMenuEntries();
        QCOMPARE(qint64(entries.size()), history.pictureCap() / each);
        qint64 held = 0;
        for (const ClipPicture &slot : history.pictureSlots()) {
            held += slot.encoded.size();
            QVERIFY(slot.picture().isNull() == (slot.number == 0));
        }
        // Kept compact: far less than the pixels themselves.
        QVERIFY2(held < history.pictureCap() / 8, qPrintable(QString::number(held)));
        // The newest are the ones kept, in order.
        QCOMPARE(history.pictureSlots()[entries.first().slot].picture().pixel(1, 1),
                 QColor::fromHsv((copies - 1) * 12, 200, 200).rgb());

        QVERIFY(history.saveHistory());
        qint64 written = 0;
        for (const QFileInfo &f : QDir(dir.path()).entryInfoList(QDir::Files | QDir::Hidden))
            written += f.size();
        QVERIFY2(written <= history.pictureCap() + 4096, qPrintable(QString::number(written)));
        // Saved pictures live in their files; memory keeps only thumbnails.
        for (const ClipPicture &slot : history.pictureSlots())
            QVERIFY(slot.encoded.isEmpty());
    }

    void loadingStopsAtTheCap()
    {
        QTemporaryDir dir;
        // 4 MB of pixels claimed by each file (run-length coded, so small).
        QByteArray rle = bmpHeader(1024, 1024, 8, 1, 0);
        QByteArray palette(1024, '\0');
        rle.insert(54, palette);
        qToLittleEndian<quint32>(54 + 1024, rle.data() + 10);
        rle += QByteArray("\x00\x01", 2); // end of picture: every pixel index 0
        for (int i = 1; i <= 6; ++i)
            writeFile(pictureFile(dir, i), rle);
        ClockSettings settings;
        FakeClipboardService clipboard;
        ClipboardHistory history(settings, clipboard);
        history.setFolder(dir.path());
        history.setPictureCap(16 * 1024 * 1024);
        history.loadHistory();
        QCOMPARE(history.pictureMenuEntries().size(), 4);
    }

    // Renumbering (a new copy, a recall that turns the numbers round) only
    // renames files: each keeps its bytes and its inode.
    void unchangedPicturesAreRenamedNotRewritten()
    {
        QTemporaryDir dir;
        // Files Qt would write differently: padding after the rows.
        QList<QByteArray> files;
        for (int i = 1; i <= 3; ++i) {
            files << asBmp(striped(6, 5, QColor::fromHsv(i * 60, 255, 255))) + QByteArray(9, 'z');
            writeFile(pictureFile(dir, i), files.last());
        }
        ClockSettings settings;
        FakeClipboardService clipboard;
        ClipboardHistory history(settings, clipboard);
        history.setFolder(dir.path());
        history.loadHistory();
        QCOMPARE(history.pictureMenuEntries().size(), 3);
        const ino_t third = inodeOf(pictureFile(dir, 3));

        // Recall number 3: 3 becomes 1, 1 and 2 move down: a ring of renames.
        history.startWatching();
        history.recallPicture(3, history.pictureMenuEntries()[2].slot);
        QVERIFY(history.saveHistory());
        QCOMPARE(readFile(pictureFile(dir, 1)), files[2]);
        QCOMPARE(readFile(pictureFile(dir, 2)), files[0]);
        QCOMPARE(readFile(pictureFile(dir, 3)), files[1]);
        QCOMPARE(inodeOf(pictureFile(dir, 1)), third);

        clipboard.copyImageFromOutside(striped(7, 7, Qt::white));
        QVERIFY(history.saveHistory());
        QCOMPARE(readFile(pictureFile(dir, 2)), files[2]);
        QCOMPARE(readFile(pictureFile(dir, 3)), files[0]);
        QCOMPARE(readFile(pictureFile(dir, 4)), files[1]);
        QCOMPARE(QImage(pictureFile(dir, 1), "BMP").size(), QSize(7, 7));
        // No temporary is left over.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
    }

    // Turning picture files off deletes them; the pictures stay in memory.
    void picturesOutliveTheirDeletedFiles()
    {
        QTemporaryDir dir;
        writeFile(pictureFile(dir, 1), asBmp(striped(6, 5, Qt::red)));
        ClockSettings settings;
        FakeClipboardService clipboard;
        ClipboardHistory history(settings, clipboard);
        history.setFolder(dir.path());
        history.loadHistory();
        settings.clipRecBitmap = 0;
        QVERIFY(history.saveHistory());
        QVERIFY(!QFile::exists(pictureFile(dir, 1)));
        QCOMPARE(history.pictureSlots()[0].picture().pixelColor(3, 3), QColor(Qt::red));
        settings.clipRecBitmap = 1;
        QVERIFY(history.saveHistory());
        QCOMPARE(QImage(pictureFile(dir, 1), "BMP").pixelColor(3, 3), QColor(Qt::red));
    }

    // A history file the user linked elsewhere is written through; the
    // link's target keeps its permissions.
    void linkedHistoryFileKeepsItsTargetsMode()
    {
        QTemporaryDir dir, elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("shared.txt"));
        writeFile(target, "old\r\n");
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther));
        const QString link = dir.filePath(ClipboardHistory::textFileName(1));
        QVERIFY(QFile::link(target, link));
        ClockSettings settings;
        FakeClipboardService clipboard;
        ClipboardHistory history(settings, clipboard);
        history.setFolder(dir.path());
        history.startWatching();
        clipboard.copyTextFromOutside(QStringLiteral("new"));
        QVERIFY(history.saveHistory());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readFile(target), QByteArray("new\r\n"));
        QVERIFY(QFile::permissions(target) & QFileDevice::ReadOther);
    }
};

QTEST_GUILESS_MAIN(TestPictureHistory)
#include "tst_picturehistory.moc"
