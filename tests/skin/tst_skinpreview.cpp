// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "TestSupport.h"
#include "skin/DefaultSkin.h"
#include "skin/Skin.h"
#include "skin/SkinFileFormat.h"
#include "skin/SkinFilePeek.h"
#include "skin/SkinFileReader.h"
#include "skin/SkinPreview.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <sys/stat.h>

using namespace vp;
using vptest::solid;

namespace {

// Builds a serialised skin file from the default skin with known header texts, skin kind 2, the
// given shape mode and `background` as base image 0. resetDisplayCopies runs after the source is
// replaced, so the content is taken from copies made from the new picture.
QByteArray skinBytes(const QImage &background, int shapeMode)
{
    Skin s;
    buildDefaultSkin(s);
    s.headerText1 = QStringLiteral("Pendulum");
    s.headerText2 = QStringLiteral("2");
    s.headerText3 = QStringLiteral("A. Author");
    s.headerText5 = QStringLiteral("A quiet wooden clock");
    s.skinKind = 2;
    s.shapeMode = shapeMode;
    s.baseImages[0].source = background;
    s.resetDisplayCopies();
    return serialiseSkinFile(contentFromSkin(s));
}

// The layout bytes (unshuffled) of a stored file and back.
QByteArray layoutOf(QByteArray stored)
{
    // The buffer is taken by value, so the caller's stored bytes stay as they were while this copy
    // is unscrambled in place.
    unscrambleSkinBytes(stored);
    return stored;
}
QByteArray storedOf(QByteArray layout)
{
    scrambleSkinBytes(layout);
    return layout;
}

} // namespace

class TestSkinPreview : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // Writes `bytes` under `name` in the test's temporary folder and returns the full path. A
    // later call with the same name replaces the earlier file.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir_.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

