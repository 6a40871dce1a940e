// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/log_capture.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex guardia;
QStringList righe;
QtMessageHandler precedente = nullptr;

void Cattura(QtMsgType, const QMessageLogContext& contesto, const QString& messaggio)
{
    const QMutexLocker chiave(&guardia);
    righe << QStringLiteral("%1: %2").arg(QString::fromUtf8(contesto.category ? contesto.category : ""), messaggio);
}
} // namespace

RegistroCatturato::RegistroCatturato(bool acceso)
{
    {
        const QMutexLocker chiave(&guardia);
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
    return righe;
}
