// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QLoggingCategory;

// The folders a module of the program is looked for in, in this order: moduli/ beside the
// executable, then the folder the package installs the modules in. Both are fixed when the program
// is built, so that no outside setting can make it load code of its choice.
QStringList CartelleModuli();
// The module file in the first of the folders that holds it; empty, with one line logged, where
// none does.
QString CercaModulo(const QString& nomeFile, const QStringList& cartelle, const QLoggingCategory& registro);
// Loads the module for good and returns the function it exports under the name given; null, with
// one line logged, where the module cannot be loaded or has no such function. An empty path (no
// module found) gives null and logs nothing more.
QFunctionPointer FabbricaModulo(const QString& percorso, const char* nome, const QLoggingCategory& registro);
