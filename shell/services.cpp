// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/services.h"

#include "platform/app_folder.h"

Servizi& Piattaforma()
{
    static Servizi servizi;
    return servizi;
}

QString PercorsoDati(const QString& relativo)
{
    return UnisciPercorso(Piattaforma().cartella->Percorso(), relativo);
}
