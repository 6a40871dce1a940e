// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/extra_counters.h"
#include "fuzz/fuzz_qt.h"
#include "platform/picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The picture goes the way a tile's picture goes in the program: the header check, the decode at
// the tile's size, and the decode at its own size. Any crash, sanitizer report, timeout or memory
// overrun is a finding; a refused picture is not.
//
// Qt and the decoders it calls are not built for fuzzing, so libFuzzer's own coverage sees only
// our code and would keep almost no input. What the decoders let us see stands in for it: the
// format, the warnings they print (libjpeg's and libpng's messages name the paths they took),
// the reason for a refusal, and the kind and size of the decoded pictures. Each is hashed into
// extra counters, which libFuzzer treats as coverage.

namespace {

const QSize Casella(167, 133);

enum class Segno : std::uint32_t {
    Formato = 1,
    Errore,
    Messaggio,
    Stirato,
    Naturale,
};

void Segna(Segno tipo, std::size_t valore)
{
    SegnaContatore(tipo, valore);
}

void Segna(Segno tipo, QStringView testo)
{
    Segna(tipo, qHash(testo));
}

[[noreturn]] void Fallisci(const char* perche)
{
    std::fprintf(stderr, "fuzz_picture: %s\n", perche);
    std::abort();
}

// Decoder warnings about broken files come by the million: they are counted, not printed. Only
// the words of five letters or more are kept: numbers, marker codes and the chunk names libpng
// quotes come from the file, and would make every mutated input a new path.
void Ascolta(QtMsgType, const QMessageLogContext&, const QString& messaggio)
{
    QString parole;
    qsizetype inizio = 0;
    for (qsizetype i = 0; i <= messaggio.size(); ++i) {
        const bool lettera = i < messaggio.size() && messaggio.at(i).isLetter() && messaggio.at(i).unicode() < 0x80;
        if (lettera)
            continue;
        if (i - inizio >= 5)
            parole += messaggio.mid(inizio, i - inizio) + u' ';
        inizio = i + 1;
    }
    Segna(Segno::Messaggio, parole);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(Ascolta);
    PreparaQtPerFuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray dati(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QBuffer buffer(&dati);
        buffer.open(QIODevice::ReadOnly);
        Segna(Segno::Formato, qHash(QImageReader(&buffer).format()));
    }
    EsitoDisegno esito = CaricaDisegnoDaByte(QStringLiteral("fuzz.jpg"), dati);
    if (!esito.disegno) {
        if (esito.errore.isEmpty())
            Fallisci("no picture and no reason");
        Segna(Segno::Errore, esito.errore);
        return 0;
    }
    const Disegno& disegno = *esito.disegno;
    if (!disegno.Dimensione().isValid() || disegno.Dimensione().isEmpty())
        Fallisci("a picture without a size");
    const QImage stirato = disegno.DecodificaStirato(Casella);
    if (!stirato.isNull() && stirato.size() != Casella)
        Fallisci("the stretched picture is not the tile's size");
    SegnaImmagine(Segno::Stirato, stirato);
    const QImage naturale = disegno.DecodificaNaturale();
    SegnaImmagine(Segno::Naturale, naturale);
    return 0;
}
