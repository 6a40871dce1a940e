// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>
#include <QTextLayout>

#include <array>

struct Impostazioni;

// A text as a child reads it on a screen, with the colour of each run of it.
struct TestoColorato
{
    QString testo;
    QList<QTextLayout::FormatRange> formati;
};

// How the run writes the text a child reads: as typed, in block capitals, and with its syllables in
// two alternating colours and a thin dot between them for a child who does not tell the colours
// apart. A screen writes its texts once, when it is built; painting only draws what was written.
class ScritturaLettura
{
public:
    ScritturaLettura(bool maiuscolo, bool sillabe);
    explicit ScritturaLettura(const Impostazioni& impostazioni);

    // Whether the text is written otherwise than as typed.
    bool Cambia() const { return maiuscolo || sillabe; }
    // The text in capitals where the run wants them, with the Italian accented capitals.
    QString Maiuscolo(const QString& testo) const;
    // The text written for the child: in capitals, with its syllable dots, as the run wants.
    QString Testo(const QString& testo) const;
    // The text written for the child, its syllables coloured for the background behind it.
    TestoColorato Scrivi(const QString& testo, QColor sfondo) const;

    // The colours of a text already written with its syllable dots: each word's syllables in
    // turn, from the first colour; the dots, digits and punctuation in the text's own colour.
    static QList<QTextLayout::FormatRange> Colora(QStringView scritto, QColor sfondo);
    // The two syllable colours that read well on the background: dark on a light one, light on a
    // dark one.
    static std::array<QColor, 2> ColoriSillabe(QColor sfondo);
    // What stands between two syllables of a word.
    static constexpr QChar PuntoSillabe = QChar(0x00B7);

private:
    bool maiuscolo;
    bool sillabe;
};

// The contrast of two colours as the accessibility guidelines reckon it, from 1 to 21.
double Contrasto(QColor primo, QColor secondo);
