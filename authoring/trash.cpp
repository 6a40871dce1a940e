// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Sends the listed files to the trash one by one and gathers those that would not go, so one
// failure does not stop the rest. The message names only the files left behind; those already
// moved stay in the trash.
QString MettiNelCestino(const QString& cartellaDati, const QStringList& relativi)
{
    QStringList rimasti;
    const QDir cartella(cartellaDati);
    for (const QString& relativo : relativi) {
        const QString percorso = cartella.filePath(relativo);
        if (QFileInfo::exists(percorso) && !QFile::moveToTrash(percorso))
            rimasti << relativo;
    }
    if (rimasti.isEmpty())
        return {};
    return QStringLiteral("Non sono riuscito a mettere nel cestino %1. Controlla di poter scrivere nella cartella dei "
                          "dati \"%2\", oppure togli i file a mano.")
        .arg(rimasti.join(QStringLiteral(", ")), QDir::toNativeSeparators(cartellaDati));
}
