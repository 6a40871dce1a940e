// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class AttesaDisco;

// Text files come from old classroom machines (Windows-1252) or from newer editors (UTF-8, with or
// without the byte-order mark). UTF-8 is chosen when the bytes start with the mark, or when they are
// strictly valid UTF-8 and hold at least one multi-byte sequence; anything else is Windows-1252.
QString DecodificaTesto8Bit(const QByteArray& byte);

// Splits at CR LF, CR alone or LF alone. The line end is not part of the line, and a final line end
// does not make an extra empty line. At most massimoRighe lines are returned.
QStringList DividiRighe(const QString& testo, int massimoRighe);

// The first massimoRighe lines of the bytes, decoded with the encoding chosen on those lines alone,
// so that what follows them can never change how they read.
QStringList LeggiRigheDaByte(const QByteArray& byte, int massimoRighe);

// Why a text file gave no lines. Each kind has its own words, so a reader of the message learns
// what to fix.
enum class RifiutoTesto {
    Nessuno,
    Mancante,
    NonRegolare,
    Dispositivo,
    Illeggibile,
    TroppoGrande,
    RigheSbagliate, // from a reader that needs a set number of lines
};

struct EsitoRighe
{
    bool letto = false;
    QStringList righe;
    RifiutoTesto rifiuto = RifiutoTesto::Nessuno;
    QString errore; // in Italian, with the file as its subject ("è un dispositivo, non un file")
};

// The most a text file is read: 16 MiB, said as "16 MB" to a teacher.
constexpr qsizetype MassimoByteTesto = 16 * 1024 * 1024;

// Reads only as far as the last wanted line, so a huge file costs no more than its first lines,
// and never past the first MassimoByteTesto bytes: a file cut there inside its last wanted line
// reads as if it ended there; one cut before its last wanted line starts is refused as too large. A directory, a device
// or a pipe is refused without reading, as is a file that cannot be opened. attesa, when given,
// counts the time each call spends waiting for the disk, the decoding not included.
EsitoRighe LeggiRigheFile(const QString& percorso, int massimoRighe, AttesaDisco* attesa = nullptr);
