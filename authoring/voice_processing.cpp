// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/voice_processing.h"

#include "platform/wav_check.h"

#include <QtEndian>

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The silence test looks at the level of 10 ms windows.
constexpr double FinestraSecondi = 0.010;
// A window is voice when it is louder than this below the loudest window, and above the floor.
constexpr double SottoIlMassimoDb = 40;
constexpr double PavimentoDb = -55;
// Kept before the first and after the last window of voice.
constexpr double MarginePrimaSecondi = 0.10;
constexpr double MargineDopoSecondi = 0.20;
// The soft limiter leaves samples below this as they are and bends the rest under the ceiling.
constexpr float Ginocchio = 0.70f;
constexpr float Soffitto = 0.97f;

// Zero has no logarithm; -200 stands far below PavimentoDb, so a window of pure zeros counts as
// silence.
double Decibel(double livello)
{
    return livello > 0 ? 20 * std::log10(livello) : -200;
}

struct ChiudiMisura
{
    // ebur128_destroy takes the address of the pointer because it also sets it to null; here that
    // is the local copy.
    void operator()(ebur128_state* stato) const { ebur128_destroy(&stato); }
};

// The curve leaves the knee with slope 1, so there is no audible step, and tanh keeps it from
// passing Soffitto. A sample of 1.0 becomes 0.70 + 0.27 * tanh(0.30 / 0.27), about 0.917.
float Limita(float x)
{
    const float a = std::abs(x);
    if (a <= Ginocchio)
        return x;
    const float resto = Soffitto - Ginocchio;
    const float piegato = Ginocchio + resto * std::tanh((a - Ginocchio) / resto);
    return std::copysign(piegato, x);
}

void Scrivi16(QByteArray& dati, quint16 valore)
{
    char byte[2];
    qToLittleEndian(valore, byte);
    dati.append(byte, 2);
}

void Scrivi32(QByteArray& dati, quint32 valore)
{
    char byte[4];
    qToLittleEndian(valore, byte);
    dati.append(byte, 4);
}

} // namespace

std::optional<CampioniVoce> TogliSilenzi(const CampioniVoce& voce)
{
    // At 16000 Hz a window is 160 samples. The minimum of 1 avoids dividing by zero below, even
    // for a rate of 0, which is refused two lines on.
    const qsizetype finestra = std::max<qsizetype>(1, qsizetype(voce.frequenza * FinestraSecondi));
    const qsizetype finestre = voce.campioni.size() / finestra;
    if (voce.frequenza <= 0 || finestre == 0)
        return std::nullopt;
    QList<double> livelli(finestre);
    double massimo = 0;
    for (qsizetype f = 0; f < finestre; ++f) {
        double somma = 0;
        for (qsizetype i = f * finestra; i < (f + 1) * finestra; ++i)
            somma += double(voce.campioni[i]) * voce.campioni[i];
        livelli[f] = std::sqrt(somma / double(finestra));
        massimo = std::max(massimo, livelli[f]);
    }
    // With the loudest window at -10 dB the threshold is -50. With it at -30 dB the result would
    // be -70, so the floor of -55 applies.
    const double soglia = std::max(Decibel(massimo) - SottoIlMassimoDb, PavimentoDb);
    qsizetype primo = -1;
    qsizetype ultimo = -1;
    for (qsizetype f = 0; f < finestre; ++f) {
        if (Decibel(livelli[f]) < soglia)
            continue;
        if (primo < 0)
            primo = f;
        // Only the first and last loud windows matter, so pauses inside the reading are kept
        // whole.
        ultimo = f;
    }
    if (primo < 0 || Decibel(massimo) < PavimentoDb)
        return std::nullopt;
    // At 16000 Hz with voice in windows 50 to 149, the cut runs from 8000 - 1600 = 6400 to 24000 +
    // 3200 = 27200. The bounds keep the margins inside the recording.
    const qsizetype inizio = std::max<qsizetype>(0, primo * finestra - qsizetype(MarginePrimaSecondi * voce.frequenza));
    const qsizetype fine = std::min<qsizetype>(
        voce.campioni.size(), (ultimo + 1) * finestra + qsizetype(MargineDopoSecondi * voce.frequenza));
    return CampioniVoce{voce.frequenza, voce.campioni.mid(inizio, fine - inizio)};
}

std::optional<double> Volume(const CampioniVoce& voce)
{
    if (voce.frequenza < 8000 || voce.campioni.isEmpty())
        return std::nullopt;
    std::unique_ptr<ebur128_state, ChiudiMisura> misura(ebur128_init(1, unsigned(voce.frequenza), EBUR128_MODE_I));
    if (!misura
        || ebur128_add_frames_float(misura.get(), voce.campioni.constData(), size_t(voce.campioni.size()))
               != EBUR128_SUCCESS)
        return std::nullopt;
    double volume = 0;
    // Pure silence measures as minus infinity with a success code, hence the finite check.
    if (ebur128_loudness_global(misura.get(), &volume) != EBUR128_SUCCESS || !std::isfinite(volume))
        return std::nullopt;
    return volume;
}

