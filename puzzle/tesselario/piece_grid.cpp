// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/tesselario/piece_grid.h"

#include "platform/random_source.h"

#include <algorithm>
#include <utility>

namespace {

int estraiIndice(const std::function<double()>& estrai, int quanti)
{
    return IndiceCasuale(estrai ? estrai() : 0.0, quanti);
}

} // namespace

qint16 GrigliaTessere::limitaLato(qint16 lato)
{
    return std::clamp(lato, minimoLato, massimoLato);
}

GrigliaTessere::GrigliaTessere(qint16 righe, qint16 colonne, bool scambio)
    : righe_(limitaLato(righe)), colonne_(limitaLato(colonne)), scambio_(scambio)
{
    const int quanti = righe_ * colonne_;
    posti_.resize(quanti);
    for (int i = 0; i < quanti; ++i)
        posti_[i] = i;
    if (!scambio_) {
        buco_ = quanti - 1;
        posti_[buco_] = -1;
    }
}

bool GrigliaTessere::risolta() const
{
    for (int i = 0; i < conta(); ++i) {
        const int attesa = (i == buco_ && i == conta() - 1) ? -1 : i;
        if (posti_[i] != attesa)
            return false;
    }
    return true;
}

bool GrigliaTessere::scambia(int primo, int secondo)
{
    if (!scambio_ || primo == secondo || primo < 0 || secondo < 0 || primo >= conta() || secondo >= conta())
        return false;
    std::swap(posti_[primo], posti_[secondo]);
    return true;
}

void GrigliaTessere::spostaBuco(int posto)
{
    posti_[buco_] = posti_[posto];
    posti_[posto] = -1;
    buco_ = posto;
}

bool GrigliaTessere::scivola(int posto)
{
    if (scambio_ || posto < 0 || posto >= conta() || posto == buco_)
        return false;
    int passo = 0;
    if (posto / colonne_ == buco_ / colonne_)
        passo = posto > buco_ ? 1 : -1;
    else if (posto % colonne_ == buco_ % colonne_)
        passo = posto > buco_ ? colonne_ : -colonne_;
    else
        return false;
    // Every piece between the pressed one and the hole moves one place towards the hole.
    while (buco_ != posto)
        spostaBuco(buco_ + passo);
    return true;
}

bool GrigliaTessere::spingi(Direzione verso)
{
    if (scambio_)
        return false;
    const int riga = buco_ / colonne_;
    const int colonna = buco_ % colonne_;
    switch (verso) {
    case Direzione::Sinistra:
        return colonna + 1 < colonne_ && scivola(buco_ + 1);
    case Direzione::Destra:
        return colonna > 0 && scivola(buco_ - 1);
    case Direzione::Su:
        return riga + 1 < righe_ && scivola(buco_ + colonne_);
    case Direzione::Giu:
        return riga > 0 && scivola(buco_ - colonne_);
    }
    return false;
}

void GrigliaTessere::mescola(const std::function<double()>& estrai)
{
    *this = GrigliaTessere(righe_, colonne_, scambio_);
    if (scambio_)
        mescolaScambi(estrai);
    else
        mescolaScivolate(estrai);
}

void GrigliaTessere::mescolaScambi(const std::function<double()>& estrai)
{
    for (int i = conta() - 1; i > 0; --i)
        std::swap(posti_[i], posti_[estraiIndice(estrai, i + 1)]);
    // A source that keeps drawing the same value can hand back the solved order; one more swap of
    // two different places breaks it without ever looping on the source.
    if (risolta()) {
        const int primo = estraiIndice(estrai, conta());
        const int secondo = (primo + 1 + estraiIndice(estrai, conta() - 1)) % conta();
        std::swap(posti_[primo], posti_[secondo]);
    }
}

void GrigliaTessere::mescolaScivolate(const std::function<double()>& estrai)
{
    const int mosse = 20 * conta();
    int bucoPrecedente = -1;
    QList<int> vicini;
    // After the planned moves, one more always leaves the solved order, since a single move from it
    // never comes back to it.
    for (int fatte = 0; fatte < mosse || risolta(); ++fatte) {
        const int riga = buco_ / colonne_;
        const int colonna = buco_ % colonne_;
        vicini.clear();
        if (colonna > 0)
            vicini.append(buco_ - 1);
        if (colonna + 1 < colonne_)
            vicini.append(buco_ + 1);
        if (riga > 0)
            vicini.append(buco_ - colonne_);
        if (riga + 1 < righe_)
            vicini.append(buco_ + colonne_);
        // Going straight back would waste the move.
        vicini.removeOne(bucoPrecedente);
        bucoPrecedente = buco_;
        spostaBuco(vicini[estraiIndice(estrai, int(vicini.size()))]);
    }
}
