// SPDX-License-Identifier: GPL-3.0-or-later
#include "tales/tale_chooser.h"

#include "platform/data_file.h"
#include "platform/dialogs.h"
#include "platform/disk_wait.h"
#include "platform/log_categories.h"
#include "shell/message_boxes.h"
#include "shell/services.h"
#include "shell/shared_state.h"
#include "tales/tale_reader.h"

#include <QFileInfo>

#include <memory>
#include <vector>

namespace {
// The second line tells the teacher what to fix; a file of the wrong shape is told what a tale is.
QString MotivoRifiuto(const EsitoFiaba& esito)
{
    if (esito.rifiuto == RifiutoTesto::RigheSbagliate || esito.errore.isEmpty())
        return QStringLiteral("Una fiaba ha bisogno di un titolo, di un autore e di sei parti, una per riga.");
    // The reason has the file as its subject, so it stands on its own as a sentence.
    return esito.errore.left(1).toUpper() + esito.errore.mid(1) + QLatin1Char('.');
}

// A tale is a few hundred bytes: all of its read counts as waiting for the disk.
EsitoFiaba LeggiFileFiabaSenzaBloccare(const QString& percorso)
{
    auto esito = std::make_shared<EsitoFiaba>();
    std::vector<LetturaDisco> letture(1);
    letture.front().leggi = [percorso, esito](AttesaDisco& attesa) {
        const AttesaDisco::Misura misura(&attesa);
        *esito = LeggiFileFiaba(percorso);
    };
    if (!LeggiSenzaBloccare(std::move(letture)).front())
        return {std::nullopt, RifiutoTesto::Illeggibile, CartellaNonRisponde};
    return std::move(*esito);
}

void RifiutaFiaba(QWidget* schermo, const QString& percorso, const EsitoFiaba& esito)
{
    // The names the tale describe another file now, so nothing may believe a tale is loaded.
    Stato().FiabaCaricata = false;
    MostraErrore(schermo, QStringLiteral("Non riesco a leggere la fiaba \"%1\".\r\n%2")
                              .arg(QFileInfo(percorso).fileName(), MotivoRifiuto(esito)));
}
} // namespace

void ScegliFiaba(QWidget* schermo)
{
    const SceltaFile scelta =
        Piattaforma().dialoghi->ApriFile(schermo, FileDati::SchemaFiabe(), PercorsoDati(FileDati::Fiabe()));
    Stato().PercorsoFiaba = scelta.percorso;
    Stato().NomeFiaba = scelta.titolo;
    if (Stato().NomeFiaba.isEmpty()) {
        MostraErrore(schermo, QStringLiteral("Non hai scelto nessuna fiaba!"));
        Stato().FiabaCaricata = false;
        return;
    }
    const std::optional<QString> base = NomeBaseFiaba(scelta.titolo);
    if (!base) {
        qCWarning(RegistroDati).noquote()
            << "tale" << scelta.percorso << "not read: its file title" << scelta.titolo << "is under four characters";
        RifiutaFiaba(schermo, scelta.percorso, EsitoFiaba{});
        return;
    }
    // The base name names the author photo too (NomeFoto), once the tale it belongs to is read.
    Stato().NomeFiaba = *base;
    if (!Stato().PercorsoFiaba.isEmpty())
        LeggiFiaba(schermo);
}

void LeggiFiaba(QWidget* schermo)
{
    const EsitoFiaba esito = LeggiFileFiabaSenzaBloccare(Stato().PercorsoFiaba);
    if (!esito.fiaba) {
        qCWarning(RegistroDati).noquote() << "tale" << Stato().PercorsoFiaba << "not read:" << esito.errore;
        RifiutaFiaba(schermo, Stato().PercorsoFiaba, esito);
        return;
    }
    Stato().ImpostaFiaba(FiabaLetta{*esito.fiaba, Stato().NomeFiaba});
    Stato().FiabaCaricata = true;
}
