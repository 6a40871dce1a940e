// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/class_child.h"
#include "record/record_row.h"

#include <QList>

#include <functional>

class QObject;

// The class record as the program meets it: rows go in and the caller never waits for them. The
// program holds the SQLite one, a test a fake that keeps what it was given.
class RegistroClasse
{
public:
    virtual ~RegistroClasse() = default;
    // Queues the row and returns at once; it is written on another thread.
    virtual void Scrivi(RigaRegistro riga) = 0;
    // Reads the class list and hands it to risposta on contesto's thread, always after the call has
    // returned; never when contesto is gone by then.
    virtual void ChiediBambini(QObject* contesto, std::function<void(QList<BambinoClasse>)> risposta) = 0;
};
