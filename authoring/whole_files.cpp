// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/whole_files.h"

#include "authoring/user_folder.h"
#include "platform/error_reason.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <memory>
#include <vector>

// Saves a group of files in two passes, so that trouble met while writing shows up before any old
// file is replaced. The first pass creates folders and fills one QSaveFile per entry; the second
// commits them from the last entry to the first. Either pass stops at its first failure, and the
// QSaveFile objects not yet committed discard their temporary files when destroyed. Files already
// committed stay in place and are listed in scritti.
EsitoScrittura ScriviFileInteri(const QString& cartellaDati, const QList<FileDaScrivere>& file)
{
    EsitoScrittura esito;
    const QDir cartella(cartellaDati);
    std::vector<std::unique_ptr<QSaveFile>> pronti;
    for (const FileDaScrivere& f : file) {
        const QString percorso = cartella.filePath(f.relativo);
        if (!QDir().mkpath(QFileInfo(percorso).path())) {
            esito.messaggio = QStringLiteral("Non posso creare la cartella \"%1\".").arg(QFileInfo(percorso).path());
            return esito;
        }
        auto salva = std::make_unique<QSaveFile>(percorso);
        // Cleared so that the message can't pick up an error left by an earlier call.
        errno = 0;
        // Flushed here: a small file waits in Qt's buffer, and commit() would not report a full
        // disk found while writing it out, leaving an empty file in place of the old one.
        if (!salva->open(QIODevice::WriteOnly) || salva->write(f.dati) != f.dati.size() || !salva->flush()) {
            esito.messaggio = QStringLiteral("Non posso scrivere \"%1\" (%2).")
                                  .arg(f.relativo, MotivoItaliano(salva->error(), errno));
            return esito;
        }
        pronti.push_back(std::move(salva));
    }
    // Counts down without the unsigned index passing below zero: three files commit as 2, 1, 0.
    for (std::size_t i = pronti.size(); i-- > 0;) {
        errno = 0;
        if (!pronti[i]->commit()) {
            esito.messaggio = QStringLiteral("Non posso scrivere \"%1\" (%2).")
                                  .arg(file[qsizetype(i)].relativo, MotivoItaliano(pronti[i]->error(), errno));
            return esito;
        }
        // Prepending restores the order of the list.
        esito.scritti.prepend(file[qsizetype(i)].relativo);
    }
    esito.riuscito = true;
    return esito;
}

QString ConsiglioScrittura(const QString& cartella)
{
    return QStringLiteral("Controlla di poter scrivere nella cartella dei dati \"%1\" e che il disco non sia pieno; "
                          "le tue fiabe possono stare nella tua cartella personale \"%2\", che "
                          "valdorsa-autore --crea-cartella-personale crea con le fiabe di adesso.")
        .arg(QDir::toNativeSeparators(cartella), QDir::toNativeSeparators(CartellaPersonale()));
}
