// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct FileDaScrivere
{
    QString relativo; // where it goes in the data folder, with '/'
    QByteArray dati;
};

struct EsitoScrittura
{
    bool riuscito = false;
    QString messaggio; // on failure, what went wrong
    QStringList scritti; // the files put in place, even on failure
};

// Writes every file to its temporary neighbour first and only then puts them in place, the first
// file of the list last: a tale file first means the chooser never lists a tale whose pictures
// are not there yet. A file in place is always whole; one that could not be written leaves the
// file it would replace as it was.
EsitoScrittura ScriviFileInteri(const QString& cartella, const QList<FileDaScrivere>& file);

// What to do when writing into the data folder failed, in Italian.
QString ConsiglioScrittura(const QString& cartella);
