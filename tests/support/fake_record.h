// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/class_record.h"

#include <QList>

// Keeps the rows it is given, in order, and answers with the class it was told.
class RegistroFinto : public RegistroClasse
{
public:
    void Scrivi(RigaRegistro riga) override;
    void ChiediBambini(QObject* contesto, std::function<void(QList<BambinoClasse>)> risposta) override;

    QList<RigaRegistro> righe;
    QList<BambinoClasse> bambini;
};
