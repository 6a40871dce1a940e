// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/user_folder.h"

#include "platform/data_file.h"
#include "platform/error_reason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>

// Offers the teacher a folder of her own when the data folder cannot take new tales.
// CartellaScrivibile tells whether that is the case, DomandaCartellaPersonale words the offer,
// CreaCartellaPersonale does the copying, and AvvisoCartellaCreata reports how many tales there
// are. The write test and the copying go through the same list of subfolders, FileDati::Cartelle.
QString CartellaPersonale()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/valdorsa");
}

// A subfolder that does not exist is no obstacle, but a main folder that does not exist gives
// false.
bool CartellaScrivibile(const QString& cartella)
{
    if (!QFileInfo(cartella).isWritable())
        return false;
    for (const FileDati& sottocartella : FileDati::Cartelle()) {
        const QFileInfo sotto(sottocartella.In(cartella));
        if (sotto.exists() && !sotto.isWritable())
            return false;
    }
    return true;
}

QString DomandaCartellaPersonale(const QString& cartella)
{
    // Where the own folder lives is a hidden folder of no use to her: it is named by what it is.
    return QStringLiteral("Nella cartella dei dati \"%1\" non si possono aggiungere fiabe.\r\n"
                          "Vuoi che crei la tua cartella personale delle fiabe e che ci copi le fiabe che ci sono "
                          "adesso? Il programma userà quella, con tutte le fiabe di prima e la nuova.")
        .arg(QDir::toNativeSeparators(cartella));
}

// Stops at the first failure and leaves the files copied so far in place; calling it again skips
// those and goes on with the rest.
EsitoCopiaCartella CreaCartellaPersonale(const QString& sorgente)
{
    EsitoCopiaCartella esito;
    const QString destinazione = CartellaPersonale();
    // Where that folder lives is a hidden folder of no use to her: it is named by what it is.
    const QString consiglio =
        QStringLiteral(" Controlla che il disco non sia pieno e di poter scrivere nella tua cartella personale.");
    for (const FileDati& sottocartella : FileDati::Cartelle()) {
        const QString cartella = sottocartella.In(destinazione);
        if (!QDir().mkpath(cartella)) {
            esito.messaggio = QStringLiteral("Non posso creare la tua cartella personale delle fiabe.") + consiglio;
            return esito;
        }
        const QFileInfoList file =
            QDir(sottocartella.In(sorgente)).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QFileInfo& info : file) {
            const QString copia = cartella + QLatin1Char('/') + info.fileName();
            if (QFileInfo::exists(copia))
                continue;
            QFile originale(info.filePath());
            // The copy gets its final name only at commit(), so a return before that leaves no
            // half-written file, which the next run would take for a finished one.
            QSaveFile nuovo(copia);
            // Cleared so that the reason in the message cannot come from an earlier call.
            errno = 0;
            if (!originale.open(QIODevice::ReadOnly)) {
                esito.messaggio = QStringLiteral("Non riesco a leggere \"%1\" (%2).")
                                      .arg(info.filePath(), MotivoItaliano(originale.error(), errno));
                return esito;
            }
            errno = 0;
            // Flushed first: commit() does not report a full disk met while emptying Qt's buffer.
            if (!nuovo.open(QIODevice::WriteOnly) || nuovo.write(originale.readAll()) != info.size() || !nuovo.flush()
                || !nuovo.commit()) {
                esito.messaggio =
                    QStringLiteral("Non posso copiare \"%1\" nella tua cartella personale delle fiabe (%2).")
                        .arg(info.fileName(), MotivoItaliano(nuovo.error(), errno))
                    + consiglio;
                return esito;
            }
            ++esito.copiati;
        }
    }
    esito.riuscito = true;
    // Counted in the new folder, so tales that were already there are included, while copiati has
    // only the files written in this run.
    esito.fiabe = int(FileDati::ElencaFiabe(destinazione).size());
    return esito;
}

QString AvvisoCartellaCreata(int fiabe)
{
    // The sentence changes with the number: 0 adds nothing, 1 takes the singular, 5 gives ", con
    // le 5 fiabe di prima".
    const QString con = fiabe == 0   ? QString()
                        : fiabe == 1 ? QStringLiteral(", con la fiaba di prima")
                                     : QStringLiteral(", con le %1 fiabe di prima").arg(fiabe);
    return QStringLiteral("Ho creato la tua cartella personale delle fiabe%1: da ora il programma e questo strumento "
                          "usano quella.")
        .arg(con);
}
