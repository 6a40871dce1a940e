// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

// What one child did with one tale: the teacher's line of the record.
struct RiepilogoFiaba
{
    QString bambino;
    QString titoloFiaba;
    QString fileFiaba;
    int partite = 0;
    int finite = 0;
    int esatti = 0;
    int errati = 0;
    double secondi = 0;

    bool operator==(const RiepilogoFiaba&) const = default;
};

// One child's drops in one game over one week (its Monday), for the teacher's chart.
struct SettimanaGioco
{
    QDate lunedi;
    QString gioco;
    int esatti = 0;
    int errati = 0;

    bool operator==(const SettimanaGioco&) const = default;
};
