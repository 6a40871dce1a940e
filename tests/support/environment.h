// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/shared_state.h"
#include "tests/support/fakes.h"

#include <QColor>
#include <QList>
#include <QTemporaryDir>

class FinestraSchermo;

// One test's world: scripted seams, a data folder in a temporary directory, a fresh shared
// state and every screen registered. Built on the stack in each test.
class AmbienteProva
{
public:
    AmbienteProva();
    ~AmbienteProva();

    QString Cartella() const { return cartellaDati.path(); }
    // Writes a file below the data folder (relative path with '/'), making its folders.
    QString ScriviFile(const QString& relativo, const QByteArray& contenuto) const;
    // A JPEG of one plain colour.
    QString ScriviJpeg(const QString& relativo, QSize dimensione, QColor colore) const;
    // A JPEG as a phone stores an upright shot: its pixels lie on their side (the left half blue,
    // the right half red, dimensione as stored) behind an orientation tag that turns them a
    // quarter clockwise, so that the picture stands blue above red.
    QString ScriviJpegGirato(const QString& relativo, QSize dimensione) const;
    // The texts of the tale ScriviFiabaCompleta writes: "Titolo di lupo", "Autore di lupo",
    // "Parte 0 della fiaba" to "Parte 5 della fiaba".
    static FiabaLetta FiabaDiProva(const QString& nomeBase);
    // A complete tale with its six pictures (six distinct colours) and its author photo.
    QString ScriviFiabaCompleta(const QString& nomeBase) const;
    // Loads a tale straight into the shared state, as the tale chooser would, its file named
    // after its base name.
    void CaricaFiaba(const QString& nomeBase) const;
    void CaricaFiaba(const FiabaLetta& fiaba) const;
    // Turns reading aloud on, with or without an Italian voice on the machine.
    void LeggiAdAltaVoce(bool conVoceItaliana = true);

    DialoghiFinti dialoghi;
    SuonoFinto suono;
    // Heard only where a test turns reading aloud on (LeggiAdAltaVoce); both fakes log to registro.
    NarratoreFinto voce;
    Registro registro;
    CasualeFinto casuale;
    CartellaFinta cartella;
    int terminazioni = 0;

private:
    QTemporaryDir cartellaDati;
};

// The program's screens now on display.
QList<FinestraSchermo*> SchermiVisibili();

// Closes and deletes every screen still open, so the next test starts with none.
void ChiudiTuttiGliSchermi();
