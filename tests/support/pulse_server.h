// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

// A PulseAudio server of this test's own, on a private socket and runtime folder, playing into a
// pipe whose samples (mono, 16-bit, 44100 Hz) are recorded as they come. The user's server is
// never touched.
class ServerAudioPrivato
{
public:
    using Orologio = std::chrono::steady_clock;
    static constexpr int Frequenza = 44100;

    // With microfonoHertz, the server also has a microphone, its default input, that hears a steady
    // sine of that pitch.
    explicit ServerAudioPrivato(int microfonoHertz = 0);
    ~ServerAudioPrivato();

    // Starts the server and the recording. False, with the reason, where pulseaudio is not
    // installed or does not start.
    bool Avvia(QString* motivo);
    // PULSE_SERVER and PULSE_COOKIE for a process that is to play on this server.
    QString Indirizzo() const;
    QString Biscotto() const;
    // Points this process's sound at the server; call before the first sound is made.
    void ImpostaPerQuestoProcesso() const;

    // Samples recorded so far.
    qint64 Campioni() const;
    // The recording and, for every read from the pipe, the moment it returned and the samples
    // recorded by then.
    struct Lettura
    {
        Orologio::time_point quando;
        qint64 campioni;
    };
    QByteArray Registrazione() const;
    QList<Lettura> Letture() const;

private:
    void Registra(int descrittore);

    int microfonoHertz;
    QTemporaryDir cartella;
    QProcess server;
    std::thread registratore;
    std::atomic<bool> fermo{false};
    mutable std::mutex guardia;
    QByteArray registrazione;
    QList<Lettura> letture;
};
