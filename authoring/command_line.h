// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <optional>

class QTextStream;

// The tool's command-line forms, for a school's technician:
//   valdorsa-autore [--cartella CARTELLA] --controlla [--sistema] [CARTELLA]
//       one line per finding; 0 when the folder is sound, 1 when not. --sistema first repairs the
//       tales typed by hand, one line per change before the findings, and gives 1 as well when a
//       repair failed
//   valdorsa-autore [--cartella CARTELLA] --esporta FIABA.TXT FILE.fiaba [--sostituisci]
//   valdorsa-autore [--cartella CARTELLA] --importa FILE.fiaba [--sostituisci]
//   valdorsa-autore [--cartella CARTELLA] --crea-cartella-personale
//       0 when done, 1 when refused or failed
// Without --cartella the data folder is the one the program would use. Findings and repairs go to
// uscita, everything else (which folder, a summary, what happened, usage) to errori. Returns the
// exit status, or nothing when the arguments ask for no command-line form.
std::optional<int> EseguiComando(const QStringList& argomenti, QTextStream& uscita, QTextStream& errori);
