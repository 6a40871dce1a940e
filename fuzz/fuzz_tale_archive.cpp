// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/tale_archive.h"
#include "fuzz/fuzz_qt.h"
#include "tales/tale_reader.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Besides "no crash", what the importer lets through is checked on every input: only the names
// the program looks for, each once, the tale file first and readable as a tale. A refusal always
// says why.

namespace {

// Feeds arbitrary bytes to LeggiArchivio and holds its answer to fixed rules. An accepted archive
// goes through ControllaContenuto; a refused one only has to carry a reason. A broken rule ends in
// Fallisci, which prints it and aborts, so that libFuzzer reports the input as a crash.
[[noreturn]] void Fallisci(const char* perche)
{
    std::fprintf(stderr, "fuzz_tale_archive: %s\n", perche);
    std::abort();
}

void ControllaContenuto(const ContenutoArchivio& contenuto)
{
    const std::optional<QString> base = NomeBaseFiaba(contenuto.titoloFile);
    if (!base || contenuto.titoloFile.contains(QLatin1Char('/')))
        Fallisci("a tale file name the chooser would not list");
    // Tested before any access by position: constFirst and at(1) to at(6) need seven entries, and
    // at(7) is read only when there are eight.
    if (contenuto.file.size() != 7 && contenuto.file.size() != 8)
        Fallisci("not a tale file and six pictures, with or without a photo");
    if (contenuto.file.constFirst().relativo != QStringLiteral("TESTI/") + contenuto.titoloFile)
        Fallisci("the tale file is not first");
    if (!LeggiFiabaDaByte(contenuto.file.constFirst().dati).fiaba)
        Fallisci("a tale file the reader refuses");
    // Position and number must agree: with a base of "x", entry 3 has to be immagini/x3.jpg.
    for (int k = 1; k <= 6; ++k)
        if (contenuto.file.at(k).relativo != QStringLiteral("immagini/%1%2.jpg").arg(*base).arg(k))
            Fallisci("a picture out of place or named otherwise");
    if (contenuto.file.size() == 8 && contenuto.file.at(7).relativo != QStringLiteral("fotografie/%1.jpg").arg(*base))
        Fallisci("a photo named otherwise");
    // The comparisons above only tie the names to the base, and a base holding ".." would satisfy
    // them.
    for (const FileArchivio& file : contenuto.file)
        if (file.relativo.contains(QStringLiteral("..")) || file.relativo.startsWith(QLatin1Char('/')))
            Fallisci("a name that leaves the data folder");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    PreparaQtPerFuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray dati(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const EsitoLetturaArchivio letto = LeggiArchivio(dati);
    if (letto.contenuto)
        ControllaContenuto(*letto.contenuto);
    else if (letto.rifiuto.isEmpty())
        Fallisci("refused without a reason");
    return 0;
}
