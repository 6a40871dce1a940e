// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QProcess;

// The speech service's own command, and how the program starts it where nobody else has: quiet,
// so that its log does not grow with every reading in a folder that lives in memory, and ending by
// itself a minute after its last client, so that it does not outlive the program for the day.
inline constexpr char ComandoServizioVoce[] = "/usr/bin/speech-dispatcher";
QStringList ArgomentiServizioVoce(const QString& presa);

// The socket at which the speech library would look for the service and start it; empty where the
// user names the service (SPEECHD_ADDRESS) or the way to start it (SPEECHD_CMD), where it is
// already listening there, or where no such folder can be named.
QString SocketServizioDaAvviare(const QProcessEnvironment& ambiente);

// Has a process started through processo hold none of the program's open files, even one another
// thread opened without close-on-exec an instant before: the D-Bus library reaching for a session bus
// does so around a child of its own, and waits for the end of that pipe, with the screens' thread
// waiting on it in turn. A service that kept a copy would hold them up for as long as it runs.
void SenzaFileEreditati(QProcess& processo);

// Starts the service as ArgomentiServizioVoce says where SocketServizioDaAvviare names a socket,
// and waits until it listens or has failed, so that the speech library finds it running instead
// of starting it in its own, chattier and longer-lived way. Blocks: call it off the screens' thread.
void AvviaServizioVoce();
