// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/navigation.h"

#include <QString>

#include <functional>

class FinestraSchermo;
class FormGioco;
class QWidget;

// Each benchmark runs in a process of its own on the data folder PreparaCartellaDati made, and
// prints its RISULTATO lines.
int BancoAperture(const QString& cartella);
int BancoMemoriaApertura(const QString& cartella, Schermo gioco);
// Each game opened with the reading font, spacing and a larger font (sentences made to fit)
// against opened with all of them off, in turn.
int BancoCaratteri(const QString& cartella);
int BancoMemoriaParallela(const QString& cartella);
int BancoRilasci(const QString& cartella);
int BancoPuzzle(const QString& cartella);
int BancoCrescita(const QString& cartella, int giri, int ripartenze);
// Form2 opened again and again while the tale's first picture is 20000 x 20000.
int BancoDisegnoEnorme(const QString& cartella, int aperture);
int BancoSceglitori(const QString& cartella);
// The tales' cards from the menu with reading aloud on, against their pictures decoded at card size.
int BancoSchede(const QString& cartella);
// Needs two displays, 1920x1080 and 3840x2160 (the offscreen platform's configfile).
int BancoZoom(const QString& cartella);
// Syllables of a megabyte's line, and the games opened with capitals and syllables on against off.
int BancoScrittura(const QString& cartella);

// Shared by the benchmarks.
const char* NomeSchermo(Schermo schermo);
// Reads the benchmark tale into the shared state the way the tale chooser does.
bool CaricaFiabaBanco(const QString& cartella, const QString& nome);
// Opens a screen from the one shown and waits for its first paint; the time goes to ms.
FinestraSchermo* Apri(Schermo schermo, FinestraSchermo* daChiudere, double* ms = nullptr);
// Makes one right or one wrong drop if the board allows one; returns whether it did.
bool GiocaUnRilascio(FormGioco* gioco, bool giusto, const std::function<void()>& primaDelRilascio = {});
// Right drops until the board is complete and "Riprova" shows.
void CompletaTavola(FormGioco* gioco);
