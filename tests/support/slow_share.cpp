// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/slow_share.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <csignal>

namespace {
// Whether a FUSE file system answers at this path: the kernel's table of mounts says so
// without a call that would wait for it.
bool Montata(const QString& percorso)
{
    QFile tabella(QStringLiteral("/proc/self/mountinfo"));
    if (!tabella.open(QIODevice::ReadOnly))
        return false;
    const QByteArray cercato = ' ' + QFile::encodeName(percorso) + ' ';
    for (const QByteArray& riga : tabella.readAll().split('\n'))
        if (riga.contains(cercato) && riga.contains("cartella_lenta"))
            return true;
    return false;
}
} // namespace

CartellaLenta::CartellaLenta() = default;

CartellaLenta::~CartellaLenta()
{
    Smonta();
}

bool CartellaLenta::Monta(const QString& sorgente, int ritardoMs, QString* motivo)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
        *motivo = QStringLiteral("/dev/fuse is missing: no FUSE here");
        return false;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("fusermount3")).isEmpty()) {
        *motivo = QStringLiteral("fusermount3 is not installed (Debian package fuse3)");
        return false;
    }
    const QString programma = QStringLiteral(VALDORSA_CARTELLA_LENTA);
    if (!QFileInfo(programma).isExecutable()) {
        *motivo = QStringLiteral("the FUSE program was not built (libfuse3-dev missing)");
        return false;
    }
    const QString punto = Percorso();
    QDir().mkpath(punto);
    servitore.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    servitore.start(programma, {sorgente, punto, QString::number(ritardoMs)});
    if (!servitore.waitForStarted(30000)) {
        *motivo = QStringLiteral("the FUSE program did not start");
        return false;
    }
    // Generous: a loaded machine is slow to start a process; the loop ends as soon as it is there.
    const QDeadlineTimer limite(60000);
    while (!Montata(punto) && servitore.state() == QProcess::Running && !limite.hasExpired())
        QThread::msleep(10);
    montata = Montata(punto);
    if (!montata) {
        *motivo = QStringLiteral("the FUSE folder could not be mounted (no permission for FUSE here?)");
        Smonta();
        return false;
    }
    return true;
}

QString CartellaLenta::Percorso() const
{
    return cartella.filePath(QStringLiteral("cartella"));
}

namespace {
// Signals the program and waits for it to say that the signal has taken effect: only then does
// every call from now on stall, or go on.
void Segnala(QProcess& servitore, int segnale, char conferma)
{
    if (servitore.state() != QProcess::Running)
        return;
    servitore.readAllStandardOutput();
    ::kill(pid_t(servitore.processId()), segnale);
    const QDeadlineTimer limite(60000);
    while (!servitore.readAllStandardOutput().contains(conferma) && !limite.hasExpired()
           && servitore.state() == QProcess::Running)
        servitore.waitForReadyRead(100);
}
} // namespace

void CartellaLenta::Ferma()
{
    Segnala(servitore, SIGUSR1, 'F');
}

void CartellaLenta::Riprendi()
{
    Segnala(servitore, SIGUSR2, 'R');
}

void CartellaLenta::Smonta()
{
    // Lazily: a stalled folder still in use by a blocked thread is detached at once and goes
    // when the last user lets go; let go of the stalled calls first.
    Riprendi();
    if (montata || Montata(Percorso()))
        QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), QStringLiteral("-z"), Percorso()});
    montata = false;
    if (servitore.state() != QProcess::NotRunning) {
        servitore.terminate();
        if (!servitore.waitForFinished(30000)) {
            servitore.kill();
            servitore.waitForFinished();
        }
    }
}