private slots:
    // Each row pairs a picture size with where it lands in a 110 x 86 panel. The picture is scaled
    // by the smaller of the two ratios and centred on the other side. For 170 x 85 the ratios are
    // 0.647 and 1.012, giving 110 x 55 with top (86 - 55) / 2 = 15.5, held as 15. For 11 x 8 the
    // ratio 10 gives 110 x 80 with top 3. 100000 x 1 scales below one pixel high, so it is empty.
    void placementKeepsTheAspectRatio_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("placed");
        const QSize panel(110, 86);
        QTest::newRow("wide: 170x85 -> 110x55 at top 15")
            << QSize(170, 85) << QRect(0, 15, 110, 55);
        QTest::newRow("tall: 40x80 -> 43x86 at left 33") << QSize(40, 80) << QRect(33, 0, 43, 86);
        QTest::newRow("same shape fills the panel") << QSize(220, 172) << QRect(0, 0, 110, 86);
        QTest::newRow("small pictures grow") << QSize(11, 8) << QRect(0, 3, 110, 80);
        QTest::newRow("zero height is empty") << QSize(40, 0) << QRect();
        QTest::newRow("zero width is empty") << QSize(0, 40) << QRect();
        QTest::newRow("a line too thin to show is empty") << QSize(100000, 1) << QRect();
    }
    void placementKeepsTheAspectRatio()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, placed);
        // The panel is fixed at 110 x 86 here, so every data row is measured against the same
        // panel.
        QCOMPARE(skinPreviewPlacement(picture, QSize(110, 86)), placed);
    }

    void keyColourComesFromTheShapeModesCorner()
    {
        // Shape mode 2 takes the top-left pixel as key and mode 3 the bottom-left one, which is
        // row 1 of this two-row picture. Modes 0 and 1, and a null picture, give no key.
        QImage p = solid(3, 2, qRgb(1, 2, 3));
        p.setPixel(0, 0, qRgb(255, 0, 255));
        p.setPixel(0, 1, qRgb(0, 255, 0));
        QCOMPARE(skinPreviewKeyColour(p, 2), std::optional<QRgb>(qRgb(255, 0, 255)));
        QCOMPARE(skinPreviewKeyColour(p, 3), std::optional<QRgb>(qRgb(0, 255, 0)));
        QCOMPARE(skinPreviewKeyColour(p, 1), std::nullopt);
        QCOMPARE(skinPreviewKeyColour(p, 0), std::nullopt);
        QCOMPARE(skinPreviewKeyColour(QImage(), 2), std::nullopt);
    }

    // 2 x 1 source stretched to 4 x 1: target x at source x * 0.5, so
    // pixels 0 and 2 are exact, 1 and 3 the mean of both neighbours (the
    // last one clamped to its own column).
    void bilinearBlendReplacesTheKeyEvenWhereItIsMixedIn()
    {
        QImage p(2, 1, QImage::Format_RGB32);
        p.setPixel(0, 0, qRgb(255, 0, 255)); // key (top-left, mode 2)
        p.setPixel(1, 0, qRgb(200, 100, 0));
        const QRgb panel = qRgb(10, 20, 31);
        // The key is the top-left pixel (mode 2). Every output pixel that samples it uses the
        // panel colour in its place, so pixel 0 becomes the panel colour exactly.
        const QImage out = scaleSkinPreview(p, QSize(4, 1), skinPreviewKeyColour(p, 2), panel);
        QCOMPARE(out.size(), QSize(4, 1));
        QCOMPARE(out.pixel(0, 0), panel);
        // (10 + 200) / 2 = 105, (20 + 100) / 2 = 60, (31 + 0) / 2 = 15.5 -> 16
        QCOMPARE(out.pixel(1, 0), qRgb(105, 60, 16));
        QCOMPARE(out.pixel(2, 0), qRgb(200, 100, 0));
        QCOMPARE(out.pixel(3, 0), qRgb(200, 100, 0));

        // With no key, the corner pixel is copied as it is and blends into its neighbour like any
        // other colour.
        const QImage unkeyed = scaleSkinPreview(p, QSize(4, 1), std::nullopt, panel);
        QCOMPARE(unkeyed.pixel(0, 0), qRgb(255, 0, 255));
        QCOMPARE(unkeyed.pixel(1, 0), qRgb(228, 50, 128)); // 227.5 -> 228, 127.5 -> 128
    }

    void bilinearBlendInBothDirections()
    {
        // 2 x 2 to 3 x 3: (1, 1) samples source (2/3, 2/3).
        QImage p(2, 2, QImage::Format_RGB32);
        p.setPixel(0, 0, qRgb(0, 0, 0));
        p.setPixel(1, 0, qRgb(90, 0, 0));
        p.setPixel(0, 1, qRgb(0, 90, 0));
        p.setPixel(1, 1, qRgb(90, 90, 90));
        // The panel colour only replaces keyed pixels, so with no key the 0 passed here has no
        // effect.
        const QImage out = scaleSkinPreview(p, QSize(3, 3), std::nullopt, 0);
        // red: 90 * 2/3 = 60; green: 90 * 2/3 = 60; blue: 90 * 4/9 = 40.
        QCOMPARE(out.pixel(1, 1), qRgb(60, 60, 40));
    }

    void previewOfAnEmptyPictureIsEmpty()
    {
        // A null background must give a null preview, and a target of zero width must give a null
        // scaled image.
        QVERIFY(skinPreviewFor(QImage(), 2, QSize(110, 86), 0).image.isNull());
        QVERIFY(scaleSkinPreview(solid(4, 4, Qt::black), QSize(0, 5), std::nullopt, 0).isNull());
    }

    void peekReadsHeaderAndBackground()
    {
        QImage bg = solid(170, 85, qRgb(20, 40, 60));
        // Only the bottom-left pixel differs. Passing shape mode 3 checks that this corner comes
        // back as the key after the file is written and peeked.
        bg.setPixel(0, 84, qRgb(255, 0, 255));
        const QString path = write(QStringLiteral("ok.gm1"), skinBytes(bg, 3));
        // The header is an optional whose texts are zero-based, so texts[0], [2] and [4] hold
        // headerText1, 3 and 5 as set in skinBytes.
        const auto h = readSkinFileHeader(path);
        QVERIFY(h);
        QCOMPARE(h->texts[0], QStringLiteral("Pendulum"));
        QCOMPARE(h->texts[2], QStringLiteral("A. Author"));
        QCOMPARE(h->texts[4], QStringLiteral("A quiet wooden clock"));
        QCOMPARE(h->skinKind, 2);
        // The preview carries the shape mode beside the decoded background, which is all
        // skinPreviewKeyColour needs.
        const SkinFilePreview p = readSkinFilePreview(path);
        QCOMPARE(p.shapeMode, 3);
        QCOMPARE(p.background.size(), QSize(170, 85));
        QCOMPARE(skinPreviewKeyColour(p.background, p.shapeMode),
                 std::optional<QRgb>(qRgb(255, 0, 255)));
    }

    // A half-typed path may name anything; none of these may block, fill
    // memory or read past what the file holds.
    void peekRefusesWhatIsNoReadableSkin_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty path") << "empty";
        QTest::newRow("missing") << "missing";
        QTest::newRow("folder") << "folder";
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("device") << "device";
        QTest::newRow("short file") << "short";
        QTest::newRow("text longer than the file") << "long-text";
        QTest::newRow("negative text length") << "negative";
        QTest::newRow("header text over the limit") << "huge-text";
    }
    void peekRefusesWhatIsNoReadableSkin()
    {
        QFETCH(QString, kind);
        // The "empty" kind matches no branch below, so its path stays empty.
        QString path;
        if (kind == "missing") {
            path = dir_.filePath(QStringLiteral("none.gm1"));
        } else if (kind == "folder") {
            path = dir_.path();
        } else if (kind == "fifo") {
            path = dir_.filePath(QStringLiteral("pipe.gm1"));
            // This creates a named pipe with no writer. A blocking open or read on it would hang
            // the test.
            QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else if (kind == "device") {
            // /dev/zero yields zero bytes without end.
            path = QStringLiteral("/dev/zero");
        } else if (kind == "short") {
            // Three bytes, far too few for any header.
            path = write(QStringLiteral("short.gm1"), QByteArray("abc"));
        } else if (kind != "empty") {
            // The stored bytes are unscrambled so the first text's length can be overwritten at
            // offset 0 as a little-endian qint32, then scrambled again before writing. 1 << 30
            // claims far more bytes than this small file holds.
            QByteArray layout = layoutOf(skinBytes(solid(8, 8, Qt::black), 2));
            const qint32 length = kind == "long-text"  ? 1 << 30
                                  : kind == "negative" ? -5
                                                       : qint32(MaxSkinHeaderTextSize + 1);
            qToLittleEndian<qint32>(length, layout.data());
            if (kind == "huge-text")
                layout.insert(4, QByteArray(MaxSkinHeaderTextSize + 1 - 8, 'x'));
            path = write(kind + QStringLiteral(".gm1"), storedOf(layout));
        }
        // Both entry points must refuse: the header as an empty optional, the preview as a null
        // background.
        QVERIFY(!readSkinFileHeader(path));
        QVERIFY(readSkinFilePreview(path).background.isNull());
    }

    void undecodableOrZeroHeightBackgroundGivesNoPicture()
    {
        // A background that is not a BMP picture.
        Skin s;
        buildDefaultSkin(s);
        s.shapeMode = 2;
        SkinFileContent c = contentFromSkin(s);
        // The bytes start with the BMP signature, but nothing after it decodes as a picture.
        c.pictures[0] = QByteArray("BM not really");
        QString path = write(QStringLiteral("junk.gm1"), serialiseSkinFile(c));
        QVERIFY(readSkinFileHeader(path)); // the header is fine
        QVERIFY(readSkinFilePreview(path).background.isNull());

        // A BMP header that claims zero rows.
        QByteArray bmp = encodeSkinBmp(solid(4, 4, Qt::black));
        // In a BMP the height is the 32-bit little-endian value at byte 22: 14 bytes of file
        // header, then 4 bytes of header size and 4 of width. Writing 0 there leaves a picture 4
        // wide with no rows.
        qToLittleEndian<qint32>(0, bmp.data() + 22);
        c.pictures[0] = bmp;
        path = write(QStringLiteral("flat.gm1"), serialiseSkinFile(c));
        const SkinFilePreview p = readSkinFilePreview(path);
        // Whatever the reader makes of a zero-row background, its preview must be empty.
        QVERIFY(skinPreviewFor(p.background, p.shapeMode, QSize(110, 86), 0).image.isNull());
    }

    void peekCutsOffAtAnyPointWithoutCrashing()
    {
        const QByteArray stored = skinBytes(solid(16, 8, qRgb(9, 9, 9)), 2);
        // Every byte through the header and the first texts, then a spread
        // of points through the rest (pictures included).
        QList<qsizetype> cuts;
        // Cuts 0 to 399 cover each byte boundary near the start. The 39 cuts at i / 40 of the size
        // then spread through the rest; a 4000-byte file, for example, would be cut every 100
        // bytes.
        for (qsizetype cut = 0; cut < 400; ++cut)
            cuts << cut;
        for (int i = 1; i < 40; ++i)
            cuts << stored.size() * i / 40;
        for (const qsizetype cut : cuts) {
            // Every cut reuses the same file name, so each write replaces the previous truncated
            // copy.
            const QString path = write(QStringLiteral("cut.gm1"), stored.left(cut));
            const auto header = readSkinFileHeader(path);
            const QImage background = readSkinFilePreview(path).background;
            // A cut that falls after the background may still yield it whole. So the result is
            // either null or exactly 16 x 8, never a partial picture of another size.
            QVERIFY(background.isNull() || background.size() == QSize(16, 8));
            // Below 12 bytes no header may be returned.
            if (cut < 12)
                QVERIFY(!header);
        }
        // The uncut file must give the background, which shows that the null results in the loop
        // come from truncation alone.
        QCOMPARE(readSkinFilePreview(write(QStringLiteral("whole.gm1"), stored)).background.size(),
                 QSize(16, 8));
    }
};

QTEST_GUILESS_MAIN(TestSkinPreview)
#include "tst_skinpreview.moc"
