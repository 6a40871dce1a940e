// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <variant>

// What a teacher or a school turns on for every run on one data folder. The defaults are the
// program as first designed, so that a folder with no settings file plays exactly as before.
struct Impostazioni
{
    bool adattaSchermo = false;
    bool leggiAdAltaVoce = false;
    // Qt's speech rate runs from -1 (slowest) to 1 (fastest), 0 being the voice's own pace; a
    // young child follows a slower voice. With speech-dispatcher's eSpeak NG voice, -0.5 reads
    // about 135 words a minute, the pace of a story read to a class, where 0 reads about 180.
    double velocitaVoce = -0.5;
    double volumeVoce = 0.8;
    // What follows a dragged tile: the outline as designed, or a half-transparent picture of the tile.
    bool trascinaFigura = false;
    // Starts with the folder's first tale loaded, so no game waits for a tale to be chosen.
    bool primaFiaba = false;
    // How the text a child reads is written: block capitals, words split into syllables, a font
    // made for beginning readers ("" keeps the design's fonts) and extra letter and word spacing
    // in em.
    bool stampatoMaiuscolo = false;
    bool sillabe = false;
    QString carattereLettura;
    double spaziatura = 0;
    // The four games played with keys alone; with scanning (seconds, 0 off) the focus steps by
    // itself and one key acts.
    bool giocaConTastiera = false;
    double scansione = 0;
    // A wrong drop no longer blackens the screen and the right answers' colours are softer.
    bool rispostaGentile = false;
    // The class record: "no", "sì" (SQLite on this PC) or "postgresql" (the school's server,
    // reached through the libpq service named below, never through a host or password here).
    QString registro = QStringLiteral("no");
    QString servizioRegistro;
};

// One key of the settings file, also a command-line option "--key=value" (a yes-or-no key alone,
// "--key", turns it on).
struct VoceImpostazione
{
    QLatin1StringView chiave;
    std::variant<bool Impostazioni::*, double Impostazioni::*, QString Impostazioni::*> campo;
    // The range a number must fall in; a value outside it is ignored.
    double minimo = 0;
    double massimo = 0;
    // What the key does, in Italian, for the authoring tool's settings page.
    const char* descrizione = "";
    // For a word key: the words it takes, separated by "|", the first being the default; empty
    // for a name (letters, digits, ".", "-" and "_", at most 63), which may also be left empty.
    QLatin1StringView valori = {};
};

// The words a word key takes, in the table's order; empty for a name key.
QStringList ValoriAmmessi(const VoceImpostazione& voce);

// Every key the program knows: the reader, the tool's settings page and the README follow it.
extern const std::array<VoceImpostazione, 15> TabellaImpostazioni;

inline const QString NomeFileImpostazioni = QStringLiteral("valdorsa.conf");

// The settings of a run: the INI file (read, never written) and then the program's arguments
// (the first being the program itself), the command line winning. A key nobody knows, a value
// that is not one of its kind or out of its range, a file that cannot be read or is larger than
// any settings file could be: ignored, the default holds.
Impostazioni LeggiImpostazioni(const QString& percorsoFile, const QStringList& argomenti);

// A yes-or-no value as a teacher would type it ("sì", "no", "vero", "1", "true", ...); nothing
// when it is neither.
std::optional<bool> LeggiSiNo(const QString& testo);
