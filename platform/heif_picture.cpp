// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/heif_picture.h"

#include <QImageReader>
#include <QList>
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

// Reads the big-endian numbers of a box, the width of each given in bytes; a read past the end
// leaves ok false.
class LettoreScatola
{
public:
    LettoreScatola(QByteArrayView dati_, qsizetype da, qsizetype a) : dati(dati_), i(da), fine(a) {}
    quint64 Numero(int byte)
    {
        quint64 valore = 0;
        if (byte < 0 || i + byte > fine) {
            ok = false;
            return 0;
        }
        for (int k = 0; k < byte; ++k)
            valore = valore << 8 | static_cast<unsigned char>(dati[i + k]);
        i += byte;
        return valore;
    }
    bool ok = true;

private:
    QByteArrayView dati;
    qsizetype i;
    qsizetype fine;
};

// Where each item's data lies, from the "iloc" box: libheif takes an extent's length on trust and
// allocates it before it reads the data, so that a few bytes claiming gigabytes cost gigabytes.
// Every extent must lie inside the file, or inside the "idat" box for data kept there.
struct Estensione
{
    quint64 id = 0;
    int metodo = 0;
    quint64 da = 0;
    quint64 quanto = 0;
};

bool EstensioniNelFile(QByteArrayView dati, qsizetype inizio, qsizetype fine, qint64 idat, QList<Estensione>& prime)
{
    LettoreScatola letto(dati, inizio, fine);
    const int versione = int(letto.Numero(1));
    letto.Numero(3);
    const int larghezze = int(letto.Numero(2));
    const int spiazzamento = larghezze >> 12 & 0xF;
    const int lunghezza = larghezze >> 8 & 0xF;
    const int base = larghezze >> 4 & 0xF;
    const int indice = versione >= 1 ? larghezze & 0xF : 0;
    const quint64 elementi = letto.Numero(versione < 2 ? 2 : 4);
    for (quint64 e = 0; e < elementi && letto.ok; ++e) {
        const quint64 id = letto.Numero(versione < 2 ? 2 : 4);
        const int metodo = versione >= 1 ? int(letto.Numero(2) & 0xF) : 0;
        letto.Numero(2);
        const quint64 partenza = letto.Numero(base);
        const quint64 estensioni = letto.Numero(2);
        for (quint64 x = 0; x < estensioni && letto.ok; ++x) {
            letto.Numero(indice);
            const quint64 da = partenza + letto.Numero(spiazzamento);
            const quint64 quanto = letto.Numero(lunghezza);
            const quint64 limite = metodo == 1 ? quint64(std::max<qint64>(idat, 0)) : quint64(dati.size());
            // Data in another item (method 2) is checked as that item; a length of 0 means "to the end".
            if (metodo != 2 && (da > limite || quanto > limite - da))
                return false;
            if (x == 0)
                prime.append({id, metodo, da, quanto});
        }
    }
    return letto.ok;
}

// The items made of other pictures, tiled ("grid") or laid over each other ("iovl"), from the
// "iinf" box: their canvas is allocated at the size their own data gives, which the size the
// file claims ("ispe") does not bound.
struct Composto
{
    quint64 id;
    bool sovrapposto; // "iovl" rather than "grid"
};

QList<Composto> ElementiComposti(QByteArrayView dati, qsizetype inizio, qsizetype fine)
{
    QList<Composto> composti;
    LettoreScatola letto(dati, inizio, fine);
    const int versione = int(letto.Numero(1));
    letto.Numero(3);
    letto.Numero(versione == 0 ? 2 : 4);
    qsizetype j = inizio + 4 + (versione == 0 ? 2 : 4);
    while (j + 12 <= fine) {
        const quint64 lato = qFromBigEndian<quint32>(dati.data() + j);
        if (lato < 12 || lato > quint64(fine - j))
            break;
        LettoreScatola voce(dati, j + 8, j + qsizetype(lato));
        const int v = int(voce.Numero(1));
        voce.Numero(3);
        if (Marca(dati, j + 4) == "infe" && v >= 2) {
            const quint64 id = voce.Numero(v == 2 ? 2 : 4);
            voce.Numero(2);
            const qsizetype tipo = j + 8 + 4 + (v == 2 ? 2 : 4) + 2;
            if (voce.ok && (Marca(dati, tipo) == "grid" || Marca(dati, tipo) == "iovl"))
                composti.append({id, Marca(dati, tipo) == "iovl"});
        }
        j += qsizetype(lato);
    }
    return composti;
}

