// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFutureWatcher>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>

#include "authoring/picture_import.h"
#include "authoring/picture_original.h"

class QLabel;
class QPushButton;
class QSpacerItem;

// One place for a picture of a tale or for the author's photo. A picture is dropped onto it or
// chosen with its button; one of another shape than the place is shown whole with the part that
// will be kept, which the teacher drags about (centred at first). Beside it, the picture as the
// games will show it.
class PostoDisegno : public QWidget
{
    Q_OBJECT
public:
    // dimensione: the size the picture is stored at; mostra: the size the games show it at.
    PostoDisegno(const QString& nome, QSize dimensione, QSize mostra, bool fotografia, QWidget* genitore = nullptr);

    // The file the tale has now, which is kept unless another picture is chosen; none for a new tale.
    // Where the photo it was cut from is kept with its cut, that photo is shown instead, with the
    // cut to move about as if just chosen.
    void MostraFileAttuale(const QString& percorso, const QString& originale = {}, const QString& ritaglio = {});
    // A picture chosen by the teacher, read and shown off the user-interface thread.
    void CaricaFile(const QString& percorso);

    // The picture to save, as read from its file: the one chosen, or the original kept once its cut
    // has moved; empty while the tale's own file is kept.
    const QByteArray& Dati() const;
    OrigineDisegno Origine() const;
    QPointF Centro() const { return centro; }
    void SpostaCentro(QPointF nuovo);
    // The part kept, in fractions of the picture's width and height.
    QRectF Ritaglio() const;
    bool HaDisegno() const { return !anteprima.isNull(); }
    // Whether a picture the teacher chose is still being read: until then Dati is not it.
    bool InLettura() const { return sceltaInLettura; }
    // The picture as the games will show it.
    QImage ComeNeiGiochi() const;
    // A smaller place for a page that has little room: a smaller area to place the cut in, no
    // picture as the games show it (the cut area shows the same part), and what is said of the
    // picture cut to two lines, whole in its tooltip.
    void ImpostaCompatto(bool compatto);
    bool Compatto() const { return compatto; }

signals:
    void SceltaChiesta();
    void Cambiato();
    void LetturaFinita();
    void Rifiutato(const QString& messaggio);

protected:
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    struct Letto
    {
        QByteArray dati;
        AnteprimaDisegno anteprima;
        QString percorso;
        bool scelto = false; // by the teacher, rather than the file the tale has
        bool originale = false; // the photo the tale's file was cut from, with its cut
        QPointF centro{0.5, 0.5};
        int generazione = 0;
    };
    static Letto Leggi(const QString& percorso, int generazione, bool scelto);
    static std::optional<Letto> LeggiOriginale(const QString& percorso, const QString& originale,
                                               const QString& ritaglio, int generazione);
    QString Nessuno() const;
    void Mostra(const Letto& letto);
    void AggiornaGiochi();
    QRect AreaDisegno() const;
    void MostraStato(const QString& testo);
    void AdattaStato();

    QString nome;
    bool fotografia; // the author's photo, not one of the tale's pictures
    QSize dimensione;
    QSize mostra;
    QByteArray dati;
    QImage anteprima;
    QPointF centro{0.5, 0.5};
    // Whether dati is the original kept, and where its cut was when the tale was opened.
    bool daOriginale = false;
    QPointF centroSalvato;
    QPointF presa;
    QString testoPrima;
    // What the place says of its picture, whole, whatever the label has room for.
    QString testoStato;
    bool compatto = false;
    QSize area;
    QMargins margini;
    bool sceltaInLettura = false;
    // Counts the pictures asked for: only the reading of the last one is shown.
    int generazione = 0;
    QFutureWatcher<Letto> lettura;
    QSpacerItem* spazioArea;
    QLabel* giochi;
    QLabel* stato;
    QPushButton* scegli;
};
