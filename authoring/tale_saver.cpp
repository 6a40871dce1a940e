// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/tale_saver.h"

#include "authoring/picture_import.h"
#include "authoring/tale_writer.h"
#include "authoring/trash.h"
#include "authoring/whole_files.h"
#include "platform/data_file.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent>

#include <algorithm>

namespace {

struct Lavoro
{
    QByteArray dati;
    QSize dimensione;
    QPointF centro;
};

} // namespace

bool TitoloFileValido(const QString& titoloFile)
{
    if (!titoloFile.endsWith(FileDati::EstensioneFiaba()) || titoloFile.size() < 8)
        return false;
    const QString base = titoloFile.chopped(4);
    return std::all_of(base.cbegin(), base.cend(), [](QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); });
}

EsitoSalvataggio SalvaFiaba(const QString& cartellaDati, const FiabaDaSalvare& fiaba, const QString& titoloFileAttuale,
                            bool sostituisci)
{
    EsitoSalvataggio esito;
    // A tale's own file title is kept as it is, "lupo.txt" too: its pictures are named after it.
    if (fiaba.titoloFile != titoloFileAttuale && !TitoloFileValido(fiaba.titoloFile)) {
        esito.messaggio = QStringLiteral("Il nome del file \"%1\" non va bene: ci vogliono almeno quattro lettere o "
                                         "cifre, senza spazi né accenti, e poi .TXT.")
                              .arg(fiaba.titoloFile);
        return esito;
    }
    const QString base = fiaba.titoloFile.chopped(4);
    const QDir cartella(cartellaDati);
    const QString relativoFiaba = FileDati::FileFiaba(fiaba.titoloFile).Relativo();
    const bool altraConQuelNome =
        fiaba.titoloFile != titoloFileAttuale && QFileInfo::exists(cartella.filePath(relativoFiaba));
    if (altraConQuelNome && !sostituisci) {
        esito.esisteGia = true;
        esito.messaggio = QStringLiteral("C'è già una fiaba \"%1\". Non l'ho sostituita.").arg(fiaba.titoloFile);
        return esito;
    }
    // A tale being replaced owns its files as much as the one being edited.
    const QString propria = altraConQuelNome ? fiaba.titoloFile : titoloFileAttuale;
    if (const QString conflitto = ConflittoNome(cartellaDati, base, propria); !conflitto.isEmpty()) {
        esito.messaggio = QStringLiteral("Non posso usare il nome \"%1\": %2. Scegli un altro nome.")
                              .arg(fiaba.titoloFile, conflitto);
        return esito;
    }

    QList<Lavoro> lavori;
    QStringList relativi;
    for (int k = 0; k < 6; ++k) {
        const QString relativo = FileDati::Disegno(base, k + 1).Relativo();
        if (!fiaba.disegni[k].isEmpty()) {
            lavori.append({fiaba.disegni[k], DimensioneDisegno, fiaba.centri[k]});
            relativi << relativo;
        } else if (!QFileInfo(cartella.filePath(relativo)).isFile()) {
            esito.messaggio = QStringLiteral("Manca il disegno %1: sceglilo prima di salvare.").arg(k + 1);
            return esito;
        }
    }
    if (!fiaba.foto.isEmpty()) {
        lavori.append({fiaba.foto, DimensioneFoto, fiaba.centroFoto});
        relativi << FileDati::Fotografia(base).Relativo();
    }
    // Six phone photos take a second or more one after the other; each is independent of the others.
    const QList<DisegnoPreparato> preparati = QtConcurrent::blockingMapped(
        lavori, [](const Lavoro& lavoro) { return PreparaDisegno(lavoro.dati, lavoro.dimensione, lavoro.centro); });

    const TestoFiaba testo = ScriviTestoFiaba(fiaba.testo);
    QList<FileDaScrivere> file{{relativoFiaba, testo.byte}};
    for (qsizetype i = 0; i < preparati.size(); ++i) {
        if (preparati[i].jpeg.isEmpty()) {
            esito.messaggio = QStringLiteral("Non riesco a usare il disegno per \"%1\": %2. Scegli un altro file.")
                                  .arg(relativi[i], preparati[i].errore);
            return esito;
        }
        file.append({relativi[i], preparati[i].jpeg});
    }
    // The recordings: new ones written with the rest, kept ones carried to a new name, taken ones
    // to the trash once the tale is saved.
    const std::optional<QString> vecchiaBase =
        titoloFileAttuale.isEmpty() ? std::nullopt : NomeBaseFiaba(titoloFileAttuale);
    QStringList daCestinare;
    for (int k = 0; k <= 6; ++k) {
        const QString relativo = FileDati::Voce(base, k).Relativo();
        const std::optional<QByteArray>& voce = fiaba.voci[size_t(k)];
        if (voce && !voce->isEmpty()) {
            file.append({relativo, *voce});
        } else if (voce) {
            daCestinare << (vecchiaBase ? FileDati::Voce(*vecchiaBase, k) : FileDati::Voce(base, k)).In(cartellaDati);
        } else if (vecchiaBase && *vecchiaBase != base) {
            QFile vecchia(FileDati::Voce(*vecchiaBase, k).In(cartellaDati));
            if (vecchia.exists() && vecchia.open(QIODevice::ReadOnly))
                file.append({relativo, vecchia.readAll()});
        }
    }
    if (fiaba.vecchioNelCestino)
        if (const QString errore = MettiNelCestino(cartellaDati, {relativoFiaba}); !errore.isEmpty()) {
            esito.messaggio = QStringLiteral("Non ho salvato la fiaba: %1").arg(errore);
            return esito;
        }
    const EsitoScrittura scrittura = ScriviFileInteri(cartellaDati, file);
    esito.scritti = scrittura.scritti;
    if (!scrittura.riuscito) {
        esito.messaggio = QStringLiteral("Non ho potuto salvare la fiaba: %1 %2")
                              .arg(scrittura.messaggio, ConsiglioScrittura(cartellaDati));
        return esito;
    }
    esito.riuscito = true;
    esito.messaggio = QStringLiteral("Ho salvato la fiaba \"%1\".").arg(fiaba.titoloFile);
    for (const QString& percorso : daCestinare)
        if (QFileInfo::exists(percorso) && !QFile::moveToTrash(percorso))
            esito.messaggio += QStringLiteral(" Non ho potuto mettere nel cestino la registrazione \"%1\": è ancora "
                                              "nella cartella.")
                                   .arg(QFileInfo(percorso).fileName());
    if (testo.utf8)
        esito.messaggio += QStringLiteral(" L'ho scritta in UTF-8 perché questi caratteri non ci stanno nella codifica "
                                          "dei computer più vecchi (Windows-1252): %1")
                               .arg(testo.fuoriWindows1252);
    return esito;
}
