// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_file.h"
#include "platform/disk_wait.h"
#include "platform/error_reason.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. Kept here rather than asked of
// QStringDecoder, which knows this encoding only when Qt happens to be built with ICU.
constexpr char16_t Cp1252Da80A9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

constexpr qsizetype DimensionePezzo = 64 * 1024;
// MassimoByteTesto is far beyond any tale: a passage of 1 MiB is already hundreds of pages.
// Without it a file with no line end (a failed copy full of zeros, a disk image) would be read
// whole, then decoded at twice its size.
static_assert(MassimoByteTesto % DimensionePezzo == 0);

EsitoRighe Rifiuto(RifiutoTesto tipo, const QString& testo)
{
    EsitoRighe esito;
    esito.rifiuto = tipo;
    esito.errore = testo;
    return esito;
}

// A device reached through a link reads as a device: the kind is that of what the path names.
EsitoRighe RifiutoTipo(const QString& percorso)
{
    struct stat informazioni = {};
    if (::stat(QFile::encodeName(percorso).constData(), &informazioni) == 0
        && (S_ISCHR(informazioni.st_mode) || S_ISBLK(informazioni.st_mode)))
        return Rifiuto(RifiutoTesto::Dispositivo, QStringLiteral("è un dispositivo, non un file"));
    if (QFileInfo(percorso).isDir())
        return Rifiuto(RifiutoTesto::NonRegolare, QStringLiteral("è una cartella, non un file"));
    return Rifiuto(RifiutoTesto::NonRegolare, QStringLiteral("non è un file normale"));
}

EsitoRighe RifiutoErrore(int numeroErrore)
{
    if (numeroErrore == ENOENT)
        return Rifiuto(RifiutoTesto::Mancante, QStringLiteral("non esiste"));
    return Rifiuto(RifiutoTesto::Illeggibile,
                   QStringLiteral("non si può leggere: %1").arg(MotivoItaliano(numeroErrore)));
}

QString DecodificaCp1252(QByteArrayView byte)
{
    QString testo(byte.size(), Qt::Uninitialized);
    QChar* scrivi = testo.data();
    for (const char c : byte) {
        const auto b = static_cast<unsigned char>(c);
        *scrivi++ = QChar(b >= 0x80 && b < 0xA0 ? Cp1252Da80A9F[b - 0x80] : char16_t(b));
    }
    return testo;
}

