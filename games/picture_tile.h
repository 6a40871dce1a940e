// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "games/game_element.h"

#include <QFrame>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

// A picture stretched to its box with a thin border. It is drawn the same whether it is enabled
// or not: a locked picture tile must look unchanged, while Qt greys a disabled label's pixmap.
// Part k is the tale's picture k, decoded at the size the tile is shown at; a file that cannot be
// read gives a white card with its name, so that a teacher sees what to add; so does a file a slow
// share has not given in time, until it does.
class TesseraDisegno : public QFrame, public ElementoGioco
{
    Q_OBJECT
public:
    explicit TesseraDisegno(QWidget* genitore);

    // The tile's own picture object; two tiles never share one.
    void ImpostaDisegno(std::shared_ptr<const QImage> disegno);
    const QImage* Disegno() const { return disegno.get(); }

    QWidget* Widget() override { return this; }
    void PreparaParte(int k) override;
    LetturaDisco LetturaParte() override;
    void MostraParte(bool inTempo) override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    ContenutoElemento Contenuto() const override { return Disegno(); }

private:
    std::shared_ptr<const QImage> disegno;
    QString percorso;
    QSize dimensione;
    // Where the read of the part under way leaves its picture; a read that ends late finds its
    // part still shown only while the generation is the same.
    std::shared_ptr<QImage> letto;
    int generazione = 0;
};
