// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/ImageRead.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace vp;

namespace {

// A 5 x 3 picture whose pixels all differ, so a decode that shifts or flips rows fails the
// comparison.
QImage picture()
{
    QImage p(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            p.setPixel(x, y, qRgb(40 * x, 80 * y, 200));
    return p;
}

// Encodes picture() in the named format; qFatal stops the run if the writer cannot, since no row
// could then be checked.
QByteArray encoded(const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(picture()))
        qFatal("cannot encode the test picture as %s", format);
    return bytes;
}

} // namespace

class TestImageRead : public QObject {
    Q_OBJECT
private slots:
    void readsOnlyTheNamedFormat_data();
    void readsOnlyTheNamedFormat();
    void readsAFileByPath();
};

void TestImageRead::readsOnlyTheNamedFormat_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("read");
    const QByteArray bmp = encoded("bmp");
    const QByteArray png = encoded("png");
    QTest::newRow("BMP as BMP") << bmp << QByteArray("bmp") << true;
    QTest::newRow("PNG as PNG") << png << QByteArray("png") << true;
    // Not guessed from the contents: a picture of another format is refused.
    QTest::newRow("PNG as BMP") << png << QByteArray("bmp") << false;
    QTest::newRow("BMP as PNG") << bmp << QByteArray("png") << false;
    // Half the BMP bytes: the header is there but the pixel data runs short.
    QTest::newRow("BMP cut short") << bmp.left(bmp.size() / 2) << QByteArray("bmp") << false;
    QTest::newRow("no bytes") << QByteArray() << QByteArray("bmp") << false;
}

void TestImageRead::readsOnlyTheNamedFormat()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, format);
    QFETCH(bool, read);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QString error;
    const QImage image = readImageAs(&buffer, format.constData(), &error);
    // A null image means the bytes were refused; then `error` must give a reason, and on success
    // it stays empty.
    QCOMPARE(!image.isNull(), read);
    if (read) {
        // The decoder may return another pixel format, so the image is brought to RGB32 before
        // comparing.
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32), picture());
        QVERIFY(error.isEmpty());
    } else {
        QVERIFY(!error.isEmpty());
    }
}

void TestImageRead::readsAFileByPath()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.png")); // a misleading name
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(encoded("bmp"));
    file.close();
    // The format argument, not the file's suffix, decides how the file is read.
    QCOMPARE(readImageAs(path, "bmp").convertToFormat(QImage::Format_RGB32), picture());
    QVERIFY(readImageAs(path, "png").isNull());
    // A Qt resource path is read the same way; the resource must be built into the test.
    QVERIFY(!readImageAs(QStringLiteral(":/BASE_MAIN.bmp"), "bmp").isNull());
    QVERIFY(readImageAs(dir.filePath(QStringLiteral("missing.bmp")), "bmp").isNull());
}

QTEST_GUILESS_MAIN(TestImageRead)
#include "tst_imageread.moc"
