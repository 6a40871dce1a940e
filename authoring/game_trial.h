// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Starts a program on its own, with its arguments given one by one, never through a shell; false
// where it could not be started.
using AvvioProgramma = std::function<bool(const QString& programma, const QStringList& argomenti)>;

// The children's program: beside the tool's executable, where the build and the package put both.
QString ProgrammaDeiGiochi();

// What the children's program is started with to try a tale: the data folder, and the tale file
// that it opens the menu on, loaded.
QStringList ArgomentiProva(const QString& cartellaDati, const QString& titoloFile);

// The program detached from the tool, so that closing either leaves the other running.
bool AvviaStaccato(const QString& programma, const QStringList& argomenti);
