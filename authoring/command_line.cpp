// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/command_line.h"

#include "authoring/folder_check.h"
#include "authoring/tale_archive.h"
#include "authoring/tale_repair.h"
#include "authoring/user_folder.h"
#include "platform/app_folder.h"
#include "platform/data_file.h"
#include "platform/data_folder.h"
#include "platform/reading_text.h"
#include "platform/settings.h"
#include "platform/syllables.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <algorithm>

#include <unistd.h>

namespace {

// Turns the tool's arguments into one request, runs it and returns an exit status. EseguiComando
// has Leggi parse the list into a Richiesta, checks that the options and the number of operands
// suit the command, and only then calls a handler. Arguments that fit no form print the usage text
// and give 2. The forms that work on a data folder get it from TrovaCartella, except a --controlla
// that is given a folder as its operand. Results go to uscita and the rest to errori, so that a
// script can pipe the results alone.
constexpr int EsitoBuono = 0;
constexpr int EsitoGuasto = 1;
// Kept apart from 1 so that a script can tell a mistyped command from one that ran and failed.
constexpr int EsitoUsoSbagliato = 2;

// QString::arg replaces every occurrence of the lowest marker, so the single call fills both
// FILE%1 places.
const QString Uso =
    QStringLiteral("Uso:\n"
                   "  valdorsa-autore [--cartella CARTELLA] --controlla [--sistema] [CARTELLA]\n"
                   "      controlla la cartella dei dati e scrive una riga per ogni problema; con --sistema\n"
                   "      prima sistema le fiabe scritte a mano (righe vuote, nomi dei disegni), una riga\n"
                   "      per ogni cambiamento, e mette nel cestino i file di prima\n"
                   "  valdorsa-autore [--cartella CARTELLA] --esporta FIABA.TXT FILE%1 [--sostituisci]\n"
                   "                  [--con-originali]\n"
                   "      mette la fiaba, i suoi sei disegni e la fotografia dell'autore in un file solo;\n"
                   "      con --con-originali anche le foto intere da cui sono ritagliati\n"
                   "  valdorsa-autore [--cartella CARTELLA] --importa FILE%1 [--sostituisci]\n"
                   "      mette nella cartella dei dati la fiaba di quel file\n"
                   "  valdorsa-autore [--cartella CARTELLA] --crea-cartella-personale\n"
                   "      crea la tua cartella personale e ci copia le fiabe della cartella dei dati\n"
                   "  valdorsa-autore --sillabe \"TESTO\"\n"
                   "      scrive il testo diviso in sillabe come lo dividono i giochi\n"
                   "Senza --cartella la cartella dei dati è quella che userebbe il programma.\n")
        .arg(EstensioneArchivio);

// What was typed, before anyone has judged whether the parts suit each other: Leggi fills it and
// EseguiComando decides which combinations are allowed.
struct Richiesta
{
    // The command with its dashes, as typed. Empty until one is met, and while it is empty Leggi
    // refuses operands.
    QString comando;
    QStringList argomenti;
    // Unset when the option was not typed. That differs from "--cartella=", which sets it to an
    // empty string.
    std::optional<QString> cartella;
    bool sostituisci = false;
    bool sistema = false;
    bool conOriginali = false;
};

std::optional<Richiesta> Leggi(const QStringList& argomenti)
{
    Richiesta richiesta;
    for (qsizetype i = 1; i < argomenti.size(); ++i) {
        const QString& a = argomenti.at(i);
        if (a == QLatin1String("--cartella")) {
            // Steps onto the value, which is taken as it stands even when it begins with a dash;
            // the loop's own increment then goes past it.
            if (++i >= argomenti.size())
                return std::nullopt;
            richiesta.cartella = argomenti.at(i);
        } else if (a.startsWith(QLatin1String("--cartella="))) {
            // 11 is the length of "--cartella=", so "--cartella=/dati" leaves "/dati".
            richiesta.cartella = a.mid(11);
        } else if (a == QLatin1String("--sostituisci")) {
            richiesta.sostituisci = true;
        } else if (a == QLatin1String("--sistema")) {
            richiesta.sistema = true;
        } else if (a == QLatin1String("--con-originali")) {
            richiesta.conOriginali = true;
        } else if (a == QLatin1String("--controlla") || a == QLatin1String("--esporta")
                   || a == QLatin1String("--importa") || a == QLatin1String("--crea-cartella-personale")
                   || a == QLatin1String("--sillabe")) {
            // One command for each call: a second one is refused, even the same one repeated.
            if (!richiesta.comando.isEmpty())
                return std::nullopt;
            richiesta.comando = a;
        } else if (a.startsWith(QLatin1Char('-')) || richiesta.comando.isEmpty()) {
            // An argument with a leading dash that matched nothing above ends here, so a file name
            // or a text for --sillabe cannot begin with one.
            return std::nullopt;
        } else {
            richiesta.argomenti << a;
        }
    }
    return richiesta;
}

QString DescriviOrigine(OrigineCartella origine)
{
    switch (origine) {
    case OrigineCartella::RigaDiComando:
        return QStringLiteral("data con --cartella");
    case OrigineCartella::Ambiente:
        return QStringLiteral("data dalla variabile VALDORSA_CARTELLA");
    case OrigineCartella::Utente:
        return QStringLiteral("la cartella personale");
    case OrigineCartella::Sistema:
        return QStringLiteral("la cartella comune del computer");
    case OrigineCartella::Applicazione:
        break;
    }
    return QStringLiteral("la cartella del programma");
}

// The data folder the program would use, told on errori with the folders passed over.
QString TrovaCartella(const Richiesta& richiesta, const QString& azione, QTextStream& errori)
{
    const CartellaDati dati =
        TrovaCartellaDati(richiesta.cartella, CartellaDaAmbiente(), CartellaEseguibile().Percorso());
    // A refusal may hold a line break; turning it into a space keeps each refusal on one line. The
    // copy is needed because replace changes the string in place and the list is const.
    for (const QString& rifiuto : dati.rifiuti)
        errori << QString(rifiuto).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) << '\n';
    // The values go in with a single arg call, so a path that itself holds "%1" is not taken for a
    // marker.
    errori << QStringLiteral("%1 cartella dei dati \"%2\" (%3).\n")
                  .arg(azione, QDir::toNativeSeparators(dati.percorso), DescriviOrigine(dati.origine));
    return dati.percorso;
}

