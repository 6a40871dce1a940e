// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/audio_file.h"

#include "platform/error_reason.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioFormat>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <cerrno>

namespace {

// A part read aloud is a minute or two; a file many times that is something else.
constexpr qint64 MassimoFile = 200LL * 1024 * 1024;
constexpr int FrequenzaDecodifica = 44100;
// Decoding a few minutes of sound takes a second or two; a decoder stuck on a broken file is left.
constexpr int AttesaMassimaMs = 30000;
// Samples kept at most: well past the longest part, so that a long file is refused by its length.
constexpr qsizetype MassimiCampioni = qsizetype(FrequenzaDecodifica) * 60 * 10;

// Whether the first bytes are those of a kind of audio file the decoder reads: a decoder handed
// anything else may neither decode nor ever say it failed.
bool SembraAudio(const QByteArray& testa)
{
    if (testa.size() < 12)
        return false;
    const auto byte = [&testa](int i) { return quint8(testa.at(i)); };
    if (testa.startsWith("RIFF") && testa.mid(8, 4) == "WAVE")
        return true;
    if (testa.startsWith("ID3") || testa.startsWith("OggS") || testa.startsWith("fLaC"))
        return true;
    // An MPEG audio frame or an AAC ADTS frame: eleven or twelve bits of sync.
    if (byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0)
        return true;
    // An MP4 container (M4A), whose first box names its type.
    return testa.mid(4, 4) == "ftyp";
}

} // namespace

void PreparaDecodificaAudio()
{
    // The system's other media backend needs plugin packages a school's PC seldom has.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

QString FiltroFileAudio()
{
    return QStringLiteral("Registrazioni (*.wav *.mp3 *.ogg *.oga *.opus *.m4a *.aac *.flac *.WAV *.MP3 *.OGG *.OPUS "
                          "*.M4A *.AAC *.FLAC)");
}

namespace {

// What the file's first bytes and its size decide alone: a refusal, or a plain WAV read whole.
// Nothing when the file is left to the decoder.
std::optional<EsitoFileAudio> EsitoSenzaDecodificare(const QString& percorso, const QFileInfo& info)
{
    if (!info.exists())
        return EsitoFileAudio{std::nullopt, QStringLiteral("il file non c'è più")};
    if (!info.isFile())
        return EsitoFileAudio{std::nullopt, QStringLiteral("non è un file")};
    if (info.size() > MassimoFile)
        return EsitoFileAudio{std::nullopt,
                              QStringLiteral("è troppo grande per essere la registrazione di una parte (%1 MB)")
                                  .arg(info.size() / (1024 * 1024))};
    QFile prova(percorso);
    errno = 0;
    if (!prova.open(QIODevice::ReadOnly))
        return EsitoFileAudio{std::nullopt,
                              QStringLiteral("non riesco a leggerlo (%1)").arg(MotivoItaliano(prova.error(), errno))};
    const QByteArray testa = prova.read(16);
    if (!SembraAudio(testa))
        return EsitoFileAudio{std::nullopt, QStringLiteral("non è una registrazione che riesco a leggere")};
    // A WAV file of the kind the program plays needs no decoder.
    if (testa.startsWith("RIFF") && info.size() <= MassimoFile) {
        prova.seek(0);
        if (std::optional<CampioniVoce> voce = CampioniDaWav(prova.readAll()); voce && !voce->campioni.isEmpty())
            return EsitoFileAudio{std::move(voce), {}};
    }
    return std::nullopt;
}

// The decoder's piece added to the samples, its channels mixed into one.
void AggiungiMono(const QAudioBuffer& pezzo, CampioniVoce& voce)
{
    const QAudioFormat arrivato = pezzo.format();
    voce.frequenza = arrivato.sampleRate();
    const int canali = std::max(1, arrivato.channelCount());
    const qsizetype fotogrammi = pezzo.frameCount();
    for (qsizetype i = 0; i < fotogrammi; ++i) {
        float somma = 0;
        for (int c = 0; c < canali; ++c)
            somma +=
                arrivato.normalizedSampleValue(pezzo.constData<char>() + (i * canali + c) * arrivato.bytesPerSample());
        voce.campioni.append(somma / float(canali));
    }
}

} // namespace

EsitoFileAudio LeggiFileAudio(const QString& percorso)
{
    const QFileInfo info(percorso);
    if (std::optional<EsitoFileAudio> deciso = EsitoSenzaDecodificare(percorso, info))
        return std::move(*deciso);

    QAudioFormat formato;
    formato.setSampleFormat(QAudioFormat::Float);
    formato.setChannelCount(1);
    formato.setSampleRate(FrequenzaDecodifica);

    QEventLoop attesa;
    QAudioDecoder decodificatore;
    decodificatore.setAudioFormat(formato);
    decodificatore.setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    CampioniVoce voce{FrequenzaDecodifica, {}};
    QString errore;
    QObject::connect(&decodificatore, &QAudioDecoder::bufferReady, &attesa, [&] {
        const QAudioBuffer pezzo = decodificatore.read();
        if (!pezzo.isValid())
            return;
        AggiungiMono(pezzo, voce);
        if (voce.campioni.size() > MassimiCampioni) {
            errore = QStringLiteral("dura più di %1 minuti").arg(MassimiCampioni / FrequenzaDecodifica / 60);
            decodificatore.stop();
            attesa.quit();
        }
    });
    QObject::connect(&decodificatore, &QAudioDecoder::finished, &attesa, &QEventLoop::quit);
    QObject::connect(&decodificatore, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &attesa,
                     [&](QAudioDecoder::Error) {
                         errore = QStringLiteral("non è una registrazione che riesco a leggere");
                         attesa.quit();
                     });
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &attesa, [&] {
        errore = QStringLiteral("non sono riuscito a leggerlo in tempo: forse è guasto");
        decodificatore.stop();
        attesa.quit();
    });
    limite.start(AttesaMassimaMs);
    decodificatore.start();
    if (errore.isEmpty() && decodificatore.error() == QAudioDecoder::NoError)
        attesa.exec();
    else if (errore.isEmpty())
        errore = QStringLiteral("non è una registrazione che riesco a leggere");
    if (!errore.isEmpty())
        return {std::nullopt, errore};
    if (voce.campioni.isEmpty())
        return {std::nullopt, QStringLiteral("non contiene nessun suono")};
    return {voce, {}};
}
