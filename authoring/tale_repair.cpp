// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/tale_repair.h"

#include "authoring/tale_writer.h"
#include "authoring/trash.h"
#include "authoring/whole_files.h"
#include "platform/data_file.h"
#include "platform/error_reason.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace {

constexpr int RigheFiaba = 8;
// How far past the eighth line a hand-typed tale is read: as far as the folder check looks.
constexpr int RigheGuardate = 200;

// A line of nothing but spaces or tabs counts as empty, because trimmed() strips them before the
// test.
bool Vuota(const QString& riga)
{
    return riga.trimmed().isEmpty();
}

// Joins the items as an Italian list: 4, 5 and 6 give "4, 5 e 6". With one item or none it returns
// before constLast(), which needs a list that is not empty.
QString Elenco(const QStringList& voci)
{
    if (voci.size() <= 1)
        return voci.join(QString());
    return voci.mid(0, voci.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + voci.constLast();
}

// The file of the folder the teacher meant by the name, the first in the folder's order; empty
// when there is none.
QString TrovaScrittoAMano(const QString& cartellaDati, const FileDati& file)
{
    // Sorting by name makes the choice the same on each run when several files match; a folder
    // that does not exist gives an empty list, and so an empty result.
    const QStringList nomi = QDir(QDir(cartellaDati).filePath(file.Cartella())).entryList(QDir::Files, QDir::Name);
    for (const QString& nome : nomi)
        if (FileDati::NomeScrittoAMano(nome, file.Nome()))
            return nome;
    return {};
}

// The eight texts from the filled lines in order, a line missing left empty.
Fiaba DaRighePiene(const QStringList& piene)
{
    Fiaba fiaba;
    // Indexes past the end give an empty string, so a short list still fills all eight fields.
    // Filled lines past the eighth are not taken here: EsaminaTesto keeps them in righeInPiu.
    const auto riga = [&](int i) { return i < piene.size() ? piene.at(i) : QString(); };
    fiaba.titolo = riga(0);
    fiaba.autore = riga(1);
    for (int k = 0; k < 6; ++k)
        fiaba.brani[size_t(k)] = riga(2 + k);
    return fiaba;
}

// Fills in the text half of the repair: letta is what the program makes of the file, righe the raw
// lines read further down. The two are compared to decide whether the text must change at all.
void EsaminaTesto(RiparazioneFiaba& riparazione, const EsitoFiaba& letta, const QStringList& righe)
{
    QStringList piene;
    for (const QString& riga : righe)
        if (!Vuota(riga))
            piene << riga;
    // std::min keeps the start within the list: a file of five lines gives an empty range, and so
    // false, instead of an iterator past the end.
    const bool oltre = std::any_of(righe.cbegin() + std::min<qsizetype>(RigheFiaba, righe.size()), righe.cend(),
                                   [](const QString& r) { return !Vuota(r); });
    // Blank lines matter only where they push text past the eighth line, or where lines are
    // missing: otherwise an empty line is an empty part, as the program shows it.
    if (letta.fiaba && !oltre) {
        // testoCambiato stays false here, so SistemaFiaba will not rewrite the file for its text.
        riparazione.fiaba = *letta.fiaba;
        return;
    }
    // Blank lines at the end of the file are skipped, since they push no part out of place and
    // should not be reported as lying between the lines.
    qsizetype ultima = righe.size() - 1;
    while (ultima >= 0 && Vuota(righe.at(ultima)))
        --ultima;
    // The line at ultima is itself filled, so the range stops before it. When the whole file is
    // blank ultima is -1, and std::max turns that into an empty range.
    const bool conVuote = std::any_of(righe.cbegin(), righe.cbegin() + std::max<qsizetype>(ultima, 0), Vuota);
    riparazione.fiaba = DaRighePiene(piene);
    // When the program could not read a tale there is nothing to compare with, so the text counts
    // as changed; testing that first also keeps the empty optional from being dereferenced.
    riparazione.testoCambiato = !letta.fiaba || riparazione.fiaba != *letta.fiaba;
    riparazione.righeInPiu = piene.mid(RigheFiaba);
    if (conVuote)
        riparazione.problemi << QStringLiteral(
            "Tra le righe del file ci sono righe vuote: il programma legge una riga per parte, così alcune parti "
            "restavano vuote e le ultime non si leggevano. Le ho tolte: qui sotto vedi le parti una dopo l'altra.");
    if (piene.size() < RigheFiaba) {
        QStringList mancano;
        // Index i among the filled lines is part i - 1, and starting at 2 leaves out the title and
        // author. With six filled lines, i runs over 6 and 7 and the message names parts 5 and 6.
        for (qsizetype i = std::max<qsizetype>(piene.size(), 2); i < RigheFiaba; ++i)
            mancano << QString::number(i - 1);
        QString cosa;
        if (piene.size() < 1)
            cosa = QStringLiteral("il titolo, l'autore e le sei parti");
        else if (piene.size() < 2)
            cosa = QStringLiteral("l'autore e le sei parti");
        else
            cosa = (mancano.size() == 1 ? QStringLiteral("la parte ") : QStringLiteral("le parti ")) + Elenco(mancano);
        riparazione.problemi
            << QStringLiteral("Il file ha %1 righe scritte invece di otto (il titolo, l'autore e sei parti), e il "
                              "programma non lo apre: manca %2. Scrivi qui sotto quello che manca.")
                   .arg(piene.size())
                   .arg(cosa);
    }
    if (!riparazione.righeInPiu.isEmpty())
        riparazione.problemi
            << (riparazione.righeInPiu.size() == 1
                    ? QStringLiteral("Dopo la sesta parte c'è ancora una riga, che il programma non legge: è qui "
                                     "sotto. Aggiungila alla parte dove va, o lasciala fuori.")
                    : QStringLiteral("Dopo la sesta parte ci sono ancora %1 righe, che il programma non legge: sono "
                                     "qui sotto. Aggiungile alle parti dove vanno, o lasciale fuori.")
                          .arg(riparazione.righeInPiu.size()));
}

// Looks at the seven places, k 0 to 5 being pictures 1 to 6 and k 6 the photo. A place whose
// expected file exists is left alone, even if a similarly named file lies beside it.
void EsaminaFile(RiparazioneFiaba& riparazione, const QString& cartellaDati, const QString& base)
{
    for (int k = 0; k < 7; ++k) {
        const FileDati file = k < 6 ? FileDati::Disegno(base, k + 1) : FileDati::Fotografia(base);
        if (QFileInfo::exists(file.In(cartellaDati)))
            continue;
        const QString trovato = TrovaScrittoAMano(cartellaDati, file);
        if (trovato.isEmpty())
            continue;
        // The rename is only noted here; RinominaFile carries it out later. Until then FileTrovato
        // lets the place show the file under its old name.
        riparazione.rinomine.append({file.Cartella() + QLatin1Char('/') + trovato, file.Relativo()});
        riparazione.problemi << QStringLiteral("%1 si chiama \"%2\", ma il programma cerca \"%3\", scritto "
                                               "esattamente così: salvando la fiaba gli do quel nome.")
                                    .arg(k < 6 ? QStringLiteral("Il disegno %1").arg(k + 1)
                                               : QStringLiteral("La fotografia dell'autore"),
                                         trovato, file.Nome());
    }
}

} // namespace

