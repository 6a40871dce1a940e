// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/audio_file.h"
#include "authoring/voice_processing.h"
#include "authoring/voice_recorder.h"
#include "platform/wav_check.h"
#include "tests/support/file_builders.h"
#include "tests/support/pulse_server.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <numbers>

namespace {

// Silence, then a voice-like sound (a tone whose level rises and falls four times a second, as
// syllables do), then silence again.
CampioniVoce Voce(int frequenza, double primaSecondi, double voceSecondi, double dopoSecondi, double ampiezza,
                  double rumore = 0)
{
    CampioniVoce voce{frequenza, {}};
    // Counts are cut to whole samples: 1.5 seconds at 44100 Hz give 66150.
    const auto quanti = [frequenza](double secondi) { return qsizetype(secondi * frequenza); };
    // A fixed seed, so that each call makes the same noise and a failure can be repeated.
    unsigned seme = 12345;
    const auto fruscio = [&seme, rumore] {
        // Unsigned arithmetic wraps by definition, so the overflow here is part of the generator.
        // Sixteen bits of the middle, 0 to 65535, become a value from -1 to just under 1, scaled
        // by rumore; with rumore at 0 the silence is exact.
        seme = seme * 1103515245u + 12345u;
        return float(rumore * (double((seme >> 8) & 0xFFFF) / 32768.0 - 1.0));
    };
    for (qsizetype i = 0; i < quanti(primaSecondi); ++i)
        voce.campioni.append(fruscio());
    for (qsizetype i = 0; i < quanti(voceSecondi); ++i) {
        const double t = double(i) / frequenza;
        // The level swings between 0.10 and 1.00, so the voice never falls quite silent between
        // two syllables and the loudest point is about ampiezza.
        const double sillabe = 0.55 + 0.45 * std::sin(2 * std::numbers::pi * 4 * t);
        voce.campioni.append(float(ampiezza * sillabe * std::sin(2 * std::numbers::pi * 220 * t)) + fruscio());
    }
    for (qsizetype i = 0; i < quanti(dopoSecondi); ++i)
        voce.campioni.append(fruscio());
    return voce;
}

// The largest distance from zero, on either side of it; an empty recording gives 0.
float Picco(const CampioniVoce& voce)
{
    float picco = 0;
    for (const float campione : voce.campioni)
        picco = std::max(picco, std::abs(campione));
    return picco;
}

} // namespace

// Needed before a test table can hold recordings: addColumn and QFETCH pass the values through
// Qt's meta-type system.
Q_DECLARE_METATYPE(CampioniVoce)

class ProvaRegistrazioni : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void recordingIsTrimmedAndLevelled_data();
    void recordingIsTrimmedAndLevelled();
    void recordingWithoutVoiceOrTooLongIsRefused_data();
    void recordingWithoutVoiceOrTooLongIsRefused();
    void wavFilesReadBackAsTheirSamples();
    void audioFilesOfEveryKindAreDecoded_data();
    void audioFilesOfEveryKindAreDecoded();
    void audioFileThatIsNoRecordingIsNamed_data();
    void audioFileThatIsNoRecordingIsNamed();
    void microphoneRecordingHoldsWhatItHeard();

private:
    // The microphone of this test: a private sound server's source that hears a 440 Hz tone.
    ServerAudioPrivato server{440};
    // Empty when the sound server runs. Otherwise it holds the reason, which the microphone test
    // gives when it skips itself.
    QString senzaServer;
};

// Qt Test runs this once before the first test. A server that does not start fails nothing here:
// the tests that work on samples and files go on without it.
void ProvaRegistrazioni::initTestCase()
{
    // Before anything of this process reaches for the sound system.
    if (server.Avvia(&senzaServer))
        server.ImpostaPerQuestoProcesso();
}

