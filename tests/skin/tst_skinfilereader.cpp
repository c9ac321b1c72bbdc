// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "skin/DefaultSkin.h"
#include "skin/Skin.h"
#include "skin/SkinFileFormat.h"
#include "skin/SkinFilePeek.h"
#include "skin/SkinFileReader.h"

#include <QElapsedTimer>
#include <QtEndian>

using namespace vp;

namespace {

// A small but complete skin: every picture present, distinct metrics and
// texts, so a half-loaded result cannot pass for either skin.
Skin sampleSkin()
{
    // buildDefaultSkin fills every field first, so only the lines below differ from the built-in
    // skin.
    Skin s;
    buildDefaultSkin(s);
    s.headerText1 = QStringLiteral("Sample");
    s.headerText3 = QStringLiteral("Author");
    s.sectionMark = 5;
    s.skinKind = 2;
    s.shapeMode = ShapeMode::KeyTopLeft;
    s.digitWidth = {11, 12, 13};
    s.numberGroups[2].format = QStringLiteral("Y4//Mo");
    s.dials[1].handSpec = QStringLiteral("11103050505_");
    s.dialColours[100] = 77;
    s.buttons[4] = {1, QPoint(3, 4)};
    s.animation[9] = {7, 2};
    QImage background(60, 30, QImage::Format_RGB32);
    background.fill(qRgb(255, 0, 255));
    s.baseImages[0].source = background;
    for (int i = 0; i < 3; ++i) {
        QImage hand(4 + i, 6, QImage::Format_RGB32);
        hand.fill(qRgb(10 * i, 20, 30));
        s.handPictures[i] = hand;
    }
    // Called once the pictures are replaced; after a load, the test expects each display copy to
    // equal its source.
    s.resetDisplayCopies();
    return s;
}

Skin defaultSkin()
{
    Skin s;
    buildDefaultSkin(s);
    return s;
}

// Where each field of the layout ends, in order, for truncation tests.
QList<qsizetype> fieldEnds(const SkinFileContent &c)
{
    QList<qsizetype> ends;
    qsizetype at = 0;
    // Each integer field takes four bytes; the lambda records where it ends.
    auto integer = [&] { ends << (at += 4); };
    // A block is a length integer followed by its bytes; an empty block ends with its length, so
    // no end is listed twice.
    auto block = [&](const QByteArray &b) {
        integer();
        if (!b.isEmpty())
            ends << (at += b.size());
    };
    block(c.headerTexts[0]);
    block(c.headerTexts[1]);
    integer();
    block(c.headerTexts[2]);
    block(c.headerTexts[3]);
    integer();
    block(c.headerTexts[4]);
    block(c.headerTexts[5]);
    integer();
    for (int i = 0; i < SkinFileContent::MetricCount; ++i)
        integer();
    for (const QByteArray &t : c.elementTexts)
        block(t);
    for (int i = 0; i < SkinFileContent::NumberCount; ++i)
        integer();
    // Pictures are stored section by section, each led by its mark integer, while p walks the flat
    // picture list across sections.
    int p = 0;
    for (int s = 0; s < SkinFileContent::SectionCount; ++s) {
        integer();
        for (int i = 0; i < SkinFileContent::SectionSizes[s]; ++i)
            block(c.pictures[p++]);
    }
    return ends;
}

// The serialised file is scrambled; unscrambling gives the plain layout in which fieldEnds'
// offsets and putInt's positions apply.
QByteArray layoutOf(const SkinFileContent &c)
{
    QByteArray bytes = serialiseSkinFile(c);
    unscrambleSkinBytes(bytes);
    return bytes;
}

// Turns an edited plain layout back into the scrambled form that is stored on disk.
QByteArray stored(QByteArray layout)
{
    scrambleSkinBytes(layout);
    return layout;
}

// Writes v as four little-endian bytes at offset `at`.
void putInt(QByteArray &layout, qsizetype at, qint32 v)
{
    qToLittleEndian<qint32>(v, layout.data() + at);
}

} // namespace

