// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A text with the places where its words split into syllables, as a first class is taught to split
// them: the hyphenator's Italian patterns at every syllable boundary, and the school's rules where
// the patterns, made for breaking lines, leave a boundary out (vowels in hiatus, a consonant
// between two vowels near a word's ends, a stressed i or u that no accent shows). Digits,
// punctuation, a word in another script or with combining marks and a word longer than any
// Italian word are left as written.
class TestoSillabato
{
public:
    explicit TestoSillabato(QString testo);

    const QString& Testo() const { return testo; }
    // Where a syllable other than a word's first begins, ascending.
    const QList<qsizetype>& Tagli() const { return tagli; }
    // The text with its syllables joined by the separator, everything else as written.
    QString Unito(QStringView separatore) const;

    // Whether this run has read the hyphenator's patterns: they are read at the first split, and
    // never in a run that splits nothing.
    static bool ModelliLetti();

private:
    QString testo;
    QList<qsizetype> tagli;
};
