// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/voice_place.h"

#include "authoring/audio_file.h"
#include "platform/wav_check.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaDevices>
#include <QProgressBar>
#include <QPushButton>
#include <QtConcurrent>
#include <QtEndian>

#include <cmath>

namespace {

// A stored recording is a few megabytes at most; a larger file at its place is not read to be heard.
constexpr qint64 MassimoAscolto = 64LL * 1024 * 1024;

// Gives one decimal, so 3.24 reads as "3.2 s".
QString Secondi(double secondi)
{
    return QStringLiteral("%1 s").arg(secondi, 0, 'f', 1);
}

} // namespace

PostoVoce::PostoVoce(const QString& cosa_, const QString& diCosa_, QWidget* genitore)
    : QWidget(genitore),
      cosa(cosa_),
      diCosa(diCosa_),
      registra(new QPushButton(QStringLiteral("● Registra"), this)),
      ascolta(new QPushButton(QStringLiteral("▶ Ascolta"), this)),
      togli(new QPushButton(QStringLiteral("Togli"), this)),
      daFile(new QPushButton(QStringLiteral("Da un file…"), this)),
      livello(new QProgressBar(this)),
      descrizione(new QLabel(this))
{
    registra->setToolTip(QStringLiteral("Leggi %1 al microfono; premi di nuovo quando hai finito.").arg(cosa));
    daFile->setToolTip(
        QStringLiteral("Prendi la registrazione %1 da un file del telefono o del computer.").arg(diCosa));
    livello->setRange(0, 100);
    livello->setTextVisible(false);
    livello->setFixedWidth(90);
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    for (QWidget* controllo : std::initializer_list<QWidget*>{registra, livello, ascolta, togli, daFile, descrizione})
        riga->addWidget(controllo);
    riga->addStretch();
    connect(registra, &QPushButton::clicked, this, &PostoVoce::RegistraOFerma);
    connect(ascolta, &QPushButton::clicked, this, &PostoVoce::Ascolta);
    connect(togli, &QPushButton::clicked, this, &PostoVoce::Togli);
    connect(daFile, &QPushButton::clicked, this, &PostoVoce::SceltaFileChiesta);
    connect(&registratore, &RegistratoreVoce::Livello, this, [this](double picco, double secondi) {
        // The meter reads in decibels, as the ear hears: -60 dB empty, 0 dB full.
        const double db = picco > 0 ? 20 * std::log10(picco) : -60;
        // A peak of 0.1 is -20 dB, so (-20 + 60) / 60 * 100 gives 66 on the bar. The clamp holds
        // peaks quieter than -60 dB at 0.
        livello->setValue(int(std::clamp((db + 60) / 60 * 100, 0.0, 100.0)));
        descrizione->setText(QStringLiteral("Registro… %1").arg(Secondi(secondi)));
    });
    connect(&registratore, &RegistratoreVoce::Interrotta, this, [this](const QString& motivo) {
        if (!motivo.isEmpty())
            emit Rifiutato(motivo);
        RegistraOFerma();
    });
    // Runs back on the window's thread once the worker is done. An empty wav means refusal: nuova
    // and stato are then left alone, so a failed attempt doesn't lose the recording held before
    // it.
    connect(&preparazione, &QFutureWatcher<RegistrazionePronta>::finished, this, [this] {
        const RegistrazionePronta pronta = preparazione.result();
        if (pronta.wav.isEmpty()) {
            emit Rifiutato(QStringLiteral("Non posso usare la registrazione %1: %2.").arg(diCosa, pronta.errore));
        } else {
            nuova = pronta.wav;
            stato = Stato::Nuova;
            emit Cambiato();
        }
        Aggiorna();
        emit LavoroFinito();
    });
    Aggiorna();
}

PostoVoce::~PostoVoce()
{
    // Members are destroyed in reverse order, so lettore and suono go before uscita. Playback has
    // to stop first, while the buffer it reads still exists.
    if (uscita)
        uscita->stop();
    preparazione.waitForFinished();
}

