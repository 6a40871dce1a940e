// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/save_warnings.h"

#include "authoring/photo_measure.h"
#include "authoring/picture_place.h"
#include "authoring/tale_form.h"

#include <QPlainTextEdit>

namespace {

// Builds the Italian warnings from what the form holds now: a pass over the six texts, one over
// the seven picture places, then the count of leftover lines. The two helpers append to one list
// made by the entry point, so the order of the checks is the order of the sentences. Nothing here
// stops a save: the list only goes back to the caller. Indexes start at 0 and the messages count
// from 1; place 6 is the author's photo.
void AvvisiParti(const SchedaFiaba& scheda, QStringList& avvisi)
{
    // Line breaks become spaces, so two parts that differ only in where a line was broken count as
    // equal below.
    QString testi[6];
    for (int k = 0; k < 6; ++k)
        testi[k] = scheda.CampoBrano(k)->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (int k = 0; k < 6; ++k) {
        if (testi[k].trimmed().isEmpty())
            avvisi << QStringLiteral("La parte %1 è vuota: nei giochi la sua tessera resta bianca.").arg(k + 1);
        else if (scheda.BranoTagliato(k))
            avvisi << QStringLiteral("La parte %1 non entra nella sua tessera: le ultime parole restano nascoste.")
                          .arg(k + 1);
    }
    // Empty parts are left out: each already has its own warning, and two of them would also be
    // reported as equal.
    for (int a = 0; a < 6; ++a) {
        if (testi[a].trimmed().isEmpty())
            continue;
        for (int b = a + 1; b < 6; ++b)
            if (testi[a] == testi[b]) {
                avvisi << QStringLiteral("Le parti %1 e %2 sono uguali: nei giochi possono restare scambiate e il "
                                         "gioco non finisce.")
                              .arg(a + 1)
                              .arg(b + 1);
                // Stopping at the first match chains the pairs: if parts 1, 3 and 5 are equal, the
                // warnings name 1 and 3, then 3 and 5, without repeating 1 and 5.
                break;
            }
    }
}

void AvvisiDisegni(const SchedaFiaba& scheda, bool fotoSalvata, QStringList& avvisi)
{
    // A place without a picture leaves its image null, which the measuring loop uses to skip it.
    QImage immagini[7];
    for (int k = 0; k < 7; ++k)
        if (scheda.Posto(k)->HaDisegno())
            immagini[k] = scheda.Posto(k)->ComeNeiGiochi();
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b)
            if (StessaFoto(scheda.Posto(a)->Dati(), immagini[a], scheda.Posto(b)->Dati(), immagini[b])) {
                avvisi << QStringLiteral("I disegni %1 e %2 sono la stessa fotografia: nei giochi il bambino non li "
                                         "distingue.")
                              .arg(a + 1)
                              .arg(b + 1);
                break;
            }
    if (!scheda.Posto(6)->HaDisegno() && scheda.Posto(6)->Dati().isEmpty() && !fotoSalvata)
        avvisi << QStringLiteral("Manca la fotografia dell'autore: al suo posto il bambino vede la fotografia di "
                                 "riserva.");
    for (int k = 0; k < 7; ++k) {
        if (immagini[k].isNull())
            continue;
        // Darkness is tested first, so a picture both very dark and very blurred gets one warning,
        // not two.
        const MisuraFoto misura = MisuraImmagine(immagini[k]);
        const bool foto = k == 6;
        if (misura.MoltoScura())
            avvisi << (foto ? QStringLiteral("La fotografia dell'autore è molto scura: il bambino la vede appena.")
                            : QStringLiteral("Il disegno %1 è molto scuro: il bambino lo vede appena.").arg(k + 1));
        else if (misura.MoltoSfocata())
            avvisi << (foto ? QStringLiteral("La fotografia dell'autore è molto sfocata: il bambino non la riconosce "
                                             "bene.")
                            : QStringLiteral("Il disegno %1 è molto sfocato: il bambino non lo riconosce bene.")
                                  .arg(k + 1));
    }
}

} // namespace

QStringList AvvisiPrimaDiSalvare(const SchedaFiaba& scheda, bool fotoSalvata, int righeLasciate)
{
    QStringList avvisi;
    AvvisiParti(scheda, avvisi);
    AvvisiDisegni(scheda, fotoSalvata, avvisi);
    // One line needs its own singular sentence; zero adds nothing.
    if (righeLasciate == 1)
        avvisi << QStringLiteral("Una riga del vecchio file non è in nessuna parte: resta solo nel file vecchio, che "
                                 "va nel cestino.");
    else if (righeLasciate > 1)
        avvisi << QStringLiteral("%1 righe del vecchio file non sono in nessuna parte: restano solo nel file vecchio, "
                                 "che va nel cestino.")
                      .arg(righeLasciate);
    return avvisi;
}
