// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "authoring/whole_files.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A tale as one file: a ZIP archive holding the tale file, its six pictures and, when it has one,
// its author's photo, each under the folder of the data folder it belongs in
// ("TESTI/lupo.TXT", "immagini/lupo1.jpg" ... "immagini/lupo6.jpg", "fotografie/lupo.jpg"), the
// teacher's recordings ("voci/lupo0.wav" ...) and, when asked for, the originals the pictures were
// cut from with their cuts ("originali/lupo1.jpg", "originali/lupo1.ritaglio" ...).
inline const QString EstensioneArchivio = QStringLiteral(".fiaba");

using FileArchivio = FileDaScrivere;

// What an archive holds once every entry has passed: the tale file first, then the pictures, then the photo.
struct ContenutoArchivio
{
    QString titoloFile; // "lupo.TXT"
    QList<FileArchivio> file;
};

struct EsitoLetturaArchivio
{
    std::optional<ContenutoArchivio> contenuto;
    QString rifiuto; // why the archive is refused, in Italian; empty when it is not
};

// Reads an archive from its bytes, trusting nothing in it: every entry must be a plain file with a
// name the program looks for, within the size limits, as long as it says it is, and readable by
// the program's own tale and picture readers.
EsitoLetturaArchivio LeggiArchivio(const QByteArray& dati);

struct EsitoArchivio
{
    bool riuscito = false;
    QString messaggio; // what happened and, on failure, what to do, in Italian
    QStringList scritti; // the files written, relative to their folder
    QStringList esistenti; // on an import refused for want of leave to replace: the files in the way
};

// Makes the archive of the tale TESTI/titoloFile of the data folder and writes it whole to
// destinazione. An existing destinazione is replaced only when sovrascrivi is set. The photos the
// pictures were cut from, several megabytes, go along only when conOriginali is set.
EsitoArchivio EsportaFiaba(const QString& cartellaDati, const QString& titoloFile, const QString& destinazione,
                           bool sovrascrivi, bool conOriginali = false);

// Puts the tale of the archive into the data folder. Nothing is written unless the whole archive
// is sound; a tale whose files exist already is replaced only when sovrascrivi is set. Each file is
// written whole or not at all, the tale file last, so that the chooser never lists a tale whose
// pictures are not there yet.
EsitoArchivio ImportaFiaba(const QString& cartellaDati, const QString& percorsoArchivio, bool sovrascrivi);

// The question put before an import replaces a tale: the tale in the way named by its title.
// esistenti as ImportaFiaba gives them.
QString DomandaSostituisciFiaba(const QString& cartellaDati, const QStringList& esistenti, const QString& archivio);
