// The start-up baseline: the least a Qt Widgets program does to put one full-screen window on
// the display, built with the program's own flags.
#include "bench/first_paint.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication applicazione(argc, argv);
    SegnaPrimoDisegno segno([](const QWidget*) { return true; });
    applicazione.installEventFilter(&segno);
    QWidget finestra(nullptr, Qt::Window | Qt::FramelessWindowHint);
    finestra.setGeometry(QGuiApplication::primaryScreen()->geometry());
    finestra.showFullScreen();
    return QApplication::exec();
}
