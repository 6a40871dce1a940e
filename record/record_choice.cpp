// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_choice.h"

#include "platform/settings.h"
#include "record/record_store.h"
#include "record/school_record.h"
#include "record/sqlite_record.h"

std::unique_ptr<RegistroClasse> ApriRegistro(const Impostazioni& impostazioni)
{
    if (impostazioni.registro == QStringLiteral("no"))
        return nullptr;
    if (impostazioni.registro == QStringLiteral("postgresql") && !impostazioni.servizioRegistro.isEmpty())
        return std::make_unique<RegistroScuola>(PercorsoRegistro(), impostazioni.servizioRegistro);
    return std::make_unique<RegistroSqlite>(PercorsoRegistro());
}
