// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/game_trial.h"

#include "platform/app_folder.h"
#include "platform/data_folder.h"

#include <QProcess>

QString ProgrammaDeiGiochi()
{
    return CartellaEseguibile().Percorso() + QStringLiteral("/valdorsa");
}

QStringList ArgomentiProva(const QString& cartellaDati, const QString& titoloFile)
{
    // Each name as one argument in the "=" form: a folder or a tale named like an option stays a name.
    return {OpzioneCartella + QLatin1Char('=') + cartellaDati, OpzioneFiaba + QLatin1Char('=') + titoloFile};
}

bool AvviaStaccato(const QString& programma, const QStringList& argomenti)
{
    return QProcess::startDetached(programma, argomenti);
}
