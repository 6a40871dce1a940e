// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QTextLayout>

#include <memory>

// One line of a label's text as the label paints it, in the label's pixels: where it stands and
// which characters of the text it holds.
struct RigaTesto
{
    QRectF riquadro;
    int inizio;
    int lunghezza;
};

// A word-wrapped label of the design, written from the top (left or centred) as plain text. Zoomed,
// it keeps the lines it has at the design's size: text does not grow in proportion with its point
// size, so a zoomed label that wrapped on its own could take a line more and hide the last words.
// Its font is made a little smaller where the design's lines would not fit the zoomed box.
// It adds no signal or property to the label's, and so no meta-object of its own: to anything that
// lists a screen's widgets by class it is the plain label it replaces.
class EtichettaDisegno : public QLabel
{
public:
    explicit EtichettaDisegno(QWidget* genitore);
    ~EtichettaDisegno() override;

    // Sizes (and places) the label from the design's twips at the run's factor, and remembers the
    // design's size, whose lines the zoomed label keeps. A label sized otherwise takes its own size
    // over the factor for the design's.
    void ImpostaMisuraTwip(QSize twip);
    void ImpostaRettangoloTwip(QRect twip);

    // Sets the text with the colours of runs of it, which show while the label is enabled.
    void ImpostaTestoColorato(const QString& testo, const QList<QTextLayout::FormatRange>& colori);

    // The label's size at the design's factor, and a font of the run as it is at the design's
    // size: whatever shows whole there shows whole in the label.
    QSize MisuraDisegno() const;
    static QFont FontDisegno(const QFont& font);

    // Shows a text in the font; made to fit the label where asked (smaller, and only then cut
    // with "…"), worked out here once rather than at each paint. The label must have its size,
    // border and alignment.
    void MostraFrase(const QString& testo, const QFont& font, bool adatta);
    // The same for a text written otherwise for the child (in capitals, with syllables), with the
    // colours of runs of the written text: what is fitted is what shows, and the colours are cut
    // with it.
    void MostraFrase(const QString& testo, const QString& scritto, const QList<QTextLayout::FormatRange>& colori,
                     const QFont& font, bool adatta);
    // The whole text as given, however much of it shows and however it is written.
    QString Frase() const;

    // The box the lines are written in, inside the border and the indent.
    QRect RiquadroTesto() const;
    // The lines of the text as the label paints them, those hidden below the box included.
    QList<RigaTesto> Righe() const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    struct Impaginazione;
    const Impaginazione& Impagina() const;

    QSize misuraTwip;
    QList<QTextLayout::FormatRange> formati;
    QString testoFormati;
    QString frase;
    QString mostrata;
    mutable std::unique_ptr<Impaginazione> impaginazione;
};
