// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen_window.h"

#include "platform/colors.h"
#include "platform/twips.h"
#include "platform/zoom.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {
// The screen's colour, painted by the screen itself: given as the window colour of a palette,
// it would pass down to every control and tint the frames, scroll bars and button edges that
// keep the system's colours.
class FondoColorato : public QWidget
{
public:
    explicit FondoColorato(QWidget* genitore) : QWidget(genitore) { setAttribute(Qt::WA_OpaquePaintEvent); }

    void ImpostaColore(const QColor& nuovo)
    {
        colore = nuovo;
        update();
    }

    // Keeps the screen's design area in the middle of the display, the colour filling the rest.
    void CentraArea(QWidget* nuova, QSize dimensione)
    {
        area = nuova;
        dimensioneArea = dimensione;
        DisponiArea();
    }

protected:
    void paintEvent(QPaintEvent* evento) override
    {
        // Around the design area only what lies outside it: the area paints itself, and at 4K
        // painting it twice would cost every opening a few milliseconds.
        QPainter pittore(this);
        for (const QRect& parte : evento->region())
            pittore.fillRect(parte, colore);
    }
    void resizeEvent(QResizeEvent* evento) override
    {
        QWidget::resizeEvent(evento);
        DisponiArea();
    }

private:
    void DisponiArea()
    {
        if (!area)
            return;
        const QSize dimensione = dimensioneArea.isValid() ? dimensioneArea : size();
        // Where the area is larger than the display its top-left corner stays in sight.
        area->setGeometry(QRect(
            QPoint(std::max(0, (width() - dimensione.width()) / 2), std::max(0, (height() - dimensione.height()) / 2)),
            dimensione));
    }

    QColor colore;
    QWidget* area = nullptr;
    QSize dimensioneArea;
};
} // namespace

FinestraSchermo::FinestraSchermo(std::uint32_t sfondoDesign, AreaDisegno area_, QWidget* genitore)
    : QMainWindow(genitore, Qt::Window | Qt::FramelessWindowHint), fondo(new FondoColorato(this)), area(area_)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The central widget and the menu bar cover the whole window and paint all of it, so the
    // window's own background, a full-display fill on every opening, would never be seen.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fondo->setObjectName(QStringLiteral("Fondo"));
    if (ZoomAttivo()) {
        // The controls keep their place in Fondo; Fondo itself is the zoomed design area, centred
        // on a background of the same colour.
        cornice = new FondoColorato(this);
        cornice->setObjectName(QStringLiteral("CorniceZoom"));
        fondo->setParent(cornice);
        setCentralWidget(cornice);
    } else {
        setCentralWidget(fondo);
    }
    ImpostaSfondo(sfondoDesign);
}

void FinestraSchermo::ImpostaSfondo(std::uint32_t valore)
{
    sfondo = valore;
    static_cast<FondoColorato*>(fondo)->ImpostaColore(ColoreDaValore(valore));
    if (cornice)
        static_cast<FondoColorato*>(cornice)->ImpostaColore(ColoreDaValore(valore));
}

void FinestraSchermo::Mostra()
{
    // Without a window manager showFullScreen() alone leaves a small window.
    if (QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen())
        setGeometry(schermo->geometry());
    if (cornice)
        static_cast<FondoColorato*>(cornice)->CentraArea(
            fondo, area.twip.isValid() ? QSize(Twip(area.twip.width()), Twip(area.twip.height())) : QSize());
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
    // The bar fills itself with what the window would have painted beneath it: the window does
    // not paint its background.
    menuBar()->setAutoFillBackground(true);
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

void FinestraSchermo::keyPressEvent(QKeyEvent* evento)
{
    // Outside a dialog Qt's buttons answer Space only; Enter, which a focused button answers on
    // every desktop, reaches the screen unused. Option buttons keep their own keys.
    const bool invio = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (invio && !evento->isAutoRepeat() && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        QWidget* attivo = focusWidget();
        if (qobject_cast<QPushButton*>(attivo) || qobject_cast<QToolButton*>(attivo)) {
            static_cast<QAbstractButton*>(attivo)->click();
            return;
        }
    }
    QMainWindow::keyPressEvent(evento);
}
