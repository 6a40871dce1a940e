// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QSqlDatabase;

// The version of the record's tables this program writes.
int VersioneSchemaAttuale();

// Brings an open SQLite record of any earlier version (0: a new, empty file) to the current one,
// all its steps in one transaction, so that a file is always at one version or the other.
// Returns the reason, in Italian, when it cannot: a newer program's file is left untouched.
QString MigraSchema(QSqlDatabase& db);

// The version a file says it is at.
int VersioneSchema(QSqlDatabase& db);
