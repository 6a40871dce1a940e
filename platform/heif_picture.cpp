// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/heif_picture.h"

#include <QImageReader>
#include <QtEndian>

#include <libheif/heif.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {
// A 48-megapixel phone photo is 8064 x 6048; nothing a phone takes is larger. Decoded whole, as
// libheif always does, it takes about a second and 200 MB, which the allocation limit must allow too.
constexpr qint64 MassimoPixel = 50'000'000;
// libheif's own bound on either side, checked as it reads the file's boxes.
constexpr int MassimoLato = 32768;

using Contesto = std::unique_ptr<heif_context, decltype(&heif_context_free)>;
using Maniglia = std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)>;
using Immagine = std::unique_ptr<heif_image, decltype(&heif_image_release)>;

void Inizializza()
{
    // Once for the whole program and never undone: photos are read from several threads at once.
    static const bool fatto = [] {
        heif_init(nullptr);
        return true;
    }();
    (void)fatto;
}

QByteArrayView Marca(QByteArrayView dati, qsizetype dove)
{
    return dove + 4 <= dati.size() ? dati.sliced(dove, 4) : QByteArrayView();
}

// Whether the allocation limit, which Qt's own readers obey, lets a picture of this size through.
bool EntroIlLimite(qint64 pixel)
{
    const qint64 limite = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    return pixel <= MassimoPixel && (limite <= 0 || pixel * 4 <= limite);
}

QImage Decodifica(heif_image_handle* maniglia)
{
    const bool alfa = heif_image_handle_has_alpha_channel(maniglia);
    heif_decoding_options* opzioni = heif_decoding_options_alloc();
    heif_image* grezza = nullptr;
    const heif_error esito =
        heif_decode_image(maniglia, &grezza, heif_colorspace_RGB,
                          alfa ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, opzioni);
    heif_decoding_options_free(opzioni);
    const Immagine immagine(grezza, &heif_image_release);
    if (esito.code != heif_error_Ok || !grezza)
        return {};
    int passo = 0;
    const uint8_t* piano = heif_image_get_plane_readonly(grezza, heif_channel_interleaved, &passo);
    const int largo = heif_image_get_width(grezza, heif_channel_interleaved);
    const int alto = heif_image_get_height(grezza, heif_channel_interleaved);
    // The codec's picture must be the one the file claimed, which the limits were checked on.
    if (!piano || largo != heif_image_handle_get_width(maniglia) || alto != heif_image_handle_get_height(maniglia)
        || passo < largo * (alfa ? 4 : 3))
        return {};
    const QImage vista(piano, largo, alto, passo, alfa ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    return vista.convertToFormat(alfa ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// The smallest thumbnail the file stores that covers almeno, or nothing.
Maniglia MiniaturaCheCopre(heif_image_handle* principale, QSize almeno)
{
    Maniglia scelta(nullptr, &heif_image_handle_release);
    const int quante = heif_image_handle_get_number_of_thumbnails(principale);
    if (almeno.isEmpty() || quante <= 0)
        return scelta;
    std::vector<heif_item_id> id(static_cast<size_t>(quante));
    const int trovate = heif_image_handle_get_list_of_thumbnail_IDs(principale, id.data(), quante);
    for (int k = 0; k < trovate; ++k) {
        heif_image_handle* grezza = nullptr;
        if (heif_image_handle_get_thumbnail(principale, id[size_t(k)], &grezza).code != heif_error_Ok)
            continue;
        Maniglia miniatura(grezza, &heif_image_handle_release);
        const int largo = heif_image_handle_get_width(grezza);
        const int alto = heif_image_handle_get_height(grezza);
        if (largo < almeno.width() || alto < almeno.height() || !EntroIlLimite(qint64(largo) * alto))
            continue;
        if (!scelta || largo < heif_image_handle_get_width(scelta.get()))
            scelta = std::move(miniatura);
    }
    return scelta;
}

QImage Riduci(QImage immagine, QSize almeno)
{
    if (almeno.isEmpty() || immagine.isNull())
        return immagine;
    const double scala =
        std::max(double(almeno.width()) / immagine.width(), double(almeno.height()) / immagine.height());
    if (scala * 2 >= 1)
        return immagine;
    return immagine.scaled(std::max(1, int(std::ceil(immagine.width() * scala * 2))),
                           std::max(1, int(std::ceil(immagine.height() * scala * 2))), Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation);
}
} // namespace

TipoFile RiconosciTipo(QByteArrayView dati)
{
    if (dati.startsWith("\x1A\x45\xDF\xA3") || (dati.startsWith("RIFF") && Marca(dati, 8) == "AVI ")
        || dati.startsWith(QByteArrayView("\x00\x00\x01\xBA", 4)))
        return TipoFile::Video;
    const QByteArrayView scatola = Marca(dati, 4);
    // A QuickTime film may begin with its movie or data box instead of a file-type box.
    if (scatola == "moov" || scatola == "mdat" || scatola == "wide" || scatola == "free")
        return TipoFile::Video;
    if (scatola != "ftyp")
        return TipoFile::Altro;
    const qsizetype fine = std::min<qsizetype>(dati.size(), qFromBigEndian<quint32>(dati.data()));
    bool heif = false;
    // The major brand, then after the minor version the compatible brands.
    for (qsizetype dove = 8; dove + 4 <= fine; dove += dove == 8 ? 8 : 4) {
        const QByteArrayView marca = Marca(dati, dove);
        if (marca == "avif" || marca == "avis")
            return TipoFile::Avif;
        if (marca == "heic" || marca == "heix" || marca == "heim" || marca == "heis" || marca == "hevc"
            || marca == "hevx" || marca == "mif1" || marca == "msf1")
            heif = true;
    }
    return heif ? TipoFile::Heic : TipoFile::Video;
}

FotoHeif LeggiFotoHeif(QByteArrayView dati, QSize almeno, bool solaDimensione)
{
    Inizializza();
    const QString nonLeggo = RiconosciTipo(dati) == TipoFile::Avif
                                 ? QStringLiteral("è una foto AVIF che non riesco a leggere")
                                 : QStringLiteral("è una foto HEIC che non riesco a leggere");
    FotoHeif foto;
    foto.errore = nonLeggo;
    const Contesto contesto(heif_context_alloc(), &heif_context_free);
    if (!contesto)
        return foto;
    heif_context_set_maximum_image_size_limit(contesto.get(), MassimoLato);
    if (heif_context_read_from_memory_without_copy(contesto.get(), dati.data(), size_t(dati.size()), nullptr).code
        != heif_error_Ok)
        return foto;
    heif_image_handle* grezza = nullptr;
    if (heif_context_get_primary_image_handle(contesto.get(), &grezza).code != heif_error_Ok)
        return foto;
    const Maniglia principale(grezza, &heif_image_handle_release);
    // The size after the file's turns, which libheif applies to the size it claims.
    const QSize dimensione(heif_image_handle_get_width(grezza), heif_image_handle_get_height(grezza));
    if (dimensione.isEmpty())
        return foto;
    foto.dimensione = dimensione;
    if (!EntroIlLimite(qint64(dimensione.width()) * dimensione.height())) {
        foto.errore = QStringLiteral("la foto è troppo grande da leggere");
        return foto;
    }
    foto.errore.clear();
    if (solaDimensione)
        return foto;
    const Maniglia miniatura = MiniaturaCheCopre(grezza, almeno);
    foto.immagine = Riduci(Decodifica(miniatura ? miniatura.get() : grezza), almeno);
    if (foto.immagine.isNull())
        foto.errore = nonLeggo;
    return foto;
}
