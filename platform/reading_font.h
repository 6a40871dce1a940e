// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

#include <functional>

class QWidget;

// How the text a child reads is written on every screen of a run: a face a teacher chose for
// reading and extra space between letters and words. The default is the design's fonts as they
// are, so that a run without the settings shows every screen as designed.
struct StileLettura
{
    // Empty: each text keeps the design's face.
    QString famiglia;
    // In em, of each font's own size.
    double spaziatura = 0;

    bool Attivo() const { return !famiglia.isEmpty() || spaziatura > 0; }
};

// The family a word of the reading-font setting names ("andika", "opendyslexic", "arial"), empty
// for the design's fonts. A face missing from the machine gives the design's fonts and one warning.
// The tests tell which families are installed; the program asks the font database.
QString FamigliaLettura(const QString& scelta, const std::function<bool(const QString&)>& installata = {});

// Sets the style for the screens built from now on; the default style gives the design back.
void ApplicaStileLettura(const StileLettura& stile);
const StileLettura& StileLetturaDellaCorsa();

// Letter and word spacing of a share of the font's size, in pixels, so that a label lays it out
// as it lays out the letters.
void ImpostaSpaziatura(QFont& font, double em);

// A font of a text the child reads, in the run's reading face and spacing; the font as given
// where the style is off.
QFont FontLettura(QFont font);

// Makes a one-line caption (a label's or a button's, in its font and size already) fit its
// widget in the run's reading style: its font made smaller a step at a time, down to 70 %, until
// the caption is as wide as the widget at most, and then without the extra spacing. Nothing
// changes where the style is off.
void AdattaScritta(QWidget* scritta);