// Searches by the name wanted, not by position, because rinomine holds only the places that need a
// rename. If just picture 3 and the photo do, the photo is k 6 but the second entry.
QString RiparazioneFiaba::FileTrovato(int k) const
{
    const std::optional<QString> base = NomeBaseFiaba(titoloFile);
    if (!base)
        return {};
    const QString cercato = (k < 6 ? FileDati::Disegno(*base, k + 1) : FileDati::Fotografia(*base)).Relativo();
    for (const Rinomina& rinomina : rinomine)
        if (rinomina.a == cercato)
            return rinomina.da;
    return {};
}

RiparazioneFiaba EsaminaFiaba(const QString& cartellaDati, const QString& titoloFile)
{
    RiparazioneFiaba riparazione;
    riparazione.titoloFile = titoloFile;
    const QString percorso = FileDati::FileFiaba(titoloFile).In(cartellaDati);
    const EsitoFiaba letta = LeggiFileFiaba(percorso);
    // A wrong number of lines is the one refusal that goes on, since that is what EsaminaTesto can
    // mend; other refusals end with their reason in errore.
    if (!letta.fiaba && letta.rifiuto != RifiutoTesto::RigheSbagliate) {
        riparazione.errore = letta.errore;
        return riparazione;
    }
    // Asks for up to 208 lines, so that text pushed past the eighth by blank lines is still found.
    const EsitoRighe righe = LeggiRigheFile(percorso, RigheFiaba + RigheGuardate);
    if (!righe.letto && letta.fiaba) {
        // Runs on past the reading limit: the program's eight lines are all there is to go by.
        riparazione.fiaba = *letta.fiaba;
    } else if (!righe.letto) {
        riparazione.errore = righe.errore;
        return riparazione;
    } else {
        EsaminaTesto(riparazione, letta, righe.righe);
    }
    if (const std::optional<QString> base = NomeBaseFiaba(titoloFile))
        EsaminaFile(riparazione, cartellaDati, *base);
    return riparazione;
}

