// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/module_search.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

// Finds a module's file and gets from it the address of one exported function. The path
// CercaModulo returns is meant for FabbricaModulo, which takes an empty one as a module already
// reported missing. Both log on the category they are given and return an empty result instead of
// stopping the program.
QStringList CartelleModuli()
{
    return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("moduli")),
            QStringLiteral(VALDORSA_MODULI_INSTALLATI)};
}

QString CercaModulo(const QString& nomeFile, const QStringList& cartelle, const QLoggingCategory& registro)
{
    for (const QString& cartella : cartelle) {
        const QString percorso = QDir(cartella).filePath(nomeFile);
        // A folder that happens to bear the module's name is passed over, and the search goes on.
        if (QFileInfo(percorso).isFile())
            return percorso;
    }
    qCWarning(registro).noquote() << "module" << nomeFile << "is in none of" << cartelle.join(QStringLiteral(", "))
                                  << "- running without it";
    return {};
}

QFunctionPointer FabbricaModulo(const QString& percorso, const char* nome, const QLoggingCategory& registro)
{
    if (percorso.isEmpty())
        return nullptr;
    // Never unloaded: the service and the Qt objects it made live on code of the module until the
    // process ends.
    QLibrary modulo(percorso);
    if (!modulo.load()) {
        qCWarning(registro).noquote() << "module" << percorso << "cannot be loaded:" << modulo.errorString()
                                      << "- running without it";
        return nullptr;
    }
    // The address outlives the local QLibrary, whose destructor does not unload. Only the name is
    // looked up, not the signature: the caller must cast to the function's exact type.
    const QFunctionPointer fabbrica = modulo.resolve(nome);
    if (!fabbrica)
        qCWarning(registro).noquote() << "module" << percorso << "has no" << nome << "- running without it";
    return fabbrica;
}
