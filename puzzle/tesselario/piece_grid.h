// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QtGlobal>

#include <functional>

// Where each piece of a picture puzzle stands, and the moves that change it; no widgets, so that
// the rules can be checked as a plain value.
class GrigliaTessere
{
public:
    enum class Direzione { Sinistra, Destra, Su, Giu };

    static constexpr qint16 minimoLato = 2;
    static constexpr qint16 massimoLato = 10;
    static qint16 limitaLato(qint16 lato);

    // Starts solved. In slide mode the last piece is taken away and its place is the hole.
    GrigliaTessere(qint16 righe, qint16 colonne, bool scambio);

    qint16 righe() const { return righe_; }
    qint16 colonne() const { return colonne_; }
    int conta() const { return int(posti_.size()); }
    bool scambio() const { return scambio_; }

    // For each place, row-major, the piece standing there; the hole is -1.
    const QList<int>& disposizione() const { return posti_; }
    int buco() const { return buco_; }
    bool risolta() const;

    // Each returns whether the arrangement changed.
    bool scambia(int primo, int secondo);
    bool scivola(int posto);
    // Moves the piece next to the hole, on the side opposite to the direction, into the hole.
    bool spingi(Direzione verso);

    // Never leaves the grid solved. Slide mode mixes by legal moves only, so the result can always
    // be solved.
    void mescola(const std::function<double()>& estrai);

private:
    void spostaBuco(int posto);
    void mescolaScambi(const std::function<double()>& estrai);
    void mescolaScivolate(const std::function<double()>& estrai);

    qint16 righe_;
    qint16 colonne_;
    bool scambio_;
    QList<int> posti_;
    int buco_ = -1;
};
