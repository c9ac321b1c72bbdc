// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the clock's once-a-minute wake: the least a Qt 6 widget
// program does to change two digits' worth of a frameless window once a
// minute. Whatever the clock costs beyond this is its own.
#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class MinuteWindow : public QWidget {
public:
    MinuteWindow()
    {
        face_.fill(Qt::gray);
        minute_.setSingleShot(true);
        minute_.setTimerType(Qt::PreciseTimer);
        connect(&minute_, &QTimer::timeout, this, [this] { nextMinute(); });
        armForNextMinute();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        for (const QRect &r : event->region())
            p.drawImage(r.topLeft(), face_, r);
    }

private:
    void armForNextMinute()
    {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        minute_.start(int(60000 - now % 60000 + 20));
    }

    void nextMinute()
    {
        const bool odd = QTime::currentTime().minute() % 2;
        const QRect digits(40 + (odd ? 30 : 0), 10, 30, 40);
        QPainter p(&face_);
        p.fillRect(digits, odd ? Qt::white : Qt::black);
        p.end();
        repaint(digits);
        armForNextMinute();
    }

    QImage face_{170, 85, QImage::Format_RGB32};
    QTimer minute_;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    MinuteWindow w;
    w.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    w.setFixedSize(170, 85);
    w.show();
    return app.exec();
}
