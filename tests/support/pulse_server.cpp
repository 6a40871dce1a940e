// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/pulse_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ServerAudioPrivato::ServerAudioPrivato(int microfonoHertz_) : microfonoHertz(microfonoHertz_) {}

ServerAudioPrivato::~ServerAudioPrivato()
{
    if (server.state() != QProcess::NotRunning) {
        server.terminate();
        if (!server.waitForFinished(5000)) {
            server.kill();
            server.waitForFinished();
        }
    }
    // The pipe's last writer is gone with the server, so the recorder's read returns.
    fermo = true;
    if (registratore.joinable())
        registratore.join();
}

bool ServerAudioPrivato::Avvia(QString* motivo)
{
    const QString programma = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (programma.isEmpty()) {
        *motivo = QStringLiteral("pulseaudio is not installed");
        return false;
    }
    if (!cartella.isValid()) {
        *motivo = QStringLiteral("no temporary folder for the sound server");
        return false;
    }
    const QString tubo = cartella.filePath(QStringLiteral("uscita.fifo"));
    if (mkfifo(QFile::encodeName(tubo).constData(), 0600) != 0) {
        *motivo = QStringLiteral("cannot make the recording pipe");
        return false;
    }
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // The server keeps its own home and runtime folder, so nothing it writes lands anywhere else.
    for (const char* nome : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
        ambiente.insert(QString::fromLatin1(nome), cartella.path());
    ambiente.remove(QStringLiteral("PULSE_SERVER"));
    server.setProcessEnvironment(ambiente);
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.setStandardOutputFile(cartella.filePath(QStringLiteral("server.log")));
    QStringList microfono;
    // The first source the server has: a client that sees no default takes the first one.
    if (microfonoHertz > 0)
        microfono = {QStringLiteral("-L"),
                     QStringLiteral("module-sine-source source_name=microfono rate=%1 frequency=%2")
                         .arg(Frequenza)
                         .arg(microfonoHertz)};
    server.start(
        programma,
        QStringList{QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("--log-target=stderr")}
            + microfono
            + QStringList{
                QStringLiteral("-L"),
                QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=%1")
                    .arg(cartella.filePath(QStringLiteral("native"))),
                QStringLiteral("-L"),
                QStringLiteral("module-pipe-sink file=%1 sink_name=registrazione format=s16le rate=%2 channels=1 "
                               "use_system_clock_for_timing=yes")
                    .arg(tubo)
                    .arg(Frequenza),
                // With no stream playing, the pipe sink runs up to the pipe's size (0.7 s) ahead of
                // the clock and cannot take back what it wrote; a stream of silence that asks for
                // 10 ms keeps it within that of the clock all the time, so that the recording's
                // sample count tells when each sound was mixed.
                QStringLiteral("-L"), QStringLiteral("module-null-source source_name=silenzio"), QStringLiteral("-L"),
                QStringLiteral("module-loopback source=silenzio sink=registrazione latency_msec=10")});
    if (!server.waitForStarted(10000)) {
        *motivo = QStringLiteral("pulseaudio does not start");
        return false;
    }
    // A loaded machine may take seconds to bring a server up.
    const QDeadlineTimer scadenza(20000);
    while (!QFileInfo(cartella.filePath(QStringLiteral("native"))).exists()) {
        if (server.state() == QProcess::NotRunning || scadenza.hasExpired()) {
            QFile registro(cartella.filePath(QStringLiteral("server.log")));
            registro.open(QIODevice::ReadOnly);
            *motivo =
                QStringLiteral("pulseaudio did not start: ") + QString::fromLocal8Bit(registro.readAll().right(400));
            return false;
        }
        QThread::msleep(20);
    }
    // The server holds the pipe open for writing from the moment its sink exists.
    const int descrittore = open(QFile::encodeName(tubo).constData(), O_RDONLY);
    if (descrittore < 0) {
        *motivo = QStringLiteral("cannot read the recording pipe");
        return false;
    }
    registratore = std::thread([this, descrittore] { Registra(descrittore); });
    // The socket comes before the sink and the stream of silence, which the server loads after it.
    // Until the silence plays, the sink runs ahead of the clock, and a cue played then is in the
    // recording at once, whole, whatever stops it later: wait for that stream.
    const QString pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
    if (pactl.isEmpty()) {
        *motivo = QStringLiteral("pactl is missing");
        return false;
    }
    QProcessEnvironment cliente = QProcessEnvironment::systemEnvironment();
    cliente.insert(QStringLiteral("PULSE_SERVER"), Indirizzo());
    cliente.insert(QStringLiteral("PULSE_COOKIE"), Biscotto());
    for (;;) {
        QProcess elenco;
        elenco.setProcessEnvironment(cliente);
        elenco.start(pactl, {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
        if (elenco.waitForFinished(10000) && elenco.exitCode() == 0
            && !elenco.readAllStandardOutput().trimmed().isEmpty())
            break;
        if (server.state() == QProcess::NotRunning || scadenza.hasExpired()) {
            *motivo = QStringLiteral("the sound server's stream of silence did not start");
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

void ServerAudioPrivato::Registra(int descrittore)
{
    QByteArray blocco(64 * 1024, Qt::Uninitialized);
    while (!fermo) {
        const ssize_t letti = read(descrittore, blocco.data(), blocco.size());
        if (letti < 0 && errno == EINTR)
            continue;
        if (letti <= 0)
            break;
        const auto quando = Orologio::now();
        const std::lock_guard<std::mutex> chiave(guardia);
        registrazione.append(blocco.constData(), letti);
        letture.append({quando, registrazione.size() / 2});
    }
    close(descrittore);
}

QString ServerAudioPrivato::Indirizzo() const
{
    return QStringLiteral("unix:") + cartella.filePath(QStringLiteral("native"));
}

QString ServerAudioPrivato::Biscotto() const
{
    return cartella.filePath(QStringLiteral("cookie"));
}

void ServerAudioPrivato::ImpostaPerQuestoProcesso() const
{
    qputenv("PULSE_SERVER", Indirizzo().toLocal8Bit());
    // The client library would otherwise make a cookie file in the user's home.
    qputenv("PULSE_COOKIE", Biscotto().toLocal8Bit());
}

qint64 ServerAudioPrivato::Campioni() const
{
    const std::lock_guard<std::mutex> chiave(guardia);
    return registrazione.size() / 2;
}

QByteArray ServerAudioPrivato::Registrazione() const
{
    const std::lock_guard<std::mutex> chiave(guardia);
    return registrazione;
}

QList<ServerAudioPrivato::Lettura> ServerAudioPrivato::Letture() const
{
    const std::lock_guard<std::mutex> chiave(guardia);
    return letture;
}
