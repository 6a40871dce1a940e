// SPDX-License-Identifier: GPL-3.0-or-later
#include "tales/tale_reader.h"
#include "platform/text_file.h"

#include <utility>

namespace {

constexpr int RigheFiaba = 8;

EsitoFiaba FiabaDaRighe(const QStringList& righe)
{
    EsitoFiaba esito;
    if (righe.size() < RigheFiaba) {
        esito.errore = QStringLiteral("A tale needs %1 lines, the file holds %2").arg(RigheFiaba).arg(righe.size());
        return esito;
    }
    Fiaba fiaba;
    fiaba.titolo = righe.at(0);
    fiaba.autore = righe.at(1);
    for (std::size_t k = 0; k < fiaba.brani.size(); ++k)
        fiaba.brani[k] = righe.at(2 + static_cast<qsizetype>(k));
    esito.fiaba = std::move(fiaba);
    return esito;
}

} // namespace

EsitoFiaba LeggiFiabaDaByte(const QByteArray& dati)
{
    return FiabaDaRighe(LeggiRigheDaByte(dati, RigheFiaba));
}

EsitoFiaba LeggiFileFiaba(const QString& percorso)
{
    const EsitoRighe letto = LeggiRigheFile(percorso, RigheFiaba);
    if (!letto.letto) {
        EsitoFiaba esito;
        esito.errore = letto.errore;
        return esito;
    }
    return FiabaDaRighe(letto.righe);
}

std::optional<QString> NomeBaseFiaba(const QString& titoloFile)
{
    if (titoloFile.size() < 4)
        return std::nullopt;
    return titoloFile.chopped(4);
}
