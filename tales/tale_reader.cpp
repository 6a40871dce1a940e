// SPDX-License-Identifier: GPL-3.0-or-later
#include "tales/tale_reader.h"
#include "platform/text_file.h"

#include <utility>

namespace {

// Both the most lines asked of the readers and the fewest FiabaDaRighe accepts. It is 2 plus the
// size of Fiaba::brani: with a seventh passage and still 8 here, righe.at(8) would be past the
// end.
constexpr int RigheFiaba = 8;

QString MotivoRighe(qsizetype trovate)
{
    if (trovate == 0)
        return QStringLiteral("non ha nessuna riga, ma una fiaba ne ha otto");
    if (trovate == 1)
        return QStringLiteral("ha una riga sola, ma una fiaba ne ha otto");
    return QStringLiteral("ha %1 righe, ma una fiaba ne ha otto").arg(trovate);
}

// Only the number of lines decides. An empty title or passage is still a line, so eight empty
// lines make a tale.
EsitoFiaba FiabaDaRighe(const QStringList& righe)
{
    EsitoFiaba esito;
    if (righe.size() < RigheFiaba) {
        esito.rifiuto = RifiutoTesto::RigheSbagliate;
        esito.errore = MotivoRighe(righe.size());
        return esito;
    }
    Fiaba fiaba;
    fiaba.titolo = righe.at(0);
    fiaba.autore = righe.at(1);
    // k = 0 takes line index 2, k = 5 index 7, the last.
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

EsitoFiaba LeggiFileFiaba(const QString& percorso, AttesaDisco* attesa)
{
    const EsitoRighe letto = LeggiRigheFile(percorso, RigheFiaba, attesa);
    if (!letto.letto) {
        EsitoFiaba esito;
        esito.rifiuto = letto.rifiuto;
        esito.errore = letto.errore;
        return esito;
    }
    return FiabaDaRighe(letto.righe);
}

std::optional<QString> NomeBaseFiaba(const QString& titoloFile)
{
    // chopped needs at least four characters; exactly four give an empty name, not nullopt.
    if (titoloFile.size() < 4)
        return std::nullopt;
    return titoloFile.chopped(4);
}
