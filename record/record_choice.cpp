// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_choice.h"

#include "platform/log_categories.h"
#include "platform/settings.h"
#include "record/record_store.h"
#include "record/school_record.h"
#include "record/sqlite_record.h"

// Turns the settings into the class record to use: none for "no", the school's for "postgresql"
// with a service named, and the SQLite one on this PC for anything else. An empty service name
// means that no school server is in use.
QString ServizioScuola(const Impostazioni& impostazioni)
{
    return impostazioni.registro == QStringLiteral("postgresql") ? impostazioni.servizioRegistro : QString();
}

std::unique_ptr<RegistroClasse> ApriRegistro(const Impostazioni& impostazioni)
{
    // Callers must expect this null pointer.
    if (impostazioni.registro == QStringLiteral("no"))
        return nullptr;
    if (impostazioni.registro == QStringLiteral("postgresql")) {
        if (const QString servizio = ServizioScuola(impostazioni); !servizio.isEmpty())
            return std::make_unique<RegistroScuola>(PercorsoRegistro(), servizio);
        // Kept on this PC until a teacher names the school's service.
        qCWarning(RegistroDati) << "registro=postgresql senza servizio-registro: le partite restano su questo computer";
    }
    return std::make_unique<RegistroSqlite>(PercorsoRegistro());
}