// Every tale of the folder typed by hand, repaired; each change one line on uscita. Whether every
// repair went through.
bool SistemaFiabe(const QString& cartella, QTextStream& uscita, QTextStream& errori)
{
    bool riuscite = true;
    int cambiamenti = 0;
    for (const QString& titoloFile : FileDati::ElencaFiabe(cartella)) {
        const RiparazioneFiaba riparazione = EsaminaFiaba(cartella, titoloFile);
        // A tale that cannot be examined is passed over and leaves the result true: only a repair
        // that was tried and ended with an error makes it false.
        if (!riparazione.errore.isEmpty() || !riparazione.Necessaria())
            continue;
        const EsitoRiparazione esito = SistemaFiaba(cartella, riparazione);
        // Changes are printed and counted before the error is looked at, so those made ahead of a
        // failure are told as well.
        for (const QString& fatta : esito.fatte)
            uscita << fatta << '\n' << Qt::flush;
        cambiamenti += int(esito.fatte.size());
        if (!esito.errore.isEmpty()) {
            errori << FileDati::FileFiaba(titoloFile).Relativo() << ": " << esito.errore << '\n';
            riuscite = false;
        }
    }
    errori << (cambiamenti == 0   ? QStringLiteral("Non c'era niente da sistemare.\n")
               : cambiamenti == 1 ? QStringLiteral("Ho fatto un cambiamento.\n")
                                  : QStringLiteral("Ho fatto %1 cambiamenti.\n").arg(cambiamenti));
    return riuscite;
}

// Repairs first when asked, then checks, so that the findings describe the folder as the repairs
// left it. A folder given as operand wins over --cartella, and then no line tells which folder is
// used. The status is 0 only with no findings and no failed repair: zero findings after a failed
// repair still give 1.
int Controlla(const Richiesta& richiesta, QTextStream& uscita, QTextStream& errori)
{
    const QString cartella = richiesta.argomenti.isEmpty()
                                 ? TrovaCartella(richiesta, QStringLiteral("Controllo la"), errori)
                                 : richiesta.argomenti.constFirst();
    // The progress line is for a person watching: piped output and logs get the findings alone.
    const auto* file = qobject_cast<QFile*>(errori.device());
    // A stream that writes to a string has no device, so the cast gives null and no progress is
    // drawn.
    const bool terminale = file && file->handle() >= 0 && isatty(file->handle());
    bool rigaAvanzamento = false;
    const auto cancellaAvanzamento = [&] {
        // The carriage return goes back to the start of the row and the escape sequence clears to
        // its end. The flag keeps both out of output on which no progress was drawn.
        if (rigaAvanzamento)
            errori << "\r\033[K" << Qt::flush;
        rigaAvanzamento = false;
    };
    bool riparazioneFallita = false;
    if (richiesta.sistema)
        riparazioneFallita = !SistemaFiabe(cartella, uscita, errori);
    // No quotient equals -1, so the first call is drawn even with nothing done yet.
    int mostrate = -1;
    const SuAvanzamento avanzamento = [&](int fatte, int tutte) {
        // About two hundred rewrites whatever the folder, so that a slow terminal does not slow the check.
        const int passo = std::max(1, tutte / 200);
        // With 1000 tales passo is 5, so 5 to 9 all give 1 and are drawn once. With 50 tales 50 /
        // 200 is 0, raised to 1 so that the division is valid and each step shows. The last step
        // is drawn whatever its quotient.
        if (fatte != tutte && fatte / passo == mostrate)
            return;
        mostrate = fatte / passo;
        errori << QStringLiteral("\rControllo le fiabe: %1 di %2").arg(fatte).arg(tutte) << Qt::flush;
        rigaAvanzamento = true;
    };
    // What fits depends on how the program writes the sentences, which the folder's own settings say.
    OpzioniControllo opzioni;
    opzioni.scrittura = ScritturaLettura(LeggiImpostazioni(QDir(cartella).filePath(NomeFileImpostazioni), {}));
    const int rilievi = ControllaCartella(
        cartella, opzioni,
        [&](const Rilievo& rilievo) {
            // The two streams have separate buffers: the row is cleared and flushed first, or the
            // finding would land on the end of the progress text.
            cancellaAvanzamento();
            uscita << RigaRilievo(rilievo) << '\n' << Qt::flush;
        },
        terminale ? avanzamento : SuAvanzamento());
    // Progress may have been drawn again after the last finding, and the summary needs a clear
    // row.
    cancellaAvanzamento();
    if (rilievi == 0)
        errori << QStringLiteral("La cartella è a posto.\n");
    else if (rilievi == 1)
        errori << QStringLiteral("Un problema da sistemare.\n");
    else
        errori << QStringLiteral("%1 problemi da sistemare.\n").arg(rilievi);
    return rilievi == 0 && !riparazioneFallita ? EsitoBuono : EsitoGuasto;
}

