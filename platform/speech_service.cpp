// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech_service.h"

#include "platform/log_categories.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {
// The service answers within a second on an idle machine; a loaded one is given time.
constexpr int AttesaAvvioMs = 15000;

bool InAscolto(const QString& percorso)
{
    const QByteArray nome = QFile::encodeName(percorso);
    sockaddr_un indirizzo{};
    if (nome.size() >= static_cast<qsizetype>(sizeof indirizzo.sun_path))
        return false;
    indirizzo.sun_family = AF_UNIX;
    std::memcpy(indirizzo.sun_path, nome.constData(), static_cast<size_t>(nome.size()));
    const int presa = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (presa < 0)
        return false;
    const bool risponde = ::connect(presa, reinterpret_cast<const sockaddr*>(&indirizzo), sizeof indirizzo) == 0;
    ::close(presa);
    return risponde;
}
} // namespace

void SenzaFileEreditati(QProcess& processo)
{
    // Runs in the child between fork and exec, where only async-signal-safe calls may be made. The
    // files are marked rather than closed, so that QProcess still hears of an exec that fails.
    processo.setChildProcessModifier([] {
        if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
            return;
        rlimit limite{};
        const rlim_t fine =
            ::getrlimit(RLIMIT_NOFILE, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY ? limite.rlim_cur : 65536;
        for (rlim_t descrittore = 3; descrittore < fine; ++descrittore)
            ::fcntl(int(descrittore), F_SETFD, FD_CLOEXEC);
    });
}

QStringList ArgomentiServizioVoce(const QString& presa)
{
    // The socket the speech library would name itself, which the service checks against its own
    // configuration; log level 0 writes no line at all, not even the voice lists that every
    // client's connection otherwise adds.
    return {QStringLiteral("--spawn"),
            QStringLiteral("--communication-method"),
            QStringLiteral("unix_socket"),
            QStringLiteral("--socket-path"),
            presa,
            QStringLiteral("--timeout"),
            QStringLiteral("60"),
            QStringLiteral("--log-level"),
            QStringLiteral("0")};
}

QString SocketServizioDaAvviare(const QProcessEnvironment& ambiente)
{
    if (ambiente.contains(QStringLiteral("SPEECHD_ADDRESS")) || ambiente.contains(QStringLiteral("SPEECHD_CMD")))
        return {};
    // The folder the speech library takes: the runtime folder, else the cache folder.
    QString cartella = ambiente.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (cartella.isEmpty())
        cartella = ambiente.value(QStringLiteral("XDG_CACHE_HOME"));
    if (cartella.isEmpty() && !ambiente.value(QStringLiteral("HOME")).isEmpty())
        cartella = ambiente.value(QStringLiteral("HOME")) + QStringLiteral("/.cache");
    if (cartella.isEmpty() || !QDir::isAbsolutePath(cartella))
        return {};
    const QString presa = cartella + QStringLiteral("/speech-dispatcher/speechd.sock");
    return InAscolto(presa) ? QString() : presa;
}

void AvviaServizioVoce()
{
    const QString presa = SocketServizioDaAvviare(QProcessEnvironment::systemEnvironment());
    if (presa.isEmpty() || !QFileInfo(QString::fromLatin1(ComandoServizioVoce)).isExecutable())
        return;
    // The service forks into the background once its socket listens; the command itself ends then.
    QProcess servizio;
    SenzaFileEreditati(servizio);
    servizio.setStandardInputFile(QProcess::nullDevice());
    servizio.setStandardOutputFile(QProcess::nullDevice());
    servizio.setStandardErrorFile(QProcess::nullDevice());
    servizio.start(QString::fromLatin1(ComandoServizioVoce), ArgomentiServizioVoce(presa));
    if (!servizio.waitForFinished(AttesaAvvioMs)) {
        qCWarning(RegistroVoce) << "the speech service did not start in time; the speech library will try";
        servizio.kill();
        servizio.waitForFinished();
        return;
    }
    if (servizio.exitStatus() != QProcess::NormalExit || servizio.exitCode() != 0 || !InAscolto(presa))
        qCWarning(RegistroVoce) << "the speech service did not start, exit code" << servizio.exitCode();
}
