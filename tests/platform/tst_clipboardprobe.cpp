// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop clipboard on a real X server: another program's text is
// measured, and its picture's header read, before either is taken, so a
// refused huge text or picture is never fetched.
// The test starts its own Xvfb; another program owns the clipboard through
// a connection of its own, on a thread, and records what it was asked.
#include <QtTest>

#include "platform/linux/QtClipboardService.h"
#include "platform/linux/X11ClipboardProbe.h"
#include "settings/ClockSettings.h"
#include "tools/ClipboardHistory.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <xcb/xcb.h>

using namespace vp;

namespace {

xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// Owns CLIPBOARD on a connection of its own. Offers data in one target
// (a text as UTF8_STRING unless told): small data at once; with a larger
// size announced, in pieces (INCR), each sent only when the requestor
// deletes the property, which it records. The pieces hold the data it has,
// then nothing (the end).
class ClipboardOwner {
public:
    ClipboardOwner(QByteArray data, quint32 announced, const char *target = "UTF8_STRING")
        : data_(std::move(data)), announced_(announced)
    {
        c_ = xcb_connect(nullptr, nullptr);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        clipboard_ = internAtom(c_, "CLIPBOARD");
        target_ = internAtom(c_, target);
        targets_ = internAtom(c_, "TARGETS");
        incr_ = internAtom(c_, "INCR");
        xcb_set_selection_owner(c_, window_, clipboard_, XCB_CURRENT_TIME);
        xcb_flush(c_);
        thread_ = std::thread([this] { serve(); });
    }
    ~ClipboardOwner()
    {
        stop_ = true;
        thread_.join();
        xcb_disconnect(c_);
    }

    std::atomic<int> requests{0};       // conversions to the target asked for
    std::atomic<int> piecesAsked{0};    // pieces the requestor asked for
    std::atomic<qsizetype> mostSent{0}; // the most bytes sent in one transfer

private:
    void serve()
    {
        while (!stop_) {
            xcb_generic_event_t *e = xcb_poll_for_event(c_);
            if (!e) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            const int type = e->response_type & 0x7f;
            if (type == XCB_SELECTION_REQUEST)
                answer(*reinterpret_cast<xcb_selection_request_event_t *>(e));
            else if (type == XCB_PROPERTY_NOTIFY) {
                const auto *p = reinterpret_cast<xcb_property_notify_event_t *>(e);
                if (p->state == XCB_PROPERTY_DELETE && p->window == incrWindow_ &&
                    p->atom == incrProperty_)
                    sendPiece();
            }
            std::free(e);
        }
    }

    void sendPiece()
    {
        ++piecesAsked;
        const QByteArray piece = data_.mid(sent_, 4096);
        sent_ += piece.size();
        mostSent = std::max(mostSent.load(), sent_);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, incrWindow_, incrProperty_, target_, 8,
                            std::uint32_t(piece.size()), piece.constData());
        xcb_flush(c_);
    }

    void answer(const xcb_selection_request_event_t &r)
    {
        xcb_atom_t property = r.property == XCB_ATOM_NONE ? r.target : r.property;
        if (r.target == targets_) {
            const xcb_atom_t offered[] = {targets_, target_};
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, r.requestor, property, XCB_ATOM_ATOM, 32,
                                2, offered);
        } else if (r.target == target_) {
            ++requests;
            if (data_.size() >= qsizetype(announced_)) {
                xcb_change_property(c_, XCB_PROP_MODE_REPLACE, r.requestor, property, target_, 8,
                                    std::uint32_t(data_.size()), data_.constData());
            } else {
                // Pieces follow each deletion of the property.
                sent_ = 0;
                const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(c_, r.requestor, XCB_CW_EVENT_MASK, &events);
                incrWindow_ = r.requestor;
                incrProperty_ = property;
                xcb_change_property(c_, XCB_PROP_MODE_REPLACE, r.requestor, property, incr_, 32, 1,
                                    &announced_);
            }
        } else {
            property = XCB_ATOM_NONE;
        }
        xcb_selection_notify_event_t n{};
        n.response_type = XCB_SELECTION_NOTIFY;
        n.time = r.time;
        n.requestor = r.requestor;
        n.selection = r.selection;
        n.target = r.target;
        n.property = property;
        xcb_send_event(c_, 0, r.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&n));
        xcb_flush(c_);
    }

    QByteArray data_;
    quint32 announced_;
    qsizetype sent_ = 0;
    xcb_connection_t *c_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_atom_t clipboard_ = 0, target_ = 0, targets_ = 0, incr_ = 0;
    xcb_window_t incrWindow_ = 0;
    xcb_atom_t incrProperty_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A 24-bit BMP of side x side pixels: its headers, then `rows` rows of
