// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/extra_counters.h"
#include "fuzz/fuzz_qt.h"
#include "platform/heif_picture.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QStringView>

#include <libheif/heif.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A phone photo goes the way the teachers' tool takes one: what its first bytes say it is, its
// size as claimed, a preview at reduced size and the whole picture. Any crash, sanitizer report,
// timeout or memory overrun is a finding, and so is a picture of another size than the one that
// was checked; a refused photo is not.
//
// libheif and its codecs are not built for fuzzing. What they let us see stands in for their
// coverage: the error libheif gives for the file's boxes, our reason for a refusal, and the kind
// and size of what was decoded, each hashed into extra counters.

namespace {

const QSize Anteprima(240, 240);

enum class Segno : std::uint32_t {
    Tipo = 1,
    ErroreLibreria,
    Errore,
    Ridotta,
    Intera,
};

[[noreturn]] void Fallisci(const char* perche)
{
    std::fprintf(stderr, "fuzz_heif: %s\n", perche);
    std::abort();
}

// The first error libheif meets in the file's boxes, or none.
void SegnaLettura(QByteArrayView dati)
{
    heif_context* contesto = heif_context_alloc();
    heif_error errore = heif_context_read_from_memory_without_copy(contesto, dati.data(), size_t(dati.size()), nullptr);
    if (errore.code == heif_error_Ok) {
        heif_image_handle* principale = nullptr;
        errore = heif_context_get_primary_image_handle(contesto, &principale);
        heif_image_handle_release(principale);
    }
    heif_context_free(contesto);
    SegnaContatore(Segno::ErroreLibreria, std::size_t(errore.code) << 16 | std::size_t(errore.subcode));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    PreparaQtPerFuzz();
    heif_init(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView dati(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    SegnaContatore(Segno::Tipo, static_cast<std::size_t>(RiconosciTipo(dati)));
    SegnaLettura(dati);

    const FotoHeif dimensione = LeggiFotoHeif(dati, QSize(), true);
    SegnaContatore(Segno::Errore, qHash(QStringView(dimensione.errore)));
    if (!dimensione.immagine.isNull())
        Fallisci("a picture decoded when only its size was asked for");
    if (!dimensione.errore.isEmpty())
        return 0;
    if (dimensione.dimensione.isEmpty())
        Fallisci("a photo let through without a size");

    const FotoHeif ridotta = LeggiFotoHeif(dati, Anteprima);
    if (ridotta.immagine.isNull() == ridotta.errore.isEmpty())
        Fallisci("a preview and its reason disagree");
    SegnaImmagine(Segno::Ridotta, ridotta.immagine);

    const FotoHeif intera = LeggiFotoHeif(dati);
    if (!intera.immagine.isNull() && intera.immagine.size() != dimensione.dimensione)
        Fallisci("the decoded photo is not the size that was checked");
    SegnaImmagine(Segno::Intera, intera.immagine);
    return 0;
}