class TestSkinFileReader : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    SkinFileContent sample_;

    QString writeFile(const QByteArray &bytes)
    {
        // One counter shared by all calls, so each file gets a new name and earlier paths stay
        // valid.
        static int n = 0;
        const QString path = dir_.filePath(QStringLiteral("skin%1.gm1").arg(++n));
        QFile f(path);
        // The file is flushed and closed when f leaves scope at the return, before the caller
        // opens the path.
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // Runs once before the other slots; sample_ is the file form of sampleSkin, which later
        // tests copy and damage.
        sample_ = contentFromSkin(sampleSkin());
    }

    void permutationIsFixed()
    {
        // Each full group of three bytes rotates left by one, abc to bca and def to efd; the last
        // two bytes form no full group and stay put.
        QByteArray b("abcdefgh");
        scrambleSkinBytes(b);
        QCOMPARE(b, QByteArray("bcaefdgh"));
        unscrambleSkinBytes(b);
        QCOMPARE(b, QByteArray("abcdefgh"));
    }

    void validFileIsInstalledWhole()
    {
        Skin skin = defaultSkin();
        const SkinLoadResult r = loadSkinFile(skin, writeFile(serialiseSkinFile(sample_)));
        QCOMPARE(r.status, SkinLoadStatus::Loaded);
        QVERIFY2(r.problem.isEmpty(), qPrintable(r.problem));
        // The loaded skin must match the sample field for field, not only in the spot checks
        // below.
        QCOMPARE(contentFromSkin(skin), sample_);
        QCOMPARE(skin.headerText1, QStringLiteral("Sample"));
        QCOMPARE(skin.sectionMark, 5);
        QCOMPARE(skin.shapeMode, 2);
        QCOMPARE(skin.dials[1].handSpec, QStringLiteral("11103050505_"));
        QCOMPARE(skin.baseImages[0].displayCopy, skin.baseImages[0].source);
        QCOMPARE(skin.baseImages[0].source.size(), QSize(60, 30));
    }

    void emptyPictureGetsPlaceholder_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<QSize>("size");
        QTest::newRow("base image 3") << 3 << QSize(40, 40);
        QTest::newRow("base image 0") << 0 << QSize(40, 40);
        QTest::newRow("digit strip 2") << 11 << QSize(24, 24);
        QTest::newRow("hand picture 1") << 15 << QSize(24, 24);
        QTest::newRow("button 12") << 31 << QSize(24, 24);
    }
    void emptyPictureGetsPlaceholder()
    {
        QFETCH(int, picture);
        QFETCH(QSize, size);
        SkinFileContent c = sample_;
        c.pictures[picture].clear();
        Skin skin;
        QCOMPARE(loadSkinFile(skin, writeFile(serialiseSkinFile(c))).status,
                 SkinLoadStatus::Loaded);
        const ImageKind kinds[] = {ImageKind::Base, ImageKind::Digit, ImageKind::String,
                                   ImageKind::Hand, ImageKind::Button};
        // Maps the flat picture number to a section and an index within it by subtracting section
        // sizes until the index fits; the section picks the ImageKind at the same position in
        // kinds.
        int section = 0, index = picture;
        while (index >= SkinFileContent::SectionSizes[section])
            index -= SkinFileContent::SectionSizes[section++];
        const QImage &img = skin.image(kinds[section], index, false);
        QCOMPARE(img.size(), size);
        // white with pure green corners
        QCOMPARE(img.pixel(0, 0) & 0xffffff, 0x00ff00u);
        QCOMPARE(img.pixel(size.width() / 2, size.height() / 2) & 0xffffff, 0xffffffu);
    }

    void anyMarkValueWorks()
    {
        // Any mark value is accepted as long as the header mark and every section mark agree; the
        // damage rows below make one section mark differ.
        SkinFileContent c = sample_;
        c.sectionMark = -123456;
        c.sectionMarks.fill(-123456);
        Skin skin;
        QCOMPARE(loadSkinFile(skin, writeFile(serialiseSkinFile(c))).status,
                 SkinLoadStatus::Loaded);
    }

    // Every damage ends in the complete built-in skin, replacing a skin that
    // was loaded before, and says why.
    void damagedFileGivesBuiltInSkin_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");

        const QByteArray layout = layoutOf(sample_);
        for (int s = 0; s < SkinFileContent::SectionCount; ++s) {
            SkinFileContent c = sample_;
            // The sample's header mark is 5, so a mark of 6 breaks the match, in one section per
            // row.
            c.sectionMarks[s] = 6;
            QTest::addRow("section mark %d wrong", s) << serialiseSkinFile(c) << "section mark";
        }
        {
            SkinFileContent c = sample_;
            c.shapeMode = 0;
            QTest::newRow("shape mode 0") << serialiseSkinFile(c) << "ShapeMode is 0";
        }
        const QList<qsizetype> ends = fieldEnds(sample_);
        // Proves fieldEnds follows the serialiser's order; otherwise the truncation rows would cut
        // in the wrong places.
        QCOMPARE(ends.last(), layout.size());
        QTest::newRow("empty file") << QByteArray() << "ends";
        // The last end, the whole file, is skipped; each other field gives two rows, cut exactly
        // at its end and two bytes into the next field. An empty expected problem is contained in
        // any text, so these rows check only the status.
        for (int i = 0; i + 1 < ends.size(); ++i) {
            QTest::addRow("cut after field %d (byte %lld)", i, qlonglong(ends[i]))
                << stored(layout.left(ends[i])) << "";
            QTest::addRow("cut inside field %d", i + 1) << stored(layout.left(ends[i] + 2)) << "";
        }
        QTest::newRow("last picture cut by one byte")
            << stored(layout.left(layout.size() - 1)) << "";

        // length fields: headerText1 at 0, then the first base image's N
        for (qint32 bad :
             {qint32(-1), qint32(-2147483647 - 1), qint32(2147483647), qint32(layout.size())}) {
            QByteArray l = layout;
            // Offset 0 holds headerText1's length; negative, extreme and file-sized values all
            // claim bytes the file does not have.
            putInt(l, 0, bad);
            QTest::addRow("headerText1 length %d", bad) << stored(l) << "";
        }
        // The first base image's N sits right after the first section mark.
        const qsizetype picturesStart = layout.size() - [&] {
            qsizetype tail = 0;
            for (const QByteArray &p : sample_.pictures)
                tail += 4 + p.size();
            return tail + 4 * SkinFileContent::SectionCount;
        }();
        const qsizetype firstN = picturesStart + 4;
        // layout.size() - firstN exceeds the bytes after this length field by four, because those
        // four bytes are the field itself.
        for (qint32 bad : {qint32(-1), qint32(2147483647), qint32(layout.size() - firstN)}) {
            QByteArray l = layout;
            putInt(l, firstN, bad);
            QTest::addRow("base image 0 length %d", bad) << stored(l) << "";
        }
        {
            SkinFileContent c = sample_;
            c.pictures[12] = QByteArray("\x89PNG\r\n\x1a\n not a bitmap at all");
            QTest::newRow("picture is not a BMP") << serialiseSkinFile(c) << "not a BMP";
        }
        {
            SkinFileContent c = sample_;
            QByteArray bmp = c.pictures[0];
            // Overwrites the width and height in the BMP header, at bytes 18 and 22, with 60000
            // each.
            qToLittleEndian<qint32>(60000, bmp.data() + 18);
            qToLittleEndian<qint32>(60000, bmp.data() + 22);
            c.pictures[0] = bmp;
            QTest::newRow("BMP claims 60000 x 60000") << serialiseSkinFile(c) << "too large";
        }
        {
            SkinFileContent c = sample_;
            // Dropping the last ten bytes leaves the header promising more pixel data than
            // follows.
            c.pictures[1] = c.pictures[1].left(c.pictures[1].size() - 10);
            QTest::newRow("BMP pixels cut short") << serialiseSkinFile(c) << "cut short";
        }
    }
    void damagedFileGivesBuiltInSkin()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        Skin skin;
        // A valid skin is loaded first, so the checks below show that the failed load replaces it
        // rather than leaving a fresh skin untouched.
        QCOMPARE(loadSkinFile(skin, writeFile(serialiseSkinFile(sample_))).status,
                 SkinLoadStatus::Loaded);
        QElapsedTimer timer;
        timer.start();
        const SkinLoadResult r = loadSkinFile(skin, writeFile(bytes));
        // A damaged length must not make loading take two seconds or more.
        QVERIFY(timer.elapsed() < 2000);
        QCOMPARE(r.status, SkinLoadStatus::Invalid);
        QVERIFY2(r.problem.contains(problem), qPrintable(r.problem));
        QCOMPARE(contentFromSkin(skin), contentFromSkin(defaultSkin()));
        // 170 x 85 is the built-in background, unlike the sample's 60 x 30.
        QCOMPARE(skin.baseImages[0].source.size(), QSize(170, 85));
    }

    void missingFileGivesBuiltInSkin_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("no such file") << QStringLiteral("nothing-here.gm1");
        QTest::newRow("a folder") << QStringLiteral(".");
        QTest::newRow("empty name") << QString();
    }
    void missingFileGivesBuiltInSkin()
    {
        QFETCH(QString, name);
        Skin skin;
        QCOMPARE(loadSkinFile(skin, writeFile(serialiseSkinFile(sample_))).status,
                 SkinLoadStatus::Loaded);
        // An empty name is passed as it is rather than joined to the folder, so the reader gets an
        // empty path.
        const QString path = name.isEmpty() ? name : dir_.filePath(name);
        QCOMPARE(loadSkinFile(skin, path).status, SkinLoadStatus::Missing);
        QCOMPARE(contentFromSkin(skin), contentFromSkin(defaultSkin()));
    }

    void trailingBytesAreIgnored()
    {
        QByteArray layout = layoutOf(sample_) + QByteArray("extra bytes");
        Skin skin;
        QCOMPARE(loadSkinFile(skin, writeFile(stored(layout))).status, SkinLoadStatus::Loaded);
        // parseSkinFile keeps bytes after the last picture in `trailing`, and serialising writes
        // them back, so the file round-trips byte for byte.
        const auto parsed = parseSkinFile(stored(layout));
        QVERIFY(parsed.content);
        QCOMPARE(parsed.content->trailing, QByteArray("extra bytes"));
        QCOMPARE(serialiseSkinFile(*parsed.content), stored(layout));
    }

    void textsDecode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Hs::Mi") << QStringLiteral("Hs::Mi");
        QTest::newRow("utf-8") << QByteArray("\xe6\x99\x82\xe8\xa8\x88") << QStringLiteral("時計");
        QTest::newRow("shift_jis") << QByteArray("\x8e\x9e\x8c\x76") << QStringLiteral("時計");
    }
    void textsDecode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // The rows expect the same text from the UTF-8 bytes and the Shift_JIS bytes.
        QCOMPARE(decodeSkinText(bytes), text);
    }

    void headerIsReadForTheSkinPage()
    {
        const auto h = readSkinFileHeader(writeFile(serialiseSkinFile(sample_)));
        QVERIFY(h);
        // texts[0] and texts[2] carry the sample's headerText1 and headerText3.
        QCOMPARE(h->texts[0], QStringLiteral("Sample"));
        QCOMPARE(h->texts[2], QStringLiteral("Author"));
        QCOMPARE(h->skinKind, 2);
        QCOMPARE(readSkinFilePreview(writeFile(serialiseSkinFile(sample_))).background.size(),
                 QSize(60, 30));
        // A file too short to hold a header gives an empty result, not a partial one.
        QVERIFY(!readSkinFileHeader(writeFile(QByteArray("short"))));
    }
};

QTEST_GUILESS_MAIN(TestSkinFileReader)
#include "tst_skinfilereader.moc"