void PostoVoce::MostraFileAttuale(const QString& percorso)
{
    if (uscita)
        uscita->stop();
    // percorsoAttuale stays set while stato moves on to Nuova or Tolta. It records whether the
    // tale has a file of its own, which Togli needs to know later.
    percorsoAttuale = QFileInfo(percorso).isFile() ? percorso : QString();
    stato = percorsoAttuale.isEmpty() ? Stato::Nessuna : Stato::Attuale;
    nuova.clear();
    Aggiorna();
}

// Nessuna and Attuale both answer nullopt. A new recording taken away before it was ever saved
// also ends there, because Togli reaches Tolta only when the tale has a file.
std::optional<QByteArray> PostoVoce::DaSalvare() const
{
    switch (stato) {
    case Stato::Nuova:
        return nuova;
    case Stato::Tolta:
        return QByteArray();
    default:
        return std::nullopt;
    }
}

bool PostoVoce::HaRegistrazione() const
{
    return stato == Stato::Attuale || stato == Stato::Nuova;
}

bool PostoVoce::InLavoro() const
{
    return registratore.Registra() || preparazione.isRunning();
}

// lavoro runs on a pool thread, so it must own copies of what it uses and touch no widget. Callers
// first make sure that no other preparation is running, since the watcher follows one future at a
// time. The text is set here because Aggiorna leaves the description alone during the work.
void PostoVoce::Prepara(std::function<RegistrazionePronta()> lavoro)
{
    descrizione->setText(QStringLiteral("Preparo la registrazione…"));
    preparazione.setFuture(QtConcurrent::run(std::move(lavoro)));
    Aggiorna();
}

void PostoVoce::RegistraOFerma()
{
    if (preparazione.isRunning())
        return;
    if (!registratore.Registra()) {
        // Playback ends before the microphone opens, otherwise the old recording could be heard in
        // the new one.
        if (uscita)
            uscita->stop();
        if (const QString errore = registratore.Avvia(); !errore.isEmpty()) {
            emit Rifiutato(errore);
            return;
        }
        Aggiorna();
        return;
    }
    // Ferma also empties the recorder, so Registra() is already false when Prepara calls Aggiorna.
    // The samples are captured by value and belong to the worker from here on.
    const CampioniVoce sentita = registratore.Ferma();
    livello->setValue(0);
    Prepara([sentita] { return PreparaRegistrazione(sentita); });
}

void PostoVoce::UsaFile(const QString& percorso)
{
    if (InLavoro())
        return;
    // Reading the file happens on the worker as well, so a long one doesn't hold up the window.
    // The error is worded to complete the sentence that the finished handler builds around it.
    Prepara([percorso] {
        const EsitoFileAudio letto = LeggiFileAudio(percorso);
        if (!letto.voce)
            return RegistrazionePronta{
                {}, QStringLiteral("il file \"%1\" %2").arg(QFileInfo(percorso).fileName(), letto.errore)};
        return PreparaRegistrazione(*letto.voce);
    });
}

