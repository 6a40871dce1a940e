// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/log_capture.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>

namespace {
// Held for every access to righe, since messages may come from several threads.
QMutex guardia;
QStringList righe;
QtMessageHandler precedente = nullptr;

// Qt's own messages go on to the test's handler, as without the capture.
void Cattura(QtMsgType tipo, const QMessageLogContext& contesto, const QString& messaggio)
{
    // A message may carry a null category, which counts as empty here and is passed on.
    const QLatin1String categoria(contesto.category ? contesto.category : "");
    if (!categoria.startsWith(QLatin1String("valdorsa."))) {
        if (precedente)
            precedente(tipo, contesto, messaggio);
        return;
    }
    const QMutexLocker chiave(&guardia);
    righe << categoria + QStringLiteral(": ") + messaggio;
}
} // namespace

RegistroCatturato::RegistroCatturato(bool acceso)
{
    {
        const QMutexLocker chiave(&guardia);
        // Emptied before the handler goes in, so lines from an earlier capture don't show up in
        // this one.
        righe.clear();
    }
    QLoggingCategory::setFilterRules(acceso ? QStringLiteral("valdorsa.*=true") : QString());
    precedente = qInstallMessageHandler(Cattura);
}

RegistroCatturato::~RegistroCatturato()
{
    qInstallMessageHandler(precedente);
    QLoggingCategory::setFilterRules(QString());
}

QStringList RegistroCatturato::Righe() const
{
    const QMutexLocker chiave(&guardia);
    // The copy is made under the lock, so the caller can read it while other threads go on
    // logging.
    return righe;
}
