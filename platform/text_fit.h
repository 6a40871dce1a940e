// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTextOption>

#include <memory>

class QPaintDevice;
class QTextLayout;

// Where a label writes: inside its border, and a framed one half an "x" in from the sides it is
// aligned to.
QRect RiquadroScrittura(QSize etichetta, int cornice, const QFont& font, const QPaintDevice* dispositivo,
                        Qt::Alignment allineamento);

// The text as a label paints plain text: a carriage return is a space, a line feed ends the line.
QString TestoComeEtichetta(QString testo);

// Lays the text out as a word-wrapped label paints it: each line on a whole pixel, the font's
// leading between lines. With ManualWrap the text breaks only where it holds line separators.
std::unique_ptr<QTextLayout> DisponiTesto(const QString& testo, const QFont& font, const QPaintDevice* dispositivo,
                                          qreal larghezza, QTextOption::WrapMode a_capo);

// A word-wrapped label as it writes its text: its size in pixels, its box's width (the games'
// sentence tiles have a one-pixel box) and its alignment (the tiles write from the top left).
struct FormaEtichetta
{
    QSize dimensione;
    int cornice = 1;
    Qt::Alignment allineamento = Qt::AlignLeft | Qt::AlignTop;
};

// Whether the whole text shows on a sentence tile of the given size in pixels, or on a label of
// that form, laid out as it lays it out: no line cut at the bottom or at the right.
bool TestoEntraInTessera(const QString& testo, const QFont& font, QSize tessera);
bool TestoEntraInTessera(const QString& testo, const QFont& font, const FormaEtichetta& etichetta);

// A sentence as a tile shows it once made to fit.
struct FraseAdattata
{
    // The whole sentence, or its first words ended with "…".
    QString testo;
    // The font asked for, or one made smaller, its spacing with it.
    QFont font;
    bool ridotta = false;
    bool troncata = false;
};

// The smallest share of the asked size a sentence is written at before it is cut, and the share
// each step takes off.
inline constexpr double RiduzioneMassima = 0.7;
inline constexpr double PassoAdattamento = 0.05;

// The font at a share of its size, its letter and word spacing made smaller with it. Sizes are
// kept to hundredths of a point, as a zoomed label works out its design's size.
QFont FontRidotto(const QFont& font, double quota);

// Makes a sentence fit a tile (size in pixels, font at the size asked): where it does not show
// whole, the font is made smaller a step at a time, down to 70 % of its size, and only where it
// does not fit even then are its last words replaced with "…".
FraseAdattata AdattaFrase(const QString& testo, const QFont& font, QSize tessera);
FraseAdattata AdattaFrase(const QString& testo, const QFont& font, const FormaEtichetta& etichetta);
