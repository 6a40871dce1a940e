// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data_folder.h"

#include "platform/data_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Settles which folder a run takes its data from. TrovaCartellaDati tries the two names the user
// can give, then the standard data places, and falls back on the application folder. A named
// folder that MotivoRifiuto turns down is kept as one of these records, with the name as typed,
// its source and the reason. The records become messages only at the end, when the folder used
// instead is known.
struct Rifiuto
{
    QString nome;
    QString fonte;
    QString motivo;
};

QString Assoluta(const QString& percorso)
{
    // A relative name counts from the current directory, and cleaning drops a trailing separator:
    // "dati/" in "/home" gives "/home/dati".
    return QDir::cleanPath(QFileInfo(percorso).absoluteFilePath());
}

bool HaTesti(const QString& percorso)
{
    return QFileInfo(FileDati::Fiabe().In(percorso)).isDir();
}

// Why the named folder cannot be the data folder; empty when it can.
QString MotivoRifiuto(const QString& percorso)
{
    // The tests go from the general to the particular, so that the message gives the first cause:
    // a folder that does not exist would fail the two later tests as well.
    if (percorso.isEmpty())
        return QStringLiteral("manca il nome della cartella");
    const QFileInfo info(percorso);
    if (!info.exists())
        return QStringLiteral("la cartella non esiste");
    if (!info.isDir())
        return QStringLiteral("non è una cartella");
    if (!HaTesti(percorso))
        return QStringLiteral("non contiene la cartella TESTI con le fiabe");
    return {};
}

QString TestoRifiuto(const Rifiuto& rifiuto, const QString& scelta)
{
    // All four values go into one arg call, so a "%1" inside a folder's name is left as it is.
    return QStringLiteral("Non posso usare la cartella dei dati \"%1\", indicata %2: %3.\r\n"
                          "Controlla il nome della cartella. Per ora uso la cartella \"%4\".")
        .arg(rifiuto.nome, rifiuto.fonte, rifiuto.motivo, scelta);
}

} // namespace

std::optional<QString> ValoreOpzione(const QStringList& argomenti, const QString& opzione)
{
    for (qsizetype i = 1; i < argomenti.size(); ++i) {
        const QString& argomento = argomenti.at(i);
        // The next argument is taken whatever it looks like, and the first match wins.
        if (argomento == opzione)
            return i + 1 < argomenti.size() ? argomenti.at(i + 1) : QString();
        // The "=" keeps out longer options that begin alike; in "--cartella=/dati" the value
        // starts at 10 + 1 = 11.
        if (argomento.startsWith(opzione + QLatin1Char('=')))
            return argomento.mid(opzione.size() + 1);
    }
    return std::nullopt;
}

std::optional<QString> CartellaDaArgomenti(const QStringList& argomenti)
{
    return ValoreOpzione(argomenti, OpzioneCartella);
}

std::optional<QString> CartellaDaAmbiente()
{
    const QString valore = qEnvironmentVariable("VALDORSA_CARTELLA");
    if (valore.isEmpty())
        return std::nullopt;
    return valore;
}

CartellaDati TrovaCartellaDati(const std::optional<QString>& daRigaDiComando, const std::optional<QString>& daAmbiente,
                               const QString& cartellaApplicazione)
{
    QList<Rifiuto> rifiuti;
    CartellaDati trovata;
    const auto prova = [&](const std::optional<QString>& nome, const QString& fonte, OrigineCartella origine) {
        // Once a folder is found, later names are not even tested, so they leave no message.
        if (!nome || !trovata.percorso.isEmpty())
            return;
        // An empty name stays empty, so that the reason given is the missing name.
        const QString percorso = nome->isEmpty() ? QString() : Assoluta(*nome);
        const QString motivo = MotivoRifiuto(percorso);
        if (!motivo.isEmpty()) {
            rifiuti.append({*nome, fonte, motivo});
            return;
        }
        trovata.percorso = percorso;
        trovata.origine = origine;
    };
    prova(daRigaDiComando, QStringLiteral("con --cartella"), OrigineCartella::RigaDiComando);
    prova(daAmbiente, QStringLiteral("dalla variabile VALDORSA_CARTELLA"), OrigineCartella::Ambiente);

    if (trovata.percorso.isEmpty()) {
        const QString utente = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        for (const QString& base : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
            const QString candidata = base + QStringLiteral("/valdorsa");
            // The user did not name these folders, so one without TESTI is passed over without a
            // message.
            if (HaTesti(candidata)) {
                trovata.percorso = Assoluta(candidata);
                trovata.origine = base == utente ? OrigineCartella::Utente : OrigineCartella::Sistema;
                break;
            }
        }
    }
    if (trovata.percorso.isEmpty()) {
        trovata.percorso = cartellaApplicazione;
        trovata.origine = OrigineCartella::Applicazione;
    }
    for (const Rifiuto& rifiuto : rifiuti)
        trovata.rifiuti.append(TestoRifiuto(rifiuto, QDir::toNativeSeparators(trovata.percorso)));
    return trovata;
}