// Each file goes through three steps: copy to a temporary name, old file to the trash, copy
// renamed. The first failure ends the loop; renames already done stand and remain listed in fatte.
EsitoRiparazione RinominaFile(const QString& cartellaDati, const QList<Rinomina>& rinomine)
{
    EsitoRiparazione esito;
    const QDir cartella(cartellaDati);
    for (const Rinomina& rinomina : rinomine) {
        const QString da = cartella.filePath(rinomina.da);
        const QString a = cartella.filePath(rinomina.a);
        // Copied beside it first: where case does not count, the old and the new name are one file,
        // which must be in the trash before the new name can be given.
        const QString copia = a + QStringLiteral(".riparo");
        // QFile::copy does not overwrite, so a copy left by an interrupted run would make this one
        // fail.
        QFile::remove(copia);
        QFile sorgente(da);
        // Cleared so that the reason shown cannot come from an earlier, unrelated call.
        errno = 0;
        if (!sorgente.copy(copia)) {
            esito.errore =
                QStringLiteral("Non riesco a rinominare \"%1\" (%2). %3")
                    .arg(rinomina.da, MotivoItaliano(sorgente.error(), errno), ConsiglioScrittura(cartellaDati));
            return esito;
        }
        // If the old file cannot go to the trash the rename is given up, and the copy is removed
        // so that no stray duplicate stays in the folder.
        if (const QString errore = MettiNelCestino(cartellaDati, {rinomina.da}); !errore.isEmpty()) {
            QFile::remove(copia);
            esito.errore = errore;
            return esito;
        }
        QFile nuova(copia);
        errno = 0;
        // On failure the copy is kept, unlike above: the original has already left the folder, and
        // the message tells the teacher where both are.
        if (!nuova.rename(a)) {
            esito.errore =
                QStringLiteral("Non riesco a dare a \"%1\" il nome \"%2\" (%3): il file è rimasto come "
                               "\"%4\", e l'originale è nel cestino.")
                    .arg(rinomina.da, rinomina.a, MotivoItaliano(nuova.error(), errno), QFileInfo(copia).fileName());
            return esito;
        }
        esito.fatte << QStringLiteral("%1: l'ho rinominato \"%2\", come lo cerca il programma; il file con il nome "
                                      "vecchio è nel cestino.")
                           .arg(rinomina.da, QFileInfo(rinomina.a).fileName());
    }
    return esito;
}

// Pictures come first and the text last: if a rename fails, the tale's file has not been touched.
EsitoRiparazione SistemaFiaba(const QString& cartellaDati, const RiparazioneFiaba& riparazione)
{
    EsitoRiparazione esito = RinominaFile(cartellaDati, riparazione.rinomine);
    if (!esito.errore.isEmpty())
        return esito;
    const QString relativo = FileDati::FileFiaba(riparazione.titoloFile).Relativo();
    // The renames above stay done; only the rewriting is held back, as it would write eight lines
    // and lose the others.
    if (!riparazione.righeInPiu.isEmpty()) {
        esito.fatte << QStringLiteral("%1: non ho cambiato le righe, perché dopo la sesta parte ce ne sono altre "
                                      "%2 e solo tu sai dove vanno. Apri la fiaba in valdorsa-autore: te le mostra.")
                           .arg(relativo)
                           .arg(riparazione.righeInPiu.size());
        return esito;
    }
    if (!riparazione.testoCambiato)
        return esito;
    // The new bytes are made in memory before the old file is moved, so that little is left to do
    // while the folder lacks the tale.
    const TestoFiaba testo = ScriviTestoFiaba(riparazione.fiaba);
    if (const QString errore = MettiNelCestino(cartellaDati, {relativo}); !errore.isEmpty()) {
        esito.errore = errore;
        return esito;
    }
    // From here the old text is in the trash, so a failed write must tell the teacher to look for
    // it there.
    const EsitoScrittura scrittura = ScriviFileInteri(cartellaDati, {{relativo, testo.byte}});
    if (!scrittura.riuscito) {
        esito.errore = QStringLiteral("Non ho potuto riscrivere \"%1\": %2 Il file di prima è nel cestino. %3")
                           .arg(relativo, scrittura.messaggio, ConsiglioScrittura(cartellaDati));
        return esito;
    }
    esito.fatte << QStringLiteral("%1: l'ho riscritto con otto righe, una per il titolo, una per l'autore e una per "
                                  "ogni parte, senza righe vuote in mezzo; il file di prima è nel cestino.")
                       .arg(relativo);
    return esito;
}