void ProvaRegistrazioni::recordingIsTrimmedAndLevelled_data()
{
    // Each row streams its values in the order of these columns, and QFETCH finds them by these
    // names.
    QTest::addColumn<CampioniVoce>("voce");
    // The length of the voice alone, without the silence around it.
    QTest::addColumn<double>("secondiVoce");
    QTest::newRow("a quiet voice far from the microphone, 16 kHz") << Voce(16000, 1.0, 3.0, 2.0, 0.02) << 3.0;
    QTest::newRow("a loud voice, nearly clipping, 48 kHz") << Voce(48000, 0.5, 2.0, 0.5, 0.99) << 2.0;
    // The noise runs through the silences too, at a hundredth of the voice's level, so trimming
    // cannot count on samples of exactly zero.
    QTest::newRow("a voice over a fan's hum") << Voce(44100, 1.5, 4.0, 1.0, 0.2, 0.002) << 4.0;
    QTest::newRow("no silence to take away") << Voce(22050, 0, 2.5, 0, 0.3) << 2.5;
}

// Prepares the recording, then reads the finished WAV back and measures that, so the checks are
// made on what would be stored and not on samples in between.
void ProvaRegistrazioni::recordingIsTrimmedAndLevelled()
{
    QFETCH(CampioniVoce, voce);
    QFETCH(double, secondiVoce);
    const RegistrazionePronta pronta = PreparaRegistrazione(voce);
    QVERIFY2(pronta.errore.isEmpty(), qPrintable(pronta.errore));
    // A file the program plays.
    QVERIFY(WavRiproducibile(pronta.wav));
    const std::optional<CampioniVoce> letta = CampioniDaWav(pronta.wav);
    QVERIFY(letta);
    // Levelling and trimming must leave the sampling rate alone, or the voice would play at
    // another speed.
    QCOMPARE(letta->frequenza, voce.frequenza);
    // The voice and a breath of silence each side of it, no more.
    QVERIFY2(letta->Secondi() >= secondiVoce - 0.02 && letta->Secondi() <= secondiVoce + 0.35,
             qPrintable(QString::number(letta->Secondi())));
    // At the one loudness, however loud it was recorded, and never clipping.
    const std::optional<double> volume = Volume(*letta);
    QVERIFY(volume);
    QVERIFY2(std::abs(*volume - VolumeRegistrazioni) < 1.0, qPrintable(QString::number(*volume)));
    // The row recorded at 0.99 peaks above this limit: at t = 0.0625 s both sines are at their
    // extremes. It passes only if its peaks are brought down.
    QVERIFY(Picco(*letta) <= 0.975f);
}

// The rows give a part of the message, enough to tell a recording without voice from one that is
// too long.
void ProvaRegistrazioni::recordingWithoutVoiceOrTooLongIsRefused_data()
{
    QTest::addColumn<CampioniVoce>("voce");
    QTest::addColumn<QString>("errore");
    QTest::newRow("nothing but silence") << Voce(16000, 3, 0, 0, 0) << "nessuna voce";
    // Noise alone, at most 0.0005 from zero: not digital silence, yet it must not pass for a quiet
    // voice.
    QTest::newRow("only the room's faint noise") << Voce(16000, 3, 0, 0, 0, 0.0005) << "nessuna voce";
    QTest::newRow("empty") << CampioniVoce{16000, {}} << "nessuna voce";
    // Five seconds over the limit with no silence to trim. The low rate keeps the row to a million
    // samples.
    QTest::newRow("over two minutes of voice") << Voce(8000, 0, 125, 0, 0.3) << "più di 2 minuti";
}

// A refusal is an empty WAV together with a reason; both halves are checked, since callers could
// look at either.
void ProvaRegistrazioni::recordingWithoutVoiceOrTooLongIsRefused()
{
    QFETCH(CampioniVoce, voce);
    QFETCH(QString, errore);
    const RegistrazionePronta pronta = PreparaRegistrazione(voce);
    QVERIFY(pronta.wav.isEmpty());
    QVERIFY2(pronta.errore.contains(errore), qPrintable(pronta.errore));
}

