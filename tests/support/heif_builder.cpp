// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/heif_builder.h"

#include <QtEndian>

#include <libheif/heif.h>

#include <cstring>
#include <memory>

// The HEVC encoder keeps a few kilobytes of its own for every photo encoded, which nothing we can
// call gives back; under LeakSanitizer they would fail every test that makes a photo here.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libx265.so\n";
}

namespace {
heif_error Scrivi(heif_context*, const void* dati, size_t quanti, void* uscita)
{
    static_cast<QByteArray*>(uscita)->append(static_cast<const char*>(dati), qsizetype(quanti));
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}
} // namespace

QByteArray CodificataHeif(const QImage& immagine, bool avif, int orientamento)
{
    static const bool pronto = heif_init(nullptr).code == heif_error_Ok;
    if (!pronto)
        return {};
    const std::unique_ptr<heif_context, decltype(&heif_context_free)> contesto(heif_context_alloc(),
                                                                               &heif_context_free);
    heif_encoder* grezzo = nullptr;
    if (heif_context_get_encoder_for_format(contesto.get(), avif ? heif_compression_AV1 : heif_compression_HEVC,
                                            &grezzo)
            .code
        != heif_error_Ok)
        return {};
    const std::unique_ptr<heif_encoder, decltype(&heif_encoder_release)> codificatore(grezzo, &heif_encoder_release);
    heif_encoder_set_lossy_quality(grezzo, 90);
    if (avif)
        heif_encoder_set_parameter_integer(grezzo, "speed", 9);

    const QImage rgb = immagine.convertToFormat(QImage::Format_RGB888);
    heif_image* grezza = nullptr;
    heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &grezza);
    const std::unique_ptr<heif_image, decltype(&heif_image_release)> foto(grezza, &heif_image_release);
    heif_image_add_plane(grezza, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int passo = 0;
    uint8_t* piano = heif_image_get_plane(grezza, heif_channel_interleaved, &passo);
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(piano + qsizetype(y) * passo, rgb.constScanLine(y), size_t(rgb.width()) * 3);

    heif_encoding_options* opzioni = heif_encoding_options_alloc();
    opzioni->image_orientation = static_cast<heif_orientation>(orientamento);
    const heif_error esito = heif_context_encode_image(contesto.get(), grezza, grezzo, opzioni, nullptr);
    heif_encoding_options_free(opzioni);
    if (esito.code != heif_error_Ok)
        return {};
    QByteArray uscita;
    heif_writer scrittore{1, &Scrivi};
    if (heif_context_write(contesto.get(), &scrittore, &uscita).code != heif_error_Ok)
        return {};
    return uscita;
}

QByteArray ConDimensioneHeifDichiarata(QByteArray heif, QSize dichiarata)
{
    // Each box's type, then its version and flags, then the width and the height; a photo laid
    // out as a grid of tiles, as phones store theirs, has one for the grid and one for the tiles.
    for (qsizetype dove = heif.indexOf("ispe"); dove >= 0 && dove + 16 <= heif.size();
         dove = heif.indexOf("ispe", dove + 16)) {
        qToBigEndian<quint32>(quint32(dichiarata.width()), heif.data() + dove + 8);
        qToBigEndian<quint32>(quint32(dichiarata.height()), heif.data() + dove + 12);
    }
    return heif;
}

QByteArray ConTelaHeifDichiarata(QByteArray heif, QSize dichiarata)
{
    // The box's type, then the grid's version, flags, rows and columns, then 16-bit sides.
    const qsizetype dove = heif.indexOf("idat");
    if (dove < 0 || dove + 12 > heif.size())
        return {};
    qToBigEndian<quint16>(quint16(dichiarata.width()), heif.data() + dove + 8);
    qToBigEndian<quint16>(quint16(dichiarata.height()), heif.data() + dove + 10);
    return heif;
}
