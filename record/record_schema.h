// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QSqlDatabase;

// The version of the record's tables this program writes.
int VersioneSchemaAttuale();

// Brings an open SQLite record of any earlier version (0: a new, empty file) to the current one,
// each step in a transaction of its own, so that a file is always at one version or the next.
// Returns the reason, in Italian, when it cannot: a newer program's file is left untouched.
QString MigraSchema(QSqlDatabase& db);

// The version a file says it is at.
int VersioneSchema(QSqlDatabase& db);