// Whether a composed item's canvas is within the limits; its data lies at dove in the file.
bool TelaEntroIlLimite(QByteArrayView dati, qsizetype dove, qsizetype fine, bool sovrapposta)
{
    LettoreScatola letto(dati, dove, fine);
    letto.Numero(1);
    const int bandiere = int(letto.Numero(1));
    if (sovrapposta)
        letto.Numero(8);
    else
        letto.Numero(2);
    const int byte = bandiere & 1 ? 4 : 2;
    const quint64 largo = letto.Numero(byte);
    const quint64 alto = letto.Numero(byte);
    return letto.ok && largo <= quint64(MassimoLato) && alto <= quint64(MassimoLato)
           && EntroIlLimite(qint64(largo * alto));
}

// The top-level "meta" box's "iloc", checked against the file's size and its "idat" box, and the
// canvas of every composed picture against the limits.
bool ScatoleNelFile(QByteArrayView dati)
{
    for (qsizetype i = 0; i + 8 <= dati.size();) {
        quint64 lato = qFromBigEndian<quint32>(dati.data() + i);
        // A size of 1 is followed by the real one in 64 bits, as a large photo's data box has it;
        // 0 is a last box that runs to the end.
        if (lato == 1 && i + 16 <= dati.size())
            lato = qFromBigEndian<quint64>(dati.data() + i + 8);
        else if (lato == 0)
            lato = quint64(dati.size() - i);
        if (lato < 8 || lato > quint64(dati.size() - i))
            return false;
        if (Marca(dati, i + 4) == "meta") {
            qint64 idat = -1;
            qsizetype inizioIdat = -1;
            qsizetype iloc = -1;
            qsizetype finIloc = -1;
            qsizetype iinf = -1;
            qsizetype finIinf = -1;
            for (qsizetype j = i + 12; j + 8 <= i + qsizetype(lato);) {
                const quint64 figlio = qFromBigEndian<quint32>(dati.data() + j);
                if (figlio < 8 || figlio > quint64(i + qsizetype(lato) - j))
                    return false;
                if (Marca(dati, j + 4) == "idat") {
                    idat = qint64(figlio) - 8;
                    inizioIdat = j + 8;
                }
                if (Marca(dati, j + 4) == "iinf") {
                    iinf = j + 8;
                    finIinf = j + qsizetype(figlio);
                }
                if (Marca(dati, j + 4) == "iloc") {
                    iloc = j + 8;
                    finIloc = j + qsizetype(figlio);
                }
                j += qsizetype(figlio);
            }
            QList<Estensione> prime;
            if (iloc < 0 || !EstensioniNelFile(dati, iloc, finIloc, idat, prime))
                return false;
            const QList<Composto> composti = iinf >= 0 ? ElementiComposti(dati, iinf, finIinf) : QList<Composto>();
            for (const Estensione& e : prime) {
                const auto composto =
                    std::find_if(composti.cbegin(), composti.cend(), [&e](const Composto& c) { return c.id == e.id; });
                if (composto == composti.cend() || e.metodo == 2)
                    continue;
                const qsizetype dove = qsizetype(e.da) + (e.metodo == 1 ? inizioIdat : 0);
                const qsizetype fine =
                    e.quanto == 0 ? (e.metodo == 1 ? inizioIdat + idat : dati.size()) : dove + qsizetype(e.quanto);
                if (!TelaEntroIlLimite(dati, dove, fine, composto->sovrapposto))
                    return false;
            }
            return true;
        }
        i += qsizetype(lato);
    }
    return false;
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
    if (!ScatoleNelFile(dati))
        return foto;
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