// grey pixels.
QByteArray bmpStart(int side, int rows)
{
    const int rowBytes = (3 * side + 3) / 4 * 4;
    QByteArray b;
    QDataStream out(&b, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint8('B') << quint8('M') << quint32(54 + quint32(rowBytes) * quint32(side))
        << quint16(0) << quint16(0) << quint32(54);
    out << quint32(40) << qint32(side) << qint32(side) << quint16(1) << quint16(24) << quint32(0)
        << quint32(quint32(rowBytes) * quint32(side)) << qint32(2835) << qint32(2835) << quint32(0)
        << quint32(0);
    b.append(QByteArray(qsizetype(rowBytes) * rows, '\x80'));
    return b;
}

} // namespace

class TestClipboardProbe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (Xvfb)");
    }

    void smallTextIsMeasuredAndTaken()
    {
        ClipboardOwner owner("hello, clock", 0);
        QtClipboardService service;
        QTRY_VERIFY(service.hasText());
        QCOMPARE(service.textLength(), qsizetype(12));
        QCOMPARE(service.text(), QStringLiteral("hello, clock"));
    }

    // 400 MB announced: the history refuses it on its size alone, and the
    // transfer of its pieces never starts.
    void hugeTextIsRefusedUntaken()
    {
        const quint32 announced = 400u * 1024 * 1024;
        ClipboardOwner owner("only the announcement", announced);
        QCOMPARE(x11ClipboardTextBytes(), std::optional<qint64>(announced));
        QtClipboardService service;
        ClockSettings settings;
        ClipboardHistory history(settings, service);
        QTRY_VERIFY(service.hasText());
        history.recordChange();
        QVERIFY(history.textMenuEntries().isEmpty());
        QVERIFY(owner.requests >= 2); // the probe's and the history's
        QCOMPARE(owner.piecesAsked.load(), 0);
    }

    // A picture sent in pieces: its size is read from the header in the
    // first pieces, and one of 16000 x 16000 is refused without the rest
    // being asked for. A small one sent at once is measured and taken.
    void pictureIsMeasuredFromItsHeader_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("inPieces");
        QTest::addColumn<bool>("kept");
        QTest::newRow("huge, in pieces") << 16000 << true << false;
        QTest::newRow("small, at once") << 16 << false << true;
    }
    void pictureIsMeasuredFromItsHeader()
    {
        QFETCH(int, side);
        QFETCH(bool, inPieces);
        QFETCH(bool, kept);
        // In pieces, three rows of 48,000 bytes stand for the rest.
        const QByteArray bytes = bmpStart(side, inPieces ? 3 : side);
        const auto announced = quint32(inPieces ? 54 + 3u * side * side : 0);
        ClipboardOwner owner(bytes, announced, "image/bmp");
        QtClipboardService service;
        QTRY_VERIFY(service.hasImage());
        const std::optional<X11ClipboardStart> start = x11ClipboardStart("image/bmp", 64);
        QVERIFY(start);
        QCOMPARE(start->bytes, inPieces ? qint64(announced) : qint64(bytes.size()));
        QCOMPARE(start->head, bytes.left(64));
        QCOMPARE(service.imageSize(), QSize(side, side));
        ClockSettings settings;
        ClipboardHistory history(settings, service);
        history.recordChange();
        QCOMPARE(history.pictureMenuEntries().size(), kept ? 1 : 0);
        if (inPieces) {
            QVERIFY(owner.piecesAsked > 0);
            QVERIFY2(owner.mostSent < bytes.size(), qPrintable(QString::number(owner.mostSent)));
        } else {
            QCOMPARE(owner.piecesAsked.load(), 0);
        }
    }

    void noOwnerGivesNothing()
    {
        QCOMPARE(x11ClipboardTextBytes(), std::nullopt);
        QCOMPARE(x11ClipboardStart("image/png", 64), std::nullopt);
    }
};

// Runs on an Xvfb of its own, on the xcb platform; without one every test
// is skipped.
int main(int argc, char *argv[])
{
    QProcess xvfb;
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (!server.isEmpty()) {
        for (int display = 180; display < 200; ++display) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)) ||
                QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
                continue;
            xvfb.start(server, {QStringLiteral(":%1").arg(display), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp"), QStringLiteral("-screen"),
                                QStringLiteral("0"), QStringLiteral("320x240x24")});
            xvfb.waitForStarted(5000);
            // Ready when its socket is there.
            for (int i = 0; i < 100 && xvfb.state() == QProcess::Running &&
                            !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display));
                 ++i)
                xvfb.waitForFinished(50);
            if (xvfb.state() == QProcess::Running) {
                qputenv("DISPLAY", QByteArray(":") + QByteArray::number(display));
                qputenv("QT_QPA_PLATFORM", "xcb");
            }
            break;
        }
    }
    int status = 0;
    {
        QGuiApplication app(argc, argv);
        TestClipboardProbe test;
        status = QTest::qExec(&test, argc, argv);
    }
    if (xvfb.state() == QProcess::Running) {
        xvfb.terminate();
        xvfb.waitForFinished(3000);
    }
    return status;
}

#include "tst_clipboardprobe.moc"
