#include "platform/picture.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImageReader>
#include <QSize>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The picture goes the way a tile's picture goes in the program: the header check, the decode at
// the tile's size, and the decode at its own size. Any crash, sanitizer report, timeout or memory
// overrun is a finding; a refused picture is not.

namespace {

const QSize Casella(167, 133);

[[noreturn]] void Fallisci(const char* perche)
{
    std::fprintf(stderr, "fuzz_picture: %s\n", perche);
    std::abort();
}

// Decoder warnings about broken files are expected by the million and would only slow the run.
void Tace(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Tace);
    // Qt is given its own arguments: it would take out of libFuzzer's the ones it knows.
    static int argc = 1;
    static char nome[] = "fuzz_picture";
    static char* argv[] = {nome, nullptr};
    // Kept alive until the process ends: libFuzzer exits from inside its loop, and Qt's image
    // plugins must outlive every reader.
    static QGuiApplication* const applicazione = new QGuiApplication(argc, argv);
    Q_UNUSED(applicazione);
    // The program leaves the limit at Qt's default; set here so the environment cannot change it.
    QImageReader::setAllocationLimit(128);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EsitoDisegno esito = CaricaDisegnoDaByte(
        QStringLiteral("fuzz.jpg"),
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!esito.disegno) {
        if (esito.errore.isEmpty())
            Fallisci("no picture and no reason");
        return 0;
    }
    const Disegno& disegno = *esito.disegno;
    if (!disegno.Dimensione().isValid() || disegno.Dimensione().isEmpty())
        Fallisci("a picture without a size");
    const QImage stirato = disegno.DecodificaStirato(Casella);
    if (!stirato.isNull() && stirato.size() != Casella)
        Fallisci("the stretched picture is not the tile's size");
    const QImage naturale = disegno.DecodificaNaturale();
    Q_UNUSED(naturale);
    return 0;
}