// An empty array stands for no recording, a file over the limit or one that can't be opened.
// CampioniDaWav finds no samples in it, so Ascolta reports all of these with the same message.
QByteArray PostoVoce::WavDaAscoltare() const
{
    if (stato == Stato::Nuova)
        return nuova;
    if (stato != Stato::Attuale)
        return {};
    QFile file(percorsoAttuale);
    if (file.size() > MassimoAscolto || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void PostoVoce::Ascolta()
{
    if (uscita && uscita->state() == QAudio::ActiveState) {
        uscita->stop();
        Aggiorna();
        return;
    }
    const std::optional<CampioniVoce> voce = CampioniDaWav(WavDaAscoltare());
    if (!voce) {
        emit Rifiutato(QStringLiteral("Non riesco a far sentire la registrazione %1: il file non è un WAV che il "
                                      "programma sa suonare.")
                           .arg(diCosa));
        return;
    }
    QAudioFormat formato;
    formato.setSampleFormat(QAudioFormat::Int16);
    formato.setChannelCount(1);
    formato.setSampleRate(voce->frequenza);
    suono.clear();
    suono.reserve(voce->campioni.size() * 2);
    for (const float campione : voce->campioni) {
        char byte[2];
        // The clamp keeps the product inside the qint16 range: 0.5 becomes 16384, and anything at
        // or below -1 becomes -32767.
        qToLittleEndian(qint16(std::lround(std::clamp(campione, -1.0f, 1.0f) * 32767.0f)), byte);
        suono.append(byte, 2);
    }
    // setBuffer has no effect on an open QBuffer, so the one left open by an earlier playback is
    // closed first. The buffer only points at suono, which is a member because it must last as
    // long as the playback.
    lettore.close();
    lettore.setBuffer(&suono);
    lettore.open(QIODevice::ReadOnly);
    uscita = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), formato);
    // Connected before start so that state changes reach the button. When the samples run out the
    // sink leaves ActiveState, and "Basta" turns back into "Ascolta".
    connect(uscita.get(), &QAudioSink::stateChanged, this, [this] { Aggiorna(); });
    uscita->start(&lettore);
    Aggiorna();
}

void PostoVoce::Togli()
{
    if (InLavoro())
        return;
    if (uscita)
        uscita->stop();
    // Read before stato changes, so that Cambiato isn't emitted when there was nothing to take
    // away.
    const bool cambia = stato == Stato::Nuova || stato == Stato::Attuale;
    // With a file in the tale, taking away a new recording leads to Tolta, not back to Attuale:
    // the file goes too at the next save.
    stato = percorsoAttuale.isEmpty() ? Stato::Nessuna : Stato::Tolta;
    nuova.clear();
    if (cambia)
        emit Cambiato();
    Aggiorna();
}

// Derives every control from the recorder, the preparation, the sink and stato, so it must be
// called after any of them changes.
void PostoVoce::Aggiorna()
{
    const bool registrando = registratore.Registra();
    const bool lavora = preparazione.isRunning();
    const bool suona = uscita && uscita->state() == QAudio::ActiveState;
    registra->setText(registrando
                          ? QStringLiteral("■ Ferma")
                          : (HaRegistrazione() ? QStringLiteral("● Registra di nuovo") : QStringLiteral("● Registra")));
    // Stays enabled while recording, because the same button stops it.
    registra->setEnabled(!lavora);
    ascolta->setText(suona ? QStringLiteral("■ Basta") : QStringLiteral("▶ Ascolta"));
    ascolta->setEnabled(HaRegistrazione() && !registrando && !lavora);
    togli->setEnabled(HaRegistrazione() && !registrando && !lavora);
    daFile->setEnabled(!registrando && !lavora);
    livello->setVisible(registrando);
    // Until the work ends, the description belongs to the level handler or to Prepara.
    if (registrando || lavora)
        return;
    switch (stato) {
    case Stato::Nessuna:
        descrizione->setText(QStringLiteral("Nessuna registrazione: legge la voce del computer"));
        break;
    case Stato::Attuale:
        descrizione->setText(QStringLiteral("La tua voce"));
        break;
    case Stato::Nuova: {
        // The first 64 KiB are passed with the full size, so the whole recording isn't copied just
        // to learn its length. With no duration the text shows 0.0 s.
        const std::optional<qint64> ms = DurataWav(nuova.left(64 * 1024), nuova.size());
        descrizione->setText(QStringLiteral("La tua voce, nuova (%1): si scrive quando salvi")
                                 .arg(Secondi(ms ? double(*ms) / 1000 : 0)));
        break;
    }
    case Stato::Tolta:
        descrizione->setText(QStringLiteral("Registrazione tolta: quando salvi va nel cestino"));
        break;
    }
}
