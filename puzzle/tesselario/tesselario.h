// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "puzzle/tesselario/piece_grid.h"

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;
class QTouchEvent;

// A picture cut into a grid of pieces, mixed, to be put back in order by exchanging pieces or by
// sliding them into the one empty place.
class Tesselario : public QWidget
{
    Q_OBJECT
public:
    explicit Tesselario(QWidget* genitore = nullptr);

    // Each setter only stores its value; the next ricomincia() starts a game with it.
    bool scambio() const { return scambio_; }
    void setScambio(bool scambio);
    qint16 righe() const { return righe_; }
    void setRighe(qint16 righe);
    qint16 colonne() const { return colonne_; }
    void setColonne(qint16 colonne);
    // The frame, the margins around the picture and the lines drawn over it grow with the screen's
    // zoom; 1 draws them as designed. Unlike the game's settings it applies at once.
    void setScalaBordi(qreal scala);
    // Keeps a shared reference to the encoded bytes; they are decoded at the size shown, never in
    // full, since a phone photo can be twelve megapixels.
    void setPicture(const QByteArray& datiImmagine);

    void ricomincia();
    // Uniform draws in [0, 1); an empty function falls back to the global generator.
    void setGeneratoreCasuale(std::function<double()> estrai);

    bool risolto() const;
    // Empty when there is no picture to play with.
    QList<int> disposizione() const;
    // Where a place is drawn, in this widget's coordinates; empty when there is no such place.
    QRect rettangoloPosto(int posto) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void mossaFatta();
    void puzzleRisolto();

protected:
    bool event(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    struct Misure
    {
        // The picture fitted into the widget, and the board inside it: whole pieces only, so a few
        // pixels at the fitted picture's edges may be left out.
        QRect immagine;
        QRect quadro;
        QSize tessera;
    };
    // Follows the widget's current size, even before a hidden widget gets its resize event.
    Misure misure() const;
    int pixelBordo(int pixel) const;
    bool decodificaImmagine();
    // Drops the game when the picture no longer decodes at the new size.
    void seguiMisura();
    bool accettaMosse() const;
    int postoSotto(const Misure& m, QPoint punto) const;
    QRect rettangoloPosto(const Misure& m, int posto) const;
    void premiPosto(int posto);
    void scambiaPosti(int primo, int secondo);
    void dopoMossa(bool cambiata);
    void annullaTrascinamento();
    // The same press, move and release for the mouse and for a finger; premiPezzo says whether a
    // piece is now held.
    bool premiPezzo(QPoint punto);
    void muoviPezzo(QPoint punto);
    void rilasciaPezzo(QPoint punto);
    void seguiDita(const QTouchEvent* tocco);
    QRectF sorgente(const Misure& m, QPoint angolo, QSize dimensione) const;
    void disegnaTessera(QPainter& pittore, const Misure& m, int tessera, const QRect& dove) const;
    void disegnaQuadroVuoto(QPainter& pittore) const;
    void disegnaFesta(QPainter& pittore, const QRect& quadro) const;

    bool scambio_ = true;
    qint16 righe_ = 4;
    qint16 colonne_ = 4;
    std::function<double()> estrai_;

    // What setPicture gave, and what the game on the board is made of; they differ only until the
    // next ricomincia(), so a resize in between never shows a picture the pieces were not cut from.
    QByteArray datiNuovi_;
    QByteArray datiInGioco_;
    bool immagineNuova_ = false;

    // The picture's shown shape, after its orientation tag; invalid when it cannot be decoded.
    QSize formaImmagine_;
    qreal scalaBordi_ = 1.0;
    // Decoded at the fitted size only.
    QPixmap immagine_;

    std::optional<GrigliaTessere> griglia_;
    bool festeggiato_ = false;
    int selezionato_ = -1;
    int cursore_ = 0;

    int premuto_ = -1;
    Qt::MouseButton bottone_ = Qt::NoButton;
    QPoint puntoPressione_;
    QPoint puntoAttuale_;
    bool trascina_ = false;
    // The one finger the puzzle follows, from its press to its release; every other finger, and the
    // mouse, wait until it is lifted.
    int dito_ = -1;
};
