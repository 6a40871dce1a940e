// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/picture_tile.h"

#include "platform/controls.h"
#include "platform/data_file.h"
#include "platform/log_categories.h"
#include "platform/picture.h"
#include "platform/white_card.h"
#include "platform/zoom.h"
#include "shell/services.h"
#include "shell/shared_state.h"

#include <QFileInfo>
#include <QPainter>
#include <QPointer>

#include <utility>

// Shows one picture of the tale, read from disk apart from the drawing. PreparaParte settles the
// path and pixel size, LetturaParte hands out the read with a fresh place for its result, and
// MostraParte then shows that result or a white card. They must run in that order, since each uses
// what the one before left in the fields. A read that ends late replaces the card through
// ImpostaDisegno.
TesseraDisegno::TesseraDisegno(QWidget* genitore) : QFrame(genitore)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(SpessoreZoom(1));
    // The active colours are given to the disabled state too, so that the border of a locked tile
    // does not turn grey.
    QList<ColoreRuolo> comeAttiva;
    for (QPalette::ColorRole ruolo : {QPalette::WindowText, QPalette::Window, QPalette::Light, QPalette::Dark})
        comeAttiva << ColoreRuolo{ruolo, palette().color(QPalette::Active, ruolo), QPalette::Disabled};
    ImpostaColori(this, comeAttiva);
}

void TesseraDisegno::ImpostaDisegno(std::shared_ptr<const QImage> nuovo)
{
    disegno = std::move(nuovo);
    update();
}

void TesseraDisegno::paintEvent(QPaintEvent* evento)
{
    if (disegno && !disegno->isNull()) {
        QPainter pittore(this);
        pittore.drawImage(contentsRect(), *disegno);
    }
    // The border is drawn last, around the picture; before the first picture it is all that is
    // drawn.
    QFrame::paintEvent(evento);
}

// Parts count from 0 and picture files from 1, so k = 0 asks for picture 1. Without zoom, a tile
// of 100 by 80 on a display of ratio 1.5 is decoded at 150 by 120.
void TesseraDisegno::PreparaParte(int k)
{
    percorso = PercorsoDati(FileDati::Disegno(Stato().NomeFiaba, k + 1));
    // Decoded at the pixels the tile really has, so that a high-density display stays sharp; zoomed, at
    // those inside its border, so that the picture is drawn as decoded rather than resampled.
    dimensione = (ZoomAttivo() ? contentsRect().size() : size()) * devicePixelRatioF();
}

// The read works on its own copies of path and size, so preparing another part meanwhile does not
// disturb it.
LetturaDisco TesseraDisegno::LetturaParte()
{
    auto esito = std::make_shared<QImage>();
    letto = esito;
    const int questa = ++generazione;
    QPointer<TesseraDisegno> tessera(this);
    return {
        .leggi = [percorso = percorso, dimensione = dimensione,
                  esito](AttesaDisco& attesa) { *esito = DecodificaFileStirato(percorso, dimensione, &attesa); },
        .arrivataTardi =
            [tessera, esito, questa] {
                // A read numbered 4 that ends when the tile is at 5 is dropped, as is one whose
                // tile is gone; an empty result leaves the card up.
                if (tessera && tessera->generazione == questa && !esito->isNull())
                    tessera->ImpostaDisegno(std::make_shared<const QImage>(std::move(*esito)));
            },
    };
}

// The white card is drawn here, on the user-interface thread.
void TesseraDisegno::MostraParte(bool inTempo)
{
    // inTempo is tested first because a read still under way may be writing to letto.
    if (inTempo && !letto->isNull()) {
        ImpostaDisegno(std::make_shared<const QImage>(std::exchange(*letto, QImage())));
        return;
    }
    if (inTempo)
        qCWarning(RegistroDati).noquote() << "picture" << percorso << "cannot be read or decoded: a white card instead";
    else
        qCWarning(RegistroDati).noquote()
            << "picture" << percorso << "not given in time by the data folder: a white card until it is";
    ImpostaDisegno(std::make_shared<const QImage>(CartoncinoBianco(dimensione, QFileInfo(percorso).fileName())));
}
