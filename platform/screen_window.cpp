#include "platform/screen_window.h"

#include "platform/colors.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

FinestraSchermo::FinestraSchermo(std::uint32_t sfondoDesign, QWidget* genitore)
    : QMainWindow(genitore, Qt::Window | Qt::FramelessWindowHint), fondo(new QWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    fondo->setObjectName(QStringLiteral("Fondo"));
    fondo->setAutoFillBackground(true);
    setCentralWidget(fondo);
    ImpostaSfondo(sfondoDesign);
}

void FinestraSchermo::ImpostaSfondo(std::uint32_t valore)
{
    sfondo = valore;
    QPalette tavolozza = fondo->palette();
    tavolozza.setColor(QPalette::Window, ColoreDaValore(valore));
    fondo->setPalette(tavolozza);
}

void FinestraSchermo::Mostra()
{
    // Without a window manager showFullScreen() alone leaves a small window.
    if (QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen())
        setGeometry(schermo->geometry());
    showFullScreen();
    if (!attivata) {
        attivata = true;
        Attiva();
    }
}

void FinestraSchermo::Chiudi()
{
    chiusuraConsentita = true;
    close();
}

QAction* FinestraSchermo::AggiungiVoceMenu(const QString& nomeOggetto, const QString& testo)
{
    QAction* voce = menuBar()->addAction(testo);
    voce->setObjectName(nomeOggetto);
    return voce;
}

void FinestraSchermo::closeEvent(QCloseEvent* evento)
{
    if (chiusuraConsentita) {
        QMainWindow::closeEvent(evento);
        return;
    }
    evento->ignore();
    // Answer after the close request has been handled, so the confirmation is an ordinary
    // handler of this screen and may close it.
    QTimer::singleShot(0, this, &FinestraSchermo::RichiestaChiusura);
}
