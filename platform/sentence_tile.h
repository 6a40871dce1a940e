// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QLabel>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>

class QTextLayout;

// One line of a sentence as its tile paints it, in the tile's pixels: where it stands and which
// characters of the text it holds.
struct RigaFrase
{
    QRectF riquadro;
    int inizio;
    int lunghezza;
};

// A sentence tile of the games: a white label in a one-pixel box (grown with the run's zoom), its
// text word-wrapped from the top left and shown as written, even where it looks like markup. The
// teachers' tool previews a part on the same tile, so that what it shows is what the child sees.
// Zoomed, the text keeps the lines it has on the tile at the design's size: text does not grow in
// proportion with its point size, so a zoomed tile that wrapped on its own could take a line more
// and hide the last words.
class TesseraFrase : public QLabel
{
    Q_OBJECT
public:
    explicit TesseraFrase(QWidget* genitore);
    ~TesseraFrase() override;

    // Sizes the tile from the design's twips at the run's factor, and remembers the design's size,
    // whose lines the zoomed tile keeps. A tile sized otherwise takes its own size over the factor
    // for the design's.
    void ImpostaMisuraTwip(QSize twip);

    // The box the lines are written in, inside the border and the indent.
    QRect RiquadroTesto() const;
    // The lines of the text as the tile paints them, those hidden below the box included.
    QList<RigaFrase> Righe() const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    struct Impaginazione;
    const Impaginazione& Impagina() const;

    QSize misuraTwip;
    mutable std::unique_ptr<Impaginazione> impaginazione;
};

// The font of the sentences on the tiles, as the menu's font chooser leaves it: never bold.
QFont FontTessere(const QString& nome, int dimensione);