void ProvaRegistrazioni::wavFilesReadBackAsTheirSamples()
{
    const CampioniVoce voce = Voce(16000, 0.1, 0.5, 0.1, 0.5);
    const std::optional<CampioniVoce> letta = CampioniDaWav(WavDaCampioni(voce));
    QVERIFY(letta);
    QCOMPARE(letta->campioni.size(), voce.campioni.size());
    // One sample in 97 is enough to notice a shift or a wrong scale. The tolerance, 1/16384, is
    // two steps of a 16-bit sample.
    for (qsizetype i = 0; i < voce.campioni.size(); i += 97)
        QVERIFY(std::abs(letta->campioni[i] - voce.campioni[i]) < 1.0f / 16384);
    // A phone's stereo 8-bit file: the two channels mixed into one.
    QByteArray campioni;
    // 8-bit WAV samples are unsigned around 128: 0xC0 is 64 above the middle and 0x40 is 64 below,
    // so the mix of each pair is exactly 0.
    for (int i = 0; i < 100; ++i)
        campioni += QByteArray("\xC0\x40", 2);
    const std::optional<CampioniVoce> stereo = CampioniDaWav(Wav(1, 2, 11025, 8, campioni));
    QVERIFY(stereo);
    // Two hundred bytes are a hundred stereo frames. Reading the channels as one stream would give
    // 200 samples.
    QCOMPARE(stereo->campioni.size(), 100);
    QCOMPARE(stereo->campioni.constFirst(), 0.0f);
    // Not a WAV file the program plays.
    QVERIFY(!CampioniDaWav(Wav(3, 1, 16000, 32, Silenzio(400))));
}

void ProvaRegistrazioni::audioFilesOfEveryKindAreDecoded_data()
{
    QTest::addColumn<QString>("estensione");
    // Options for sox, rate and channel count, that go just before the output path and so apply to
    // the file written.
    QTest::addColumn<QStringList>("formato");
    QTest::newRow("WAV, stereo 44.1 kHz")
        << "wav"
        << QStringList{QStringLiteral("-r"), QStringLiteral("44100"), QStringLiteral("-c"), QStringLiteral("2")};
    QTest::newRow("OGG Vorbis, mono 48 kHz")
        << "ogg"
        << QStringList{QStringLiteral("-r"), QStringLiteral("48000"), QStringLiteral("-c"), QStringLiteral("1")};
    QTest::newRow("FLAC, mono 16 kHz") << "flac"
                                       << QStringList{QStringLiteral("-r"), QStringLiteral("16000"),
                                                      QStringLiteral("-c"), QStringLiteral("1")};
}

void ProvaRegistrazioni::audioFilesOfEveryKindAreDecoded()
{
    QFETCH(QString, estensione);
    QFETCH(QStringList, formato);
    QTemporaryDir cartella;
    // sox picks the kind of file from this extension.
    const QString percorso = cartella.filePath(QStringLiteral("parte.") + estensione);
    // Two seconds of a 440 Hz tone, made by the sound tool the sample sounds were made with.
    QProcess sox;
    // The order matters to sox: -n stands for no input file, the format options belong to the path
    // after them, and the effects come last.
    sox.start(QStringLiteral("sox"),
              QStringList{QStringLiteral("-n")} + formato
                  + QStringList{percorso, QStringLiteral("synth"), QStringLiteral("2"), QStringLiteral("sine"),
                                QStringLiteral("440"), QStringLiteral("vol"), QStringLiteral("0.5")});
    // A missing sox ends up here as well as one built without the format, so neither counts as a
    // failure of the decoder.
    if (!sox.waitForFinished(60000) || sox.exitCode() != 0)
        QSKIP("sox cannot write this kind of file here");
    const EsitoFileAudio letto = LeggiFileAudio(percorso);
    QVERIFY2(letto.voce, qPrintable(letto.errore));
    QVERIFY2(std::abs(letto.voce->Secondi() - 2.0) < 0.1, qPrintable(QString::number(letto.voce->Secondi())));
    // The tone is there: as many sign changes as a 440 Hz sine has.
    int cambi = 0;
    // A sine crosses zero twice a cycle, so 440 Hz gives 880 changes a second, about 1760 in the
    // two seconds.
    for (qsizetype i = 1; i < letto.voce->campioni.size(); ++i)
        cambi += (letto.voce->campioni[i - 1] < 0) != (letto.voce->campioni[i] < 0);
    QVERIFY2(std::abs(cambi / letto.voce->Secondi() - 880) < 20, qPrintable(QString::number(cambi)));
}

