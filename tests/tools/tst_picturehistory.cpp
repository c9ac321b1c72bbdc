// SPDX-License-Identifier: GPL-3.0-or-later
// The picture history's bounds: many large pictures stay within the cap in
// memory and on disk, a picture file is checked before it is decoded, and a
// picture that did not change is never written again, only renamed.
#include "HistoryRig.h"
#include "TestSupport.h"
#include "fakes/FakeClipboardService.h"
#include "platform/ClipboardService.h"
#include "settings/ClockSettings.h"
#include "tools/ClipboardHistory.h"
#include "tools/HistoryFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <sys/stat.h>

using namespace vp;
using vptest::bmpBytes;
using vptest::HistoryRig;
using vptest::readFile;
using vptest::writeFile;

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

QString pictureFile(const HistoryRig &rig, int number)
{
    return rig.file(ClipboardHistory::pictureFileName(number));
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
        HistoryRig rig;
        const QByteArray planted = bmpHeader(4096, 4096, 24, 0, 100);
        QCOMPARE(planted.size(), 154);
        writeFile(pictureFile(rig, 1), planted);
        const QByteArray good = bmpBytes(striped(5, 4, Qt::green));
        writeFile(pictureFile(rig, 2), good);

        rig.history.loadHistory();
        QCOMPARE(rig.history.pictureMenuEntries().size(), 1);
        QCOMPARE(rig.history.pictureSlots()[0].size, QSize(5, 4));
        QVERIFY(rig.history.saveHistory());
        // The good picture took number 1 by a rename; nothing grew.
        QCOMPARE(readFile(pictureFile(rig, 1)), good);
        QVERIFY(!QFile::exists(pictureFile(rig, 2)));
    }

    void manyLargePicturesStayWithinTheCap()
    {
        HistoryRig rig;
        rig.settings.clipRecCount = 100;
        rig.history.setPictureCap(24 * 1024 * 1024);
        rig.history.startWatching();
        // 4 MB of pixels each: six fit under the cap.
        const int copies = 30;
        const qint64 each = 1024LL * 1024 * 4;
        for (int i = 0; i < copies; ++i)
            rig.clipboard.copyImageFromOutside(
                striped(1024, 1024, QColor::fromHsv(i * 12, 200, 200)));

        const QList<ClipMenuEntry> entries = rig.history.pictureMenuEntries();
        QCOMPARE(qint64(entries.size()), rig.history.pictureCap() / each);
        qint64 held = 0;
        for (const ClipPicture &slot : rig.history.pictureSlots()) {
            held += slot.encoded.size();
            QVERIFY(slot.picture().isNull() == (slot.number == 0));
        }
        // Kept compact: far less than the pixels themselves.
        QVERIFY2(held < rig.history.pictureCap() / 8, qPrintable(QString::number(held)));
        // The newest are the ones kept, in order.
        QCOMPARE(rig.history.pictureSlots()[entries.first().slot].picture().pixel(1, 1),
                 QColor::fromHsv((copies - 1) * 12, 200, 200).rgb());

        QVERIFY(rig.history.saveHistory());
        qint64 written = 0;
        for (const QFileInfo &f : QDir(rig.folder()).entryInfoList(QDir::Files | QDir::Hidden))
            written += f.size();
        QVERIFY2(written <= rig.history.pictureCap() + 4096, qPrintable(QString::number(written)));
        // Saved pictures live in their files; memory keeps only thumbnails.
        for (const ClipPicture &slot : rig.history.pictureSlots())
            QVERIFY(slot.encoded.isEmpty());
    }

    void loadingStopsAtTheCap()
    {
        HistoryRig rig;
        // 4 MB of pixels claimed by each file (run-length coded, so small).
        QByteArray rle = bmpHeader(1024, 1024, 8, 1, 0);
        QByteArray palette(1024, '\0');
        rle.insert(54, palette);
        qToLittleEndian<quint32>(54 + 1024, rle.data() + 10);
        rle += QByteArray("\x00\x01", 2); // end of picture: every pixel index 0
        for (int i = 1; i <= 6; ++i)
            writeFile(pictureFile(rig, i), rle);
        rig.history.setPictureCap(16 * 1024 * 1024);
        rig.history.loadHistory();
        QCOMPARE(rig.history.pictureMenuEntries().size(), 4);
    }

    // Renumbering (a new copy, a recall that turns the numbers round) only
    // renames files: each keeps its bytes and its inode.
    void unchangedPicturesAreRenamedNotRewritten()
    {
        HistoryRig rig;
        // Files Qt would write differently: padding after the rows.
        QList<QByteArray> files;
        for (int i = 1; i <= 3; ++i) {
            files << bmpBytes(striped(6, 5, QColor::fromHsv(i * 60, 255, 255))) +
                         QByteArray(9, 'z');
            writeFile(pictureFile(rig, i), files.last());
        }
        rig.history.loadHistory();
        QCOMPARE(rig.history.pictureMenuEntries().size(), 3);
        const ino_t third = inodeOf(pictureFile(rig, 3));

        // Recall number 3: 3 becomes 1, 1 and 2 move down: a ring of renames.
        rig.history.startWatching();
        rig.history.recallPicture(3, rig.history.pictureMenuEntries()[2].slot);
        QVERIFY(rig.history.saveHistory());
        QCOMPARE(readFile(pictureFile(rig, 1)), files[2]);
        QCOMPARE(readFile(pictureFile(rig, 2)), files[0]);
        QCOMPARE(readFile(pictureFile(rig, 3)), files[1]);
        QCOMPARE(inodeOf(pictureFile(rig, 1)), third);

        rig.clipboard.copyImageFromOutside(striped(7, 7, Qt::white));
        QVERIFY(rig.history.saveHistory());
        QCOMPARE(readFile(pictureFile(rig, 2)), files[2]);
        QCOMPARE(readFile(pictureFile(rig, 3)), files[0]);
        QCOMPARE(readFile(pictureFile(rig, 4)), files[1]);
        QCOMPARE(QImage(pictureFile(rig, 1), "BMP").size(), QSize(7, 7));
        // No temporary is left over.
        QCOMPARE(QDir(rig.folder()).entryList(QDir::Files | QDir::Hidden).size(), 4);
    }

    // Turning picture files off deletes them; the pictures stay in memory.
    void picturesOutliveTheirDeletedFiles()
    {
        HistoryRig rig;
        writeFile(pictureFile(rig, 1), bmpBytes(striped(6, 5, Qt::red)));
        rig.history.loadHistory();
        rig.settings.clipRecBitmap = 0;
        QVERIFY(rig.history.saveHistory());
        QVERIFY(!QFile::exists(pictureFile(rig, 1)));
        QCOMPARE(rig.history.pictureSlots()[0].picture().pixelColor(3, 3), QColor(Qt::red));
        rig.settings.clipRecBitmap = 1;
        QVERIFY(rig.history.saveHistory());
        QCOMPARE(QImage(pictureFile(rig, 1), "BMP").pixelColor(3, 3), QColor(Qt::red));
    }

    // A history file the user linked elsewhere is written through; the
    // link's target keeps its permissions.
    void linkedHistoryFileKeepsItsTargetsMode()
    {
        HistoryRig rig;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("shared.txt"));
        writeFile(target, "old\r\n");
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther));
        const QString link = rig.file(ClipboardHistory::textFileName(1));
        QVERIFY(QFile::link(target, link));
        rig.history.startWatching();
        rig.clipboard.copyTextFromOutside(QStringLiteral("new"));
        QVERIFY(rig.history.saveHistory());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readFile(target), QByteArray("new\r\n"));
        QVERIFY(QFile::permissions(target) & QFileDevice::ReadOther);
    }
};

QTEST_GUILESS_MAIN(TestPictureHistory)
#include "tst_picturehistory.moc"
