// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/services.h"

#include "platform/app_folder.h"
#include "platform/data_file.h"

// Holds the run's one set of services, its pointers null until filled; PercorsoDati needs cartella
// set before it is called.
Servizi& Piattaforma()
{
    static Servizi servizi;
    return servizi;
}

QString PercorsoDati(const QString& relativo)
{
    return UnisciPercorso(Piattaforma().cartella->Percorso(), relativo);
}

QString PercorsoDati(const FileDati& file)
{
    return PercorsoDati(file.RelativoProgramma());
}
