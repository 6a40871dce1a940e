// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wav_check.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {
// The chunks before the sound data are small; a header this far in is not a cue.
constexpr qint64 TestaMassima = 64 * 1024;

// WAV numbers are little-endian and can start at any byte, so Qt assembles them instead of a
// pointer cast. The caller must have checked that four bytes are there.
quint32 Parola32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

quint16 Parola16(const char* p)
{
    return qFromLittleEndian<quint16>(p);
}

// A duration means something only for a playable file; the other outcomes leave durataMs at 0,
// which would pass for a very short sound.
std::optional<qint64> Durata(const EsameWav& esame)
{
    if (esame.esito != EsameWav::Esito::Riproducibile)
        return std::nullopt;
    return esame.durataMs;
}
} // namespace

EsameWav EsaminaWav(const QString& percorso)
{
    const QFileInfo info(percorso);
    if (!info.isFile())
        return {};
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Only the head is read, so the real size goes along to check what the data chunk claims.
    const qint64 dimensione = file.size();
    return EsaminaWav(file.read(TestaMassima), dimensione);
}

EsameWav EsaminaWav(const QByteArray& testa, qint64 dimensione)
{
    EsameWav esame;
    // Bytes 4 to 7, the size the file gives for itself, are not looked at.
    if (testa.size() < 12 || !testa.startsWith("RIFF") || testa.mid(8, 4) != "WAVE")
        return esame;
    bool conFormato = false;
    bool formatoBuono = false;
    qint64 bytePerSecondo = 0;
    qint64 posizione = 12;
    // Walks chunk by chunk while a whole 8-byte chunk header fits in the head; running out leaves
    // the outcome at NonWav.
    while (posizione + 8 <= testa.size()) {
        const char* pezzo = testa.constData() + posizione;
        const QByteArray nome(pezzo, 4);
        // Held in 64 bits, so that adding a length near 4 GiB to a position cannot wrap.
        const qint64 lunghezza = Parola32(pezzo + 4);
        const qint64 inizio = posizione + 8;
        if (nome == "fmt ") {
            if (lunghezza < 16 || inizio + 16 > testa.size())
                return esame;
            const char* f = testa.constData() + inizio;
            esame.formato = Parola16(f);
            esame.canali = Parola16(f + 2);
            esame.frequenza = Parola32(f + 4);
            const quint16 allineamento = Parola16(f + 12);
            esame.bit = Parola16(f + 14);
            conFormato = true;
            // Stereo at 16 bits needs an alignment of 2 * 16 / 8 = 4. Passing this also keeps
            // bytePerSecondo above zero for the division below.
            formatoBuono = esame.formato == 1 && (esame.canali == 1 || esame.canali == 2)
                           && (esame.bit == 8 || esame.bit == 16) && esame.frequenza >= 1000
                           && esame.frequenza <= 192000 && allineamento == esame.canali * esame.bit / 8;
            bytePerSecondo = qint64(esame.frequenza) * allineamento;
        } else if (nome == "data") {
            if (!conFormato)
                return esame;
            if (!formatoBuono)
                esame.esito = EsameWav::Esito::NonPcm;
            else if (lunghezza <= 0)
                esame.esito = EsameWav::Esito::SenzaSuono;
            else if (inizio + lunghezza > dimensione)
                esame.esito = EsameWav::Esito::Troncato;
            else {
                esame.esito = EsameWav::Esito::Riproducibile;
                // At 44100 Hz, stereo, 16 bits, a second takes 176400 bytes, so 88200 bytes give
                // 500 ms.
                esame.durataMs = lunghezza * 1000 / bytePerSecondo;
            }
            return esame;
        }
        // Chunks are padded to an even length.
        posizione = inizio + lunghezza + (lunghezza & 1);
    }
    return esame;
}

std::optional<qint64> DurataWavMs(const QString& percorso)
{
    return Durata(EsaminaWav(percorso));
}

std::optional<qint64> DurataWav(const QByteArray& testa, qint64 dimensione)
{
    return Durata(EsaminaWav(testa, dimensione));
}

bool WavRiproducibile(const QString& percorso)
{
    return DurataWavMs(percorso).has_value();
}

bool WavRiproducibile(const QByteArray& dati)
{
    // The size passed is that of all the bytes, not of the shortened head, or long sounds would
    // count as cut short.
    return DurataWav(dati.left(TestaMassima), dati.size()).has_value();
}