int CreaPersonale(const Richiesta& richiesta, QTextStream& errori)
{
    const QString sorgente = TrovaCartella(richiesta, QStringLiteral("Copio dalla"), errori);
    // Compared as directories and not as strings, so a trailing slash makes no difference. Finding
    // the personal folder already in use counts as success, and nothing is copied.
    if (QDir(sorgente) == QDir(CartellaPersonale())) {
        errori << QStringLiteral("La cartella dei dati è già la tua cartella personale.\n");
        return EsitoBuono;
    }
    const EsitoCopiaCartella copia = CreaCartellaPersonale(sorgente);
    if (!copia.riuscito) {
        errori << copia.messaggio << '\n';
        return EsitoGuasto;
    }
    errori << QStringLiteral("Ho creato la tua cartella personale \"%1\" e ci ho copiato %2 file: da ora il "
                             "programma usa quella.\n")
                  .arg(QDir::toNativeSeparators(CartellaPersonale()))
                  .arg(copia.copiati);
    return EsitoBuono;
}

// Shared by export and import: the message is printed on success too, and only the status tells
// the two outcomes apart.
int Riporta(const EsitoArchivio& esito, QTextStream& errori)
{
    errori << esito.messaggio << '\n';
    return esito.riuscito ? EsitoBuono : EsitoGuasto;
}

} // namespace

std::optional<int> EseguiComando(const QStringList& argomenti, QTextStream& uscita, QTextStream& errori)
{
    // Only the program's name was given. Nothing is returned rather than 0, so that the caller can
    // tell "no command" from a command that went well.
    if (argomenti.size() <= 1)
        return std::nullopt;
    const std::optional<Richiesta> richiesta = Leggi(argomenti);
    // -1 matches none of the operand counts tested below, but each test still looks at richiesta
    // first, before reading through it.
    const qsizetype quanti = richiesta ? richiesta->argomenti.size() : -1;
    // An option that the command would not use is refused rather than ignored.
    if (richiesta
        && ((richiesta->sistema && richiesta->comando != QLatin1String("--controlla"))
            || (richiesta->conOriginali && richiesta->comando != QLatin1String("--esporta")))) {
        errori << Uso;
        return EsitoUsoSbagliato;
    }
    if (richiesta && richiesta->comando == QLatin1String("--controlla") && quanti <= 1 && !richiesta->sostituisci)
        return Controlla(*richiesta, uscita, errori);
    // TrovaCartella runs as an argument of the export, so its line about the folder comes out
    // before the outcome that Riporta prints. The import below works the same way.
    if (richiesta && richiesta->comando == QLatin1String("--esporta") && quanti == 2)
        return Riporta(EsportaFiaba(TrovaCartella(*richiesta, QStringLiteral("Esporto dalla"), errori),
                                    richiesta->argomenti.at(0), richiesta->argomenti.at(1), richiesta->sostituisci,
                                    richiesta->conOriginali),
                       errori);
    if (richiesta && richiesta->comando == QLatin1String("--importa") && quanti == 1)
        return Riporta(ImportaFiaba(TrovaCartella(*richiesta, QStringLiteral("Importo nella"), errori),
                                    richiesta->argomenti.at(0), richiesta->sostituisci),
                       errori);
    // The text as a class will see it split, for a teacher to check before the class does; several
    // words left unquoted are one text.
    if (richiesta && richiesta->comando == QLatin1String("--sillabe") && quanti >= 1 && !richiesta->cartella
        && !richiesta->sostituisci) {
        uscita << TestoSillabato(richiesta->argomenti.join(QLatin1Char(' '))).Unito(u"-") << '\n';
        return EsitoBuono;
    }
    if (richiesta && richiesta->comando == QLatin1String("--crea-cartella-personale") && quanti == 0
        && !richiesta->sostituisci)
        return CreaPersonale(*richiesta, errori);
    // Reached after a failed parse, with no command at all, with a wrong number of operands or
    // with an option that the command does not take.
    errori << Uso;
    return EsitoUsoSbagliato;
}
