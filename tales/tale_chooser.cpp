// SPDX-License-Identifier: GPL-3.0-or-later
#include "tales/tale_chooser.h"

#include "platform/app_folder.h"
#include "platform/data_file.h"
#include "platform/dialogs.h"
#include "platform/disk_wait.h"
#include "platform/log_categories.h"
#include "shell/message_boxes.h"
#include "shell/services.h"
#include "shell/shared_state.h"
#include "tales/picture_chooser.h"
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

// Every call of the reading that may wait for the disk counts as waiting, and only those: the
// decoding of a tale with a line of megabytes takes longer than any share's answer on an old PC,
// and must never be taken for a share that does not answer, while a share that stalls halfway
// through the file must never hold the screen. The tale was chosen, so a slow share is waited for.
// A tale looked for without anyone waiting, as the first tale at start, is not waited for.
EsitoFiaba LeggiFileFiabaSenzaBloccare(const QString& percorso, bool scelta)
{
    auto esito = std::make_shared<EsitoFiaba>();
    LetturaDisco lettura;
    lettura.leggi = [percorso, esito](AttesaDisco& attesa) { *esito = LeggiFileFiaba(percorso, &attesa); };
    if (!LeggiAspettando(std::move(lettura), scelta ? PazienzaChiesta : PazienzaDisco))
        return {std::nullopt, RifiutoTesto::Illeggibile, CartellaNonRisponde};
    return std::move(*esito);
}

void RifiutaFiaba(QWidget* schermo, const QString& percorso, const EsitoFiaba& esito, RifiutoFiaba rifiuto)
{
    // The names the tale describe another file now, so nothing may believe a tale is loaded.
    Stato().FiabaCaricata = false;
    if (rifiuto == RifiutoFiaba::Mostrato)
        MostraErrore(schermo, QStringLiteral("Non riesco a leggere la fiaba \"%1\".\r\n%2")
                                  .arg(QFileInfo(percorso).fileName(), MotivoRifiuto(esito)));
}
} // namespace

void ScegliFiaba(QWidget* schermo)
{
    ScegliFile(schermo, TipoScelta::Fiabe, [schermo](const SceltaFile& scelta) { CaricaFiabaScelta(schermo, scelta); });
}

bool CaricaFiabaScelta(QWidget* schermo, const SceltaFile& scelta, RifiutoFiaba rifiuto)
{
    Stato().PercorsoFiaba = scelta.percorso;
    Stato().NomeFiaba = scelta.titolo;
    if (Stato().NomeFiaba.isEmpty()) {
        if (rifiuto == RifiutoFiaba::Mostrato)
            MostraErrore(schermo, QStringLiteral("Non hai scelto nessuna fiaba!"));
        Stato().FiabaCaricata = false;
        return false;
    }
    const std::optional<QString> base = NomeBaseFiaba(scelta.titolo);
    if (!base) {
        qCWarning(RegistroDati).noquote()
            << "tale" << scelta.percorso << "not read: its file title" << scelta.titolo << "is under four characters";
        RifiutaFiaba(schermo, scelta.percorso, EsitoFiaba{}, rifiuto);
        return false;
    }
    // The base name names the author photo too (NomeFoto), once the tale it belongs to is read.
    Stato().NomeFiaba = *base;
    if (!Stato().PercorsoFiaba.isEmpty())
        LeggiFiaba(schermo, rifiuto);
    return Stato().FiabaCaricata;
}

bool CaricaFiabaPerNome(QWidget* schermo, const QString& titoloFile)
{
    const QString cartella = Piattaforma().cartella->Percorso();
    if (!FileDati::ElencaFiabe(cartella).contains(titoloFile)) {
        qCWarning(RegistroDati).noquote() << "tale" << titoloFile << "not loaded: the tales' folder has no such file";
        return false;
    }
    return CaricaFiabaScelta(schermo, {PercorsoDati(FileDati::FileFiaba(titoloFile)), titoloFile});
}

bool CaricaPrimaFiaba()
{
    for (const QString& titoloFile : FileDati::ElencaFiabe(Piattaforma().cartella->Percorso()))
        if (CaricaFiabaScelta(nullptr, {PercorsoDati(FileDati::FileFiaba(titoloFile)), titoloFile},
                              RifiutoFiaba::Registrato))
            return true;
    // As at any start without a tale: nothing names one.
    Stato().PercorsoFiaba.clear();
    Stato().NomeFiaba.clear();
    return false;
}

void LeggiFiaba(QWidget* schermo, RifiutoFiaba rifiuto)
{
    const EsitoFiaba esito = LeggiFileFiabaSenzaBloccare(Stato().PercorsoFiaba, rifiuto == RifiutoFiaba::Mostrato);
    if (!esito.fiaba) {
        qCWarning(RegistroDati).noquote() << "tale" << Stato().PercorsoFiaba << "not read:" << esito.errore;
        RifiutaFiaba(schermo, Stato().PercorsoFiaba, esito, rifiuto);
        return;
    }
    Stato().ImpostaFiaba(FiabaLetta{*esito.fiaba, Stato().NomeFiaba});
    Stato().FiabaCaricata = true;
}