void ProvaRegistrazioni::audioFileThatIsNoRecordingIsNamed_data()
{
    // Two values are not written to the file but tell the test what to put at the path: <cartella>
    // makes a folder and <niente> leaves nothing there.
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QString>("errore");
    QTest::newRow("a text file called .mp3") << QByteArray("C'era una volta") << "non è una registrazione";
    QTest::newRow("an empty file") << QByteArray() << "non è una registrazione";
    QTest::newRow("a folder") << QByteArray("<cartella>") << "non è un file";
    QTest::newRow("gone") << QByteArray("<niente>") << "non c'è più";
}

void ProvaRegistrazioni::audioFileThatIsNoRecordingIsNamed()
{
    QFETCH(QByteArray, contenuto);
    QFETCH(QString, errore);
    QTemporaryDir cartella;
    // The path has the same .mp3 name in all rows, so only what stands there can lead to a
    // different message.
    const QString percorso = cartella.filePath(QStringLiteral("voce.mp3"));
    if (contenuto == "<cartella>") {
        QVERIFY(QDir().mkpath(percorso));
    } else if (contenuto != "<niente>") {
        // The file lives in this block only, so it is flushed and closed before LeggiFileAudio
        // opens the path.
        QFile file(percorso);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contenuto);
    }
    const EsitoFileAudio letto = LeggiFileAudio(percorso);
    QVERIFY(!letto.voce);
    QVERIFY2(letto.errore.contains(errore), qPrintable(letto.errore));
}

void ProvaRegistrazioni::microphoneRecordingHoldsWhatItHeard()
{
    if (!senzaServer.isEmpty())
        QSKIP(qPrintable(senzaServer));
    RegistratoreVoce registratore;
    // Attached before the recorder starts, so that no level is missed. The first argument is the
    // level, the second the seconds heard so far.
    QSignalSpy livelli(&registratore, &RegistratoreVoce::Livello);
    const QString errore = registratore.Avvia();
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    QVERIFY(registratore.Registra());
    // A second and a half heard, however slowly a loaded machine delivers it.
    QTRY_VERIFY_WITH_TIMEOUT(!livelli.isEmpty() && livelli.constLast().at(1).toDouble() >= 1.5, 60000);
    const CampioniVoce sentita = registratore.Ferma();
    // Once stopped, the recorder no longer reports that it is recording.
    QVERIFY(!registratore.Registra());
    QVERIFY(sentita.Secondi() >= 1.5);
    // The meter moved with the tone.
    double piuAlto = 0;
    for (const QList<QVariant>& livello : livelli)
        piuAlto = std::max(piuAlto, livello.at(0).toDouble());
    QVERIFY(piuAlto > 0.05);
    // The tone is in the recording: as many sign changes a second as a 440 Hz sine has.
    const qsizetype da = sentita.campioni.size() / 4;
    const qsizetype a = sentita.campioni.size() * 3 / 4;
    int cambi = 0;
    for (qsizetype i = da + 1; i < a; ++i)
        cambi += (sentita.campioni[i - 1] < 0) != (sentita.campioni[i] < 0);
    // Divided by the length of that half: 12800 samples at 16000 Hz are 0.8 s, where 704 changes
    // make 880 a second.
    const double alSecondo = cambi / (double(a - da) / sentita.frequenza);
    QVERIFY2(std::abs(alSecondo - 880) < 30, qPrintable(QString::number(alSecondo)));
    // And it is stored at the one loudness.
    const RegistrazionePronta pronta = PreparaRegistrazione(sentita);
    QVERIFY2(pronta.errore.isEmpty(), qPrintable(pronta.errore));
    const std::optional<double> volume = Volume(*CampioniDaWav(pronta.wav));
    QVERIFY(volume && std::abs(*volume - VolumeRegistrazioni) < 1.0);
}

int main(int argc, char** argv)
{
    // Done before the application object exists and before a test decodes a file.
    PreparaDecodificaAudio();
    QCoreApplication applicazione(argc, argv);
    // Created after the application and destroyed before it, together with the private sound
    // server it holds.
    ProvaRegistrazioni prova;
    return QTest::qExec(&prova, argc, argv);
}
#include "test_voice_recording.moc"
