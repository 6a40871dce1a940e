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

// One picture place of the tale as the save sees it.
struct Posto
{
    FileDati disegno; // under the name the tale is saved with
    // The same place under the name the tale had, when it is saved under another.
    std::optional<FileDati> vecchio;
    QByteArray dati; // empty: the picture in the data folder is kept
    QSize dimensione;
    QPointF centro;
    OrigineDisegno origine = OrigineDisegno::FileDellaFiaba;
};

struct Preparato
{
    DisegnoPreparato disegno;
    OriginalePreparato originale; // for a photo just chosen only
};

// What a save puts in the data folder, and what goes to the trash before and after.
struct Scrittura
{
    QList<FileDaScrivere> file;
    QStringList primaNelCestino; // relative: files about to be replaced or left without their picture
    QStringList dopoNelCestino; // full paths: recordings taken away
};

QByteArray LeggiTutto(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the tale may be saved under its file title: why not, in esito, when it may not.
bool NomeAccettato(const QString& cartellaDati, const FiabaDaSalvare& fiaba, const QString& titoloFileAttuale,
                   bool sostituisci, EsitoSalvataggio& esito)
{
    // A tale's own file title is kept as it is, "lupo.txt" too: its pictures are named after it.
    if (fiaba.titoloFile != titoloFileAttuale && !TitoloFileValido(fiaba.titoloFile)) {
        esito.messaggio = QStringLiteral("Il nome del file \"%1\" non va bene: ci vogliono almeno quattro lettere o "
                                         "cifre, senza spazi né accenti, e poi .TXT.")
                              .arg(fiaba.titoloFile);
        return false;
    }
    const bool altraConQuelNome = fiaba.titoloFile != titoloFileAttuale
                                  && QFileInfo::exists(FileDati::FileFiaba(fiaba.titoloFile).In(cartellaDati));
    if (altraConQuelNome && !sostituisci) {
        esito.esisteGia = true;
        esito.messaggio = QStringLiteral("C'è già una fiaba \"%1\". Non l'ho sostituita.").arg(fiaba.titoloFile);
        return false;
    }
    // A tale being replaced owns its files as much as the one being edited.
    const QString propria = altraConQuelNome ? fiaba.titoloFile : titoloFileAttuale;
    if (const QString conflitto = ConflittoNome(cartellaDati, fiaba.titoloFile.chopped(4), propria);
        !conflitto.isEmpty()) {
        esito.messaggio = QStringLiteral("Non posso usare il nome \"%1\": %2. Scegli un altro nome.")
                              .arg(fiaba.titoloFile, conflitto);
        return false;
    }
    return true;
}

// The seven places, the pictures then the photo; nothing, with why in esito, when a picture is missing.
std::optional<QList<Posto>> Posti(const QString& cartellaDati, const FiabaDaSalvare& fiaba, const QString& base,
                                  const std::optional<QString>& vecchiaBase, EsitoSalvataggio& esito)
{
    const bool rinominata = vecchiaBase && *vecchiaBase != base;
    QList<Posto> posti;
    for (int k = 0; k < 7; ++k) {
        const bool foto = k == 6;
        Posto posto;
        posto.disegno = foto ? FileDati::Fotografia(base) : FileDati::Disegno(base, k + 1);
        if (rinominata)
            posto.vecchio = foto ? FileDati::Fotografia(*vecchiaBase) : FileDati::Disegno(*vecchiaBase, k + 1);
        posto.dati = foto ? fiaba.foto : fiaba.disegni[size_t(k)];
        posto.dimensione = foto ? DimensioneFoto : DimensioneDisegno;
        posto.centro = foto ? fiaba.centroFoto : fiaba.centri[size_t(k)];
        posto.origine = fiaba.origini[size_t(k)];
        if (!foto && posto.dati.isEmpty() && !QFileInfo(posto.disegno.In(cartellaDati)).isFile()) {
            esito.messaggio = QStringLiteral("Manca il disegno %1: sceglilo prima di salvare.").arg(k + 1);
            return std::nullopt;
        }
        posti.append(posto);
    }
    return posti;
}

// Six phone photos take a second or more one after the other; each is independent of the others.
QList<Preparato> Prepara(const QList<Posto>& posti)
{
    return QtConcurrent::blockingMapped(posti, [](const Posto& posto) {
        Preparato preparato;
        if (posto.dati.isEmpty())
            return preparato;
        // A photo just chosen is decoded whole once, for its original; the picture is cut from that,
        // as it will be when the cut is moved later.
        if (posto.origine == OrigineDisegno::Scelto)
            preparato.originale = PreparaOriginale(posto.dati);
        preparato.disegno =
            preparato.originale.jpeg.isEmpty()
                ? PreparaDisegno(posto.dati, posto.dimensione, posto.centro)
                : PreparaDisegnoDaImmagine(preparato.originale.immagine, posto.dimensione, posto.centro);
        // Six of them at once would hold six large pictures past their use.
        preparato.originale.immagine = QImage();
        return preparato;
    });
}

// A file the save writes: one there now goes to the trash first.
void Scrivi(const QString& cartellaDati, Scrittura& scrittura, const FileDati& dove, const QByteArray& dati)
{
    if (QFileInfo::exists(dove.In(cartellaDati)))
        scrittura.primaNelCestino << dove.Relativo();
    scrittura.file.append({dove.Relativo(), dati});
}

// The original of a place and its cut: written for a photo just chosen or cut anew, carried along
// to a new name, or, for a picture that has none, an original left by a tale replaced taken away.
void AggiungiOriginale(const QString& cartellaDati, const Posto& posto, const Preparato& preparato,
                       Scrittura& scrittura)
{
    const FileDati originale = FileDati::Originale(posto.disegno);
    const FileDati ritaglio = FileDati::RitaglioOriginale(posto.disegno);
    if (!posto.dati.isEmpty() && posto.origine != OrigineDisegno::FileDellaFiaba) {
        const bool scelto = posto.origine == OrigineDisegno::Scelto;
        const QSize dimensione = scelto ? preparato.originale.dimensione : preparato.disegno.originale;
        if (scelto || posto.vecchio)
            Scrivi(cartellaDati, scrittura, originale, scelto ? preparato.originale.jpeg : posto.dati);
        Scrivi(cartellaDati, scrittura, ritaglio,
               TestoRitaglio(RitaglioInPixel(dimensione, posto.dimensione, posto.centro), preparato.disegno.jpeg));
        return;
    }
    if (!posto.vecchio)
        return;
    // Carried to the new name with the picture, which is made again: the cut is written for that.
    const QByteArray vecchio = LeggiTutto(FileDati::Originale(*posto.vecchio).In(cartellaDati));
    const QByteArray vecchioRitaglio = LeggiTutto(FileDati::RitaglioOriginale(*posto.vecchio).In(cartellaDati));
    const std::optional<QRect> parte = LeggiRitaglio(vecchioRitaglio, QSize(LatoOriginale, LatoOriginale));
    const QByteArray vecchioDisegno = LeggiTutto(posto.vecchio->In(cartellaDati));
    if (!posto.dati.isEmpty() && !vecchio.isEmpty() && parte && RitaglioDelDisegno(vecchioRitaglio, vecchioDisegno)) {
        Scrivi(cartellaDati, scrittura, originale, vecchio);
        Scrivi(cartellaDati, scrittura, ritaglio, TestoRitaglio(*parte, preparato.disegno.jpeg));
        return;
    }
    for (const FileDati& rimasto : {originale, ritaglio})
        if (QFileInfo::exists(rimasto.In(cartellaDati)))
            scrittura.primaNelCestino << rimasto.Relativo();
}

// The pictures and their originals. Why one cannot be used, or nothing.
QString AggiungiDisegni(const QString& cartellaDati, const QList<Posto>& posti, const QList<Preparato>& preparati,
                        Scrittura& scrittura)
{
    for (qsizetype i = 0; i < posti.size(); ++i) {
        const Posto& posto = posti[i];
        const Preparato& preparato = preparati[i];
        const bool manca = !posto.dati.isEmpty()
                           && (preparato.disegno.jpeg.isEmpty()
                               || (posto.origine == OrigineDisegno::Scelto && preparato.originale.jpeg.isEmpty()));
        if (manca)
            return QStringLiteral("Non riesco a usare il disegno per \"%1\": %2. Scegli un altro file.")
                .arg(posto.disegno.Relativo(), preparato.disegno.jpeg.isEmpty()
                                                   ? preparato.disegno.errore
                                                   : QStringLiteral("non riesco a fare il JPEG della foto"));
        if (!posto.dati.isEmpty())
            Scrivi(cartellaDati, scrittura, posto.disegno, preparato.disegno.jpeg);
        AggiungiOriginale(cartellaDati, posto, preparato, scrittura);
    }
    return {};
}

// The recordings: new ones written with the rest, kept ones carried to a new name, taken ones
// to the trash once the tale is saved.
void AggiungiVoci(const QString& cartellaDati, const FiabaDaSalvare& fiaba, const QString& base,
                  const std::optional<QString>& vecchiaBase, Scrittura& scrittura)
{
    for (int k = 0; k <= 6; ++k) {
        const QString relativo = FileDati::Voce(base, k).Relativo();
        const std::optional<QByteArray>& voce = fiaba.voci[size_t(k)];
        if (voce && !voce->isEmpty()) {
            scrittura.file.append({relativo, *voce});
        } else if (voce) {
            scrittura.dopoNelCestino
                << (vecchiaBase ? FileDati::Voce(*vecchiaBase, k) : FileDati::Voce(base, k)).In(cartellaDati);
        } else if (vecchiaBase && *vecchiaBase != base) {
            QFile vecchia(FileDati::Voce(*vecchiaBase, k).In(cartellaDati));
            if (vecchia.exists() && vecchia.open(QIODevice::ReadOnly))
                scrittura.file.append({relativo, vecchia.readAll()});
        }
    }
}

// The message of a save done: the recordings that stayed, and a word on the encoding.
QString SalvataggioRiuscito(const FiabaDaSalvare& fiaba, const TestoFiaba& testo, const QStringList& dopoNelCestino)
{
    QString messaggio = QStringLiteral("Ho salvato la fiaba \"%1\".").arg(fiaba.titoloFile);
    for (const QString& percorso : dopoNelCestino)
        if (QFileInfo::exists(percorso) && !QFile::moveToTrash(percorso))
            messaggio += QStringLiteral(" Non ho potuto mettere nel cestino la registrazione \"%1\": è ancora "
                                        "nella cartella.")
                             .arg(QFileInfo(percorso).fileName());
    if (testo.utf8)
        messaggio += QStringLiteral(" L'ho scritta in UTF-8 perché questi caratteri non ci stanno nella codifica "
                                    "dei computer più vecchi (Windows-1252): %1")
                         .arg(testo.fuoriWindows1252);
    return messaggio;
}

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
    if (!NomeAccettato(cartellaDati, fiaba, titoloFileAttuale, sostituisci, esito))
        return esito;
    const QString base = fiaba.titoloFile.chopped(4);
    const std::optional<QString> vecchiaBase =
        titoloFileAttuale.isEmpty() ? std::nullopt : NomeBaseFiaba(titoloFileAttuale);
    const std::optional<QList<Posto>> posti = Posti(cartellaDati, fiaba, base, vecchiaBase, esito);
    if (!posti)
        return esito;
    const QList<Preparato> preparati = Prepara(*posti);

    const QString relativoFiaba = FileDati::FileFiaba(fiaba.titoloFile).Relativo();
    const TestoFiaba testo = ScriviTestoFiaba(fiaba.testo);
    Scrittura scrittura;
    scrittura.file.append({relativoFiaba, testo.byte});
    if (const QString errore = AggiungiDisegni(cartellaDati, *posti, preparati, scrittura); !errore.isEmpty()) {
        esito.messaggio = errore;
        return esito;
    }
    AggiungiVoci(cartellaDati, fiaba, base, vecchiaBase, scrittura);
    if (fiaba.vecchioNelCestino)
        scrittura.primaNelCestino.prepend(relativoFiaba);
    if (const QString errore = MettiNelCestino(cartellaDati, scrittura.primaNelCestino); !errore.isEmpty()) {
        esito.messaggio = QStringLiteral("Non ho salvato la fiaba: %1").arg(errore);
        return esito;
    }
    const EsitoScrittura scritto = ScriviFileInteri(cartellaDati, scrittura.file);
    esito.scritti = scritto.scritti;
    if (!scritto.riuscito) {
        esito.messaggio = QStringLiteral("Non ho potuto salvare la fiaba: %1 %2")
                              .arg(scritto.messaggio, ConsiglioScrittura(cartellaDati));
        return esito;
    }
    esito.riuscito = true;
    esito.messaggio = SalvataggioRiuscito(fiaba, testo, scrittura.dopoNelCestino);
    return esito;
}
