// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_choice.h"

#include "platform/settings.h"
#include "record/record_store.h"
#include "record/sqlite_record.h"

std::unique_ptr<RegistroClasse> ApriRegistro(const Impostazioni& impostazioni)
{
    if (impostazioni.registro == QStringLiteral("no"))
        return nullptr;
    // For a school's server too the rows go to this PC's file first, so that none is lost while
    // the server cannot be reached.
    return std::make_unique<RegistroSqlite>(PercorsoRegistro());
}
