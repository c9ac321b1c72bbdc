// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the clock's first-window time: the least a Qt 6 program
// does to show a frameless window of the built-in skin's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    w.setFixedSize(260, 140);
    w.show();
    return app.exec();
}
