// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>

// What must survive a change of screen lives here, for the whole run; screens hand nothing
// to each other. Read and assigned directly by name.
struct StatoCondiviso
{
    QString NomeFont;
    qint16 DimensioneFont = 0;
    QString PercorsoDisegno;
    qint16 ContaEsatti = 0;
    qint16 ContaErrati = 0;
    QString NomeFiaba;
    bool FiabaCaricata = false;
    QString PercorsoFiaba;
    std::array<QString, 3> DatiFiaba; // 1: title, 2: author; 0 is never used
    std::array<QString, 6> Brani;
    QString NomeFoto;
};

StatoCondiviso& Stato();