// Accepts only the shortest form of each scalar value: no overlong forms, no surrogates, nothing
// above U+10FFFF, no sequence cut short. Anything looser would take 1252 text for UTF-8. A mark
// at the start is kept as text: the caller has already taken off the one that names the encoding.
std::optional<QString> DecodificaUtf8Rigorosa(QByteArrayView byte)
{
    QStringDecoder decodificatore(QStringConverter::Utf8,
                                  QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString testo = decodificatore.decode(byte);
    if (decodificatore.hasError())
        return std::nullopt;
    return testo;
}

bool SoloAscii(QByteArrayView byte)
{
    return std::all_of(byte.begin(), byte.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Finds where the wanted lines end in bytes that arrive piece by piece. A CR ending one piece and
// an LF starting the next are one line end, not two.
class ContaRighe
{
public:
    explicit ContaRighe(int massimoRighe) : massimo(massimoRighe) {}

    // Scans byte from da on; returns the position just past the line end of the last wanted
    // line, or -1 while that line has not ended yet.
    qsizetype Scandisci(QByteArrayView byte, qsizetype da)
    {
        for (qsizetype i = da; i < byte.size(); ++i) {
            const char c = byte[i];
            if (c == '\n' && dopoCR) {
                dopoCR = false;
                continue;
            }
            dopoCR = c == '\r';
            if (c == '\r' || c == '\n') {
                if (++finite >= massimo)
                    return i + 1;
            }
        }
        return -1;
    }

    int Finite() const { return finite; }

private:
    int massimo;
    int finite = 0;
    bool dopoCR = false;
};

// Notepad's "Unicode" is UTF-16 with its mark. Its line ends are two bytes each, so its lines
// cannot be counted on the raw bytes.
std::optional<QStringConverter::Encoding> SegnoUtf16(QByteArrayView byte)
{
    if (byte.size() < 2)
        return std::nullopt;
    const auto primo = static_cast<unsigned char>(byte[0]);
    const auto secondo = static_cast<unsigned char>(byte[1]);
    if (primo == 0xFF && secondo == 0xFE)
        return QStringConverter::Utf16LE;
    if (primo == 0xFE && secondo == 0xFF)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

} // namespace

QString DecodificaTesto8Bit(const QByteArray& byte)
{
    const QByteArrayView segno("\xEF\xBB\xBF", 3);
    const QByteArrayView vista(byte);
    if (const auto utf16 = SegnoUtf16(vista)) {
        QStringDecoder decodificatore(*utf16);
        return decodificatore.decode(vista.sliced(2));
    }
    if (vista.startsWith(segno)) {
        const QByteArrayView resto = vista.sliced(segno.size());
        if (auto testo = DecodificaUtf8Rigorosa(resto))
            return *testo;
        // The mark says UTF-8; broken sequences become U+FFFD rather than a different encoding.
        return QString::fromUtf8(resto);
    }
    // Only a multi-byte sequence shows UTF-8; plain ASCII reads the same in both.
    if (SoloAscii(vista))
        return DecodificaCp1252(vista);
    if (auto testo = DecodificaUtf8Rigorosa(vista))
        return *testo;
    return DecodificaCp1252(vista);
}

QStringList DividiRighe(const QString& testo, int massimoRighe)
{
    QStringList righe;
    if (massimoRighe <= 0)
        return righe;
    const qsizetype n = testo.size();
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < n && righe.size() < massimoRighe; ++i) {
        const QChar c = testo.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        righe.append(testo.mid(inizio, i - inizio));
        if (c == u'\r' && i + 1 < n && testo.at(i + 1) == u'\n')
            ++i;
        inizio = i + 1;
    }
    if (righe.size() < massimoRighe && inizio < n)
        righe.append(testo.mid(inizio));
    return righe;
}

QStringList LeggiRigheDaByte(const QByteArray& byte, int massimoRighe)
{
    if (massimoRighe <= 0)
        return {};
    ContaRighe conta(massimoRighe);
    const qsizetype fine = SegnoUtf16(byte) ? -1 : conta.Scandisci(byte, 0);
    return DividiRighe(DecodificaTesto8Bit(fine < 0 ? byte : byte.left(fine)), massimoRighe);
}

EsitoRighe LeggiRigheFile(const QString& percorso, int massimoRighe, AttesaDisco* attesa)
{
    std::optional<AttesaDisco::Misura> misura(std::in_place, attesa);
    // Checked before opening: opening a pipe would block, and reading a device might never end.
    const QFileInfo informazioni(percorso);
    if (informazioni.exists() && !informazioni.isFile())
        return RifiutoTipo(percorso);
    QFile file(percorso);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return RifiutoErrore(errno);
    // Checked again on the open file, in case the path was replaced after the first look.
    if (file.isSequential())
        return RifiutoTipo(percorso);
    EsitoRighe esito;
    if (massimoRighe <= 0) {
        esito.letto = true;
        return esito;
    }

    QByteArray letti;
    letti.reserve(std::min(file.size(), MassimoByteTesto));
    misura.reset();
    ContaRighe conta(massimoRighe);
    qsizetype fine = -1;
    while (fine < 0 && letti.size() < MassimoByteTesto) {
        errno = 0;
        misura.emplace(attesa);
        const QByteArray pezzo = file.read(DimensionePezzo);
        misura.reset();
        if (pezzo.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                return RifiutoErrore(errno);
            break;
        }
        const qsizetype da = letti.size();
        letti.append(pezzo);
        // A UTF-16 file is read up to the limit and split once decoded.
        if (!SegnoUtf16(letti))
            fine = conta.Scandisci(letti, da);
    }
    misura.emplace(attesa);
    const bool tagliato = fine < 0 && letti.size() >= MassimoByteTesto && !file.atEnd();
    file.close();
    misura.reset();
    const EsitoRighe troppoGrande =
        Rifiuto(RifiutoTesto::TroppoGrande,
                QStringLiteral("è troppo grande: le righe da leggere non finiscono entro i primi %1 MB")
                    .arg(MassimoByteTesto / (1024 * 1024)));
    // Cut inside the last wanted line, the file still gives all its lines, the last one shortened.
    // Cut before it, the lines are missing, and decoding what was read would cost twice its size
    // only to refuse it. UTF-16 lines can only be counted once decoded.
    if (tagliato && !SegnoUtf16(letti) && conta.Finite() < massimoRighe - 1)
        return troppoGrande;

    if (fine >= 0)
        letti.truncate(fine);
    esito.righe = DividiRighe(DecodificaTesto8Bit(letti), massimoRighe);
    if (tagliato && esito.righe.size() < massimoRighe)
        return troppoGrande;
    esito.letto = true;
    return esito;
}
