// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fake_record.h"

#include <QObject>

void RegistroFinto::Scrivi(RigaRegistro riga)
{
    righe.append(std::move(riga));
}

void RegistroFinto::ChiediBambini(QObject* contesto, std::function<void(QList<BambinoClasse>)> risposta)
{
    // Later, as the real record answers, so that a screen never relies on an answer during the call.
    QMetaObject::invokeMethod(
        contesto, [risposta = std::move(risposta), bambini = bambini] { risposta(bambini); }, Qt::QueuedConnection);
}
