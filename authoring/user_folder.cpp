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

QString CartellaPersonale()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/valdorsa");
}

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

EsitoCopiaCartella CreaCartellaPersonale(const QString& sorgente)
{
    EsitoCopiaCartella esito;
    const QString destinazione = CartellaPersonale();
    const QString consiglio = QStringLiteral(" Controlla di poter scrivere in \"%1\" e che il disco non sia pieno.")
                                  .arg(QDir::toNativeSeparators(destinazione));
    for (const FileDati& sottocartella : FileDati::Cartelle()) {
        const QString cartella = sottocartella.In(destinazione);
        if (!QDir().mkpath(cartella)) {
            esito.messaggio = QStringLiteral("Non posso creare la cartella \"%1\".").arg(cartella) + consiglio;
            return esito;
        }
        const QFileInfoList file =
            QDir(sottocartella.In(sorgente)).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QFileInfo& info : file) {
            const QString copia = cartella + QLatin1Char('/') + info.fileName();
            if (QFileInfo::exists(copia))
                continue;
            QFile originale(info.filePath());
            QSaveFile nuovo(copia);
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
                    QStringLiteral("Non posso scrivere \"%1\" (%2).").arg(copia, MotivoItaliano(nuovo.error(), errno))
                    + consiglio;
                return esito;
            }
            ++esito.copiati;
        }
    }
    esito.riuscito = true;
    return esito;
}
