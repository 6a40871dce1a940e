// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/app_folder.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// Where a run's data folder came from, in the order the folders are tried.
enum class OrigineCartella { RigaDiComando, Ambiente, Utente, Sistema, Applicazione };

struct CartellaDati
{
    QString percorso; // absolute, without a trailing separator
    OrigineCartella origine = OrigineCartella::Applicazione;
    // One Italian message for each folder the user named that could not be used, saying which
    // folder is used instead.
    QStringList rifiuti;
};

// The program's options that name its data folder and, as the teachers' tool starts it to try a
// tale, the tale file of the tales' folder it starts on, the menu open.
inline const QString OpzioneCartella = QStringLiteral("--cartella");
inline const QString OpzioneFiaba = QStringLiteral("--fiaba");

// The value of a program option, "--option VALUE" or "--option=VALUE", among the program's
// arguments (the first being the program itself); nothing when the option is absent, an empty
// value when it has none.
std::optional<QString> ValoreOpzione(const QStringList& argomenti, const QString& opzione);

// The folder named by "--cartella DIR" or "--cartella=DIR" among the program's arguments (the
// first being the program itself); nothing when the option is absent, an empty name when it has
// no value.
std::optional<QString> CartellaDaArgomenti(const QStringList& argomenti);

// VALDORSA_CARTELLA; nothing when it is unset or empty.
std::optional<QString> CartellaDaAmbiente();

// The first usable folder of: the one given on the command line, the one in the environment,
// "valdorsa" in the user's data folder, "valdorsa" in a system data folder, the application folder.
// A folder is usable when it holds a TESTI folder; the application folder is taken as it is, since
// it is the last resort. The user's and the system folders come from QStandardPaths, so that the
// order holds on every system Qt knows.
CartellaDati TrovaCartellaDati(const std::optional<QString>& daRigaDiComando, const std::optional<QString>& daAmbiente,
                               const QString& cartellaApplicazione);

// The data folder found at start, fixed for the whole run.
class CartellaScelta : public CartellaApplicazione
{
public:
    explicit CartellaScelta(QString percorso) : percorso(std::move(percorso)) {}
    QString Percorso() const override { return percorso; }

private:
    QString percorso;
};
