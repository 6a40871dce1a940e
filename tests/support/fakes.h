// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/app_folder.h"
#include "platform/dialogs.h"
#include "platform/random_source.h"
#include "platform/sound.h"
#include "platform/voice.h"
#include "tests/support/scripted_draws.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

// A message box as the program asked for it.
struct MessaggioMostrato
{
    QString testo;
    QString titolo;
    IconaMessaggio icona;
    PulsantiMessaggio pulsanti;
    FiguraMessaggio figura;
};

struct FileDialogoChiesto
{
    QString filtro;
    QString cartella;
};

// Answers every box and chooser from a script; what is not scripted answers No / Annulla /
// nothing chosen / cancelled, or, with premiInvio, the box's default button as Enter would.
class DialoghiFinti : public Dialoghi
{
public:
    RispostaMessaggio MostraMessaggio(QWidget* genitore, const QString& testo, const QString& titolo,
                                      IconaMessaggio icona, PulsantiMessaggio pulsanti) override;
    RispostaMessaggio MostraMessaggioFigurato(QWidget* genitore, const QString& testo, const QString& titolo,
                                              IconaMessaggio icona, PulsantiMessaggio pulsanti,
                                              const FiguraMessaggio& figura) override;
    SceltaFile ApriFile(QWidget* genitore, const QString& filtro, const QString& cartellaIniziale) override;
    SceltaFont ScegliFont(QWidget* genitore, const QString& nome, double dimensione) override;
    SceltaFile SalvaFile(QWidget* genitore, const QString& filtro, const QString& proposto) override;

    std::deque<RispostaMessaggio> risposte;
    bool premiInvio = false;
    std::deque<SceltaFile> file;
    std::deque<SceltaFile> fileSalvati;
    QStringList propostiSalvando;
    std::deque<SceltaFont> font;
    // Runs while a box is "open", to see what the screens look like beneath it.
    std::function<void(const MessaggioMostrato&)> durante;

    QList<MessaggioMostrato> messaggi;
    QList<FileDialogoChiesto> dialoghiFile;
    QList<QPair<QString, double>> fontIniziali;
};

// For the benchmarks, which must not grow with what they are shown: answers every box at once
// (Yes to a question, Non salvare to leaving work, Salva lo stesso to saving with problems) and
// gives the files queued in it, nothing after them; the choosers can be the real ones instead.
// Keeps only a count.
class DialoghiPronti : public Dialoghi
{
public:
    RispostaMessaggio MostraMessaggio(QWidget* genitore, const QString& testo, const QString& titolo,
                                      IconaMessaggio icona, PulsantiMessaggio pulsanti) override;
    SceltaFile ApriFile(QWidget* genitore, const QString& filtro, const QString& cartellaIniziale) override;
    SceltaFont ScegliFont(QWidget* genitore, const QString& nome, double dimensione) override;

    std::deque<SceltaFile> file;
    Dialoghi* sceglitoreVero = nullptr;
    int messaggi = 0;
};

// What the sound and voice fakes were asked, in the order asked: "suona <path>", "leggi <text>",
// "ferma".
using Registro = QStringList;

class SuonoFinto : public Suono
{
public:
    void SuonaWav(const QString& percorso) override;
    void Ferma() override;
    QStringList suonati;
    int fermati = 0;
    Registro* registro = nullptr;
};

// A voice that speaks at once and goes on until a test ends the reading (Finisci) or someone
// stops it. Disponibile says whether the machine is to seem to have an Italian voice.
class NarratoreFinto : public Narratore
{
    Q_OBJECT
public:
    bool Disponibile() const override { return disponibile; }
    void Leggi(const QString& testo) override;
    void Ferma() override;
    // The reading in progress ends by itself.
    void Finisci();
    bool Parla() const { return parla; }

    bool disponibile = true;
    QStringList letture;
    int fermate = 0;
    Registro* registro = nullptr;

private:
    bool parla = false;
};

// Gives the scripted draws in order, then repeats the last one; counts every draw.
class CasualeFinto : public Casuale, public CopioneEstrazioni
{
public:
    void Semina(std::uint64_t) override {}
    double Estrai() override { return CopioneEstrazioni::Estrai(); }
};

class CartellaFinta : public CartellaApplicazione
{
public:
    QString Percorso() const override { return percorso; }
    QString percorso;
};
