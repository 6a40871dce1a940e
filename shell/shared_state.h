// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tales/loaded_tale.h"

#include <QString>

#include <array>
#include <utility>

// What must survive a change of screen lives here, for the whole run; screens hand nothing
// to each other. Read and assigned directly by name, but for the loaded tale: it is replaced
// whole through ImpostaFiaba, and DatiFiaba, Brani and NomeFoto read its parts.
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
    // Who plays, as chosen on "Chi gioca?"; empty with the class record off or no class listed.
    QString Bambino;

    const FiabaLetta& Fiaba() const { return fiaba; }
    void ImpostaFiaba(FiabaLetta letta) { fiaba = std::move(letta); }
    // 1: the title, 2: the author; there is no other entry.
    const QString& DatiFiaba(int indice) const;
    const std::array<QString, 6>& Brani() const { return fiaba.brani; }
    const QString& NomeFoto() const { return fiaba.nomeBase; }

private:
    FiabaLetta fiaba;
};

StatoCondiviso& Stato();
