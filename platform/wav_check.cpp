// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wav_check.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {
quint32 Parola32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

quint16 Parola16(const char* p)
{
    return qFromLittleEndian<quint16>(p);
}
} // namespace

std::optional<qint64> DurataWavMs(const QString& percorso)
{
    const QFileInfo info(percorso);
    if (!info.isFile())
        return std::nullopt;
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 dimensione = file.size();
    // The chunks before the sound data are small; a header this far in is not a cue.
    return DurataWav(file.read(64 * 1024), dimensione);
}

std::optional<qint64> DurataWav(const QByteArray& testa, qint64 dimensione)
{
    if (testa.size() < 12 || !testa.startsWith("RIFF") || testa.mid(8, 4) != "WAVE")
        return std::nullopt;
    bool formatoBuono = false;
    qint64 bytePerSecondo = 0;
    qint64 posizione = 12;
    while (posizione + 8 <= testa.size()) {
        const char* pezzo = testa.constData() + posizione;
        const QByteArray nome(pezzo, 4);
        const qint64 lunghezza = Parola32(pezzo + 4);
        const qint64 inizio = posizione + 8;
        if (nome == "fmt ") {
            if (lunghezza < 16 || inizio + 16 > testa.size())
                return std::nullopt;
            const char* f = testa.constData() + inizio;
            const quint16 tipo = Parola16(f);
            const quint16 canali = Parola16(f + 2);
            const quint32 frequenza = Parola32(f + 4);
            const quint16 allineamento = Parola16(f + 12);
            const quint16 bit = Parola16(f + 14);
            formatoBuono = tipo == 1 && (canali == 1 || canali == 2) && (bit == 8 || bit == 16) && frequenza >= 1000
                           && frequenza <= 192000 && allineamento == canali * bit / 8;
            bytePerSecondo = qint64(frequenza) * allineamento;
        } else if (nome == "data") {
            if (!formatoBuono || lunghezza <= 0 || inizio + lunghezza > dimensione)
                return std::nullopt;
            return lunghezza * 1000 / bytePerSecondo;
        }
        // Chunks are padded to an even length.
        posizione = inizio + lunghezza + (lunghezza & 1);
    }
    return std::nullopt;
}

bool WavRiproducibile(const QString& percorso)
{
    return DurataWavMs(percorso).has_value();
}

bool WavRiproducibile(const QByteArray& dati)
{
    return DurataWav(dati.left(64 * 1024), dati.size()).has_value();
}