CampioniVoce PortaAlVolume(const CampioniVoce& voce)
{
    const std::optional<double> volume = Volume(voce);
    // What can't be measured comes back unchanged, without passing through the limiter.
    if (!volume)
        return voce;
    // A recording at -32 LUFS needs 12 dB, a factor of about 3.98. Peaks bent by Limita afterwards
    // can leave the result slightly under the target.
    const float guadagno = float(std::pow(10.0, (VolumeRegistrazioni - *volume) / 20.0));
    CampioniVoce portata{voce.frequenza, {}};
    portata.campioni.reserve(voce.campioni.size());
    for (const float campione : voce.campioni)
        portata.campioni.append(Limita(campione * guadagno));
    return portata;
}

RegistrazionePronta PreparaRegistrazione(const CampioniVoce& voce)
{
    // Trimming comes first, so that silence at the ends doesn't count towards the longest
    // duration.
    const std::optional<CampioniVoce> tagliata = TogliSilenzi(voce);
    if (!tagliata)
        return {{}, QStringLiteral("nella registrazione non si sente nessuna voce")};
    if (tagliata->Secondi() > SecondiMassimiRegistrazione)
        return {{},
                QStringLiteral("la registrazione dura più di %1 minuti: una parte si legge in meno tempo")
                    .arg(int(SecondiMassimiRegistrazione / 60))};
    // The WAV always has at least its 44-byte header, so an empty wav in the result reliably means
    // refusal.
    return {WavDaCampioni(PortaAlVolume(*tagliata)), {}};
}

QByteArray WavDaCampioni(const CampioniVoce& voce)
{
    const quint32 byteDati = quint32(voce.campioni.size() * 2);
    QByteArray wav;
    wav.reserve(44 + qsizetype(byteDati));
    wav.append("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples. For 16000
    // samples that is 32036.
    Scrivi32(wav, 36 + byteDati);
    wav.append("WAVEfmt ", 8);
    Scrivi32(wav, 16);
    Scrivi16(wav, 1); // PCM
    Scrivi16(wav, 1); // one channel
    Scrivi32(wav, quint32(voce.frequenza));
    Scrivi32(wav, quint32(voce.frequenza) * 2);
    Scrivi16(wav, 2);
    Scrivi16(wav, 16);
    wav.append("data", 4);
    Scrivi32(wav, byteDati);
    for (const float campione : voce.campioni)
        Scrivi16(wav, quint16(qint16(std::lround(std::clamp(campione, -1.0f, 1.0f) * 32767.0f))));
    return wav;
}

std::optional<CampioniVoce> CampioniDaWav(const QByteArray& wav)
{
    if (!WavRiproducibile(wav))
        return std::nullopt;
    // The checked header: the format chunk, then the data chunk, possibly with others between.
    quint16 canali = 0;
    quint16 bit = 0;
    quint32 frequenza = 0;
    qsizetype posizione = 12;
    while (posizione + 8 <= wav.size()) {
        const char* pezzo = wav.constData() + posizione;
        const qsizetype lunghezza = qsizetype(qFromLittleEndian<quint32>(pezzo + 4));
        const qsizetype inizio = posizione + 8;
        if (QByteArray(pezzo, 4) == "fmt ") {
            // Offsets count from the chunk's name: 8 bytes of name and length, then the format
            // tag, with channels at 10, rate at 12 and bits at 22.
            canali = qFromLittleEndian<quint16>(pezzo + 10);
            frequenza = qFromLittleEndian<quint32>(pezzo + 12);
            bit = qFromLittleEndian<quint16>(pezzo + 22);
        } else if (QByteArray(pezzo, 4) == "data") {
            CampioniVoce voce{int(frequenza), {}};
            // One frame across all channels: 16-bit stereo gives 4 bytes. It depends on the format
            // chunk having been read before the data.
            const int passo = canali * bit / 8;
            for (qsizetype i = inizio; i + passo <= inizio + lunghezza; i += passo) {
                float somma = 0;
                for (int c = 0; c < canali; ++c) {
                    const char* s = wav.constData() + i + c * bit / 8;
                    // 16-bit samples are signed, while 8-bit ones are unsigned around 128, so a
                    // byte of 192 becomes 0.5.
                    somma += bit == 16 ? float(qFromLittleEndian<qint16>(s)) / 32768.0f
                                       : (float(quint8(*s)) - 128.0f) / 128.0f;
                }
                voce.campioni.append(somma / float(canali));
            }
            return voce;
        }
        // Chunks are padded to an even length: one of 5 bytes moves the position on by 8 + 5 + 1.
        posizione = inizio + lunghezza + (lunghezza & 1);
    }
    return std::nullopt;
}
