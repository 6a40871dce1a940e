// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/zoom.h"

#include <QMainWindow>

#include <cstdint>

class QAction;

// A screen of the program: full screen, no frame, no close box, its controls placed at fixed
// positions on a background of one colour. A close request from the window manager never
// closes it by itself: the screen's own confirmation runs instead, so the display is never
// left without a screen. Zoomed, the screen's design area is what is centred on the display.
class FinestraSchermo : public QMainWindow
{
    Q_OBJECT
public:
    FinestraSchermo(std::uint32_t sfondoDesign, AreaDisegno area, QWidget* genitore = nullptr);

    // Where the controls go; positions are measured from its top-left corner.
    QWidget* Fondo() const { return fondo; }

    void ImpostaSfondo(std::uint32_t valore);
    std::uint32_t Sfondo() const { return sfondo; }

    AreaDisegno Area() const { return area; }

    // Shows the screen over the whole display and, the first time, runs its activation.
    void Mostra();
    // Closes and discards the screen; only the program itself does this.
    void Chiudi();

    QAction* AggiungiVoceMenu(const QString& nomeOggetto, const QString& testo);

protected:
    // The screen's own "Esci": what a close request from outside runs.
    virtual void RichiestaChiusura() {}
    // Runs once, right after the screen is first shown.
    virtual void Attiva() {}

    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QWidget* fondo;
    // Around Fondo while the screens are zoomed, null otherwise.
    QWidget* cornice = nullptr;
    AreaDisegno area;
    std::uint32_t sfondo = 0;
    bool chiusuraConsentita = false;
    bool attivata = false;
};
