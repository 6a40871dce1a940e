// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/settings.h"

#include <QString>

#include <functional>

class CartellaApplicazione;
class FileDati;
class Casuale;
class Dialoghi;
class Suono;
class Narratore;
class RegistroClasse;

// The five seams, and the run's settings, through which the program meets the user and the machine. The program fills
// them with the real Qt implementations; a test fills them with scripted fakes.
struct Servizi
{
    Dialoghi* dialoghi = nullptr;
    Suono* suono = nullptr;
    Casuale* casuale = nullptr;
    CartellaApplicazione* cartella = nullptr;
    // Null unless reading aloud is turned on.
    Narratore* voce = nullptr;
    // Null unless the class record is turned on.
    RegistroClasse* registro = nullptr;
    // Read once at start from the data folder's settings file and the command line.
    Impostazioni impostazioni;
    // Ends the program at once, with no further handler run.
    std::function<void()> termina;
};

Servizi& Piattaforma();

// The application folder followed at once by a relative data path ("\TESTI\").
QString PercorsoDati(const QString& relativo);
QString PercorsoDati(const FileDati& file);
