// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up baseline: the least a Qt Widgets program does to put one full-screen window on
// the display, built with the program's own flags. Built a second time with one word of text, to
// tell what the first text of a process costs from what the program adds.
#include "bench/first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication applicazione(argc, argv);
    SegnaPrimoDisegno segno([](const QWidget*) { return true; });
    applicazione.installEventFilter(&segno);
    QWidget finestra(nullptr, Qt::Window | Qt::FramelessWindowHint);
#ifdef VALDORSA_CON_TESTO
    // One word in the default font: what the first text of a process costs.
    QLabel parola(QStringLiteral("Valdorsa"), &finestra);
    parola.move(40, 40);
#endif
    finestra.setGeometry(QGuiApplication::primaryScreen()->geometry());
    finestra.showFullScreen();
    return QApplication::exec();
}
