// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app_folder.h"

#include <QCoreApplication>
#include <QDir>

// Finds the executable's folder and builds paths under it.
QString CartellaEseguibile::Percorso() const
{
    QString cartella = QCoreApplication::applicationDirPath();
    // Stops at one character, so that the root "/" is not emptied.
    while (cartella.size() > 1 && cartella.endsWith(QLatin1Char('/')))
        cartella.chop(1);
    return cartella;
}

QString UnisciPercorso(const QString& cartella, const QString& relativo)
{
    // No separator is added, so relativo must bring its own: "/opt/x" and "\suoni\no.wav" give
    // "/opt/x/suoni/no.wav" where "/" is the separator.
    QString unito = cartella + relativo;
    if (QDir::separator() == QLatin1Char('/'))
        unito.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return unito;
}
