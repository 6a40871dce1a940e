// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QImage>

// One card of the chooser with pictures: a picture and, for a tale, its title beneath it, in a white
// frame that turns thick and bright where the keyboard's focus is. Its caption is the title, which
// reading aloud reads. Until its picture has been read it shows a grey field.
class SchedaScelta : public QAbstractButton
{
    Q_OBJECT
public:
    // conTitolo: whether the card keeps room for a title under its picture.
    SchedaScelta(bool conTitolo, QWidget* genitore);

    // The card's place in the listing; -1 for none.
    int Indice() const { return indice; }
    void ImpostaIndice(int nuovo);
    void ImpostaDisegno(const QImage& nuovo);
    const QImage& Disegno() const { return disegno; }
    void ImpostaEvidenziata(bool evidenziata);
    bool Evidenziata() const { return evidenziata; }

    // Where the picture is drawn, in the card's own pixels.
    QRect RiquadroDisegno() const;

    // The card's size at the run's zoom.
    static QSize Dimensione(bool conTitolo);
    // The picture's size within a card, at the run's zoom.
    static QSize DimensioneDisegno();

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    bool conTitolo;
    int indice = -1;
    QImage disegno;
    bool evidenziata = false;
};
