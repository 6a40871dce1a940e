#pragma once

#include <QStringList>

#include <optional>

class QTextStream;

// The tool's command-line forms, for a school's technician:
//   valdorsa-autore --controlla [CARTELLA]   one line per finding; 0 when the folder is sound, 1 when not
// Findings go to uscita, everything else (which folder, a summary, usage) to errori. Returns the
// exit status, or nothing when the arguments ask for no command-line form.
std::optional<int> EseguiComando(const QStringList& argomenti, QTextStream& uscita, QTextStream& errori);
