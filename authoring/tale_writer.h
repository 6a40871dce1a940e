// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct Fiaba;

struct TestoFiaba
{
    QByteArray byte;
    bool utf8 = false;
    // The characters that do not fit Windows-1252 and made UTF-8 necessary, each once, in order.
    QString fuoriWindows1252;
};

// The eight lines of a tale file as the program reads them: Windows-1252 with CR LF when every
// character fits, for the oldest classroom machines; otherwise UTF-8 with a byte-order mark. A line
// break inside a text becomes a space, since a line of the file is one text. The bytes always read
// back through the program's reader to the same eight texts.
TestoFiaba ScriviTestoFiaba(const Fiaba& fiaba);

// The file title for a tale of the given title: its letters and digits, accents taken off, in
// capitals, at least four before ".TXT" ("Il lupo e l'agnello" -> "ILLUPOELAGNELLO.TXT").
QString TitoloFileDaTitolo(const QString& titolo);

// The file title for the name a teacher typed: spaces around it dropped, in capitals, ".TXT" put
// on or written in capitals ("veloce.txt" -> "VELOCE.TXT"). Nothing when the name itself breaks
// the rule: at least four letters or digits, letters without accents. The tale's own file title
// is kept as it is, since its pictures are named after it.
std::optional<QString> TitoloFileDaNomeScritto(const QString& scritto, const QString& titoloFileAttuale = {});

// Why the tale base name would take files that belong to something else in the data folder: another
// tale, a puzzle picture, the fallback photo, in any letter case. Empty when the name is free.
// titoloFileAttuale is the tale's own file title, whose files are its own to replace.
QString ConflittoNome(const QString& cartellaDati, const QString& base, const QString& titoloFileAttuale = {});
