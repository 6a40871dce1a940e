// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

// One game or puzzle as the class record sees it: begun, its drops counted, finished or left.
// Owned by its screen, so that a screen closed in the middle of a round records it as left.
// Without a record it counts and writes nothing, and shows nothing in any case.
class PartitaRegistrata : public QObject
{
public:
    PartitaRegistrata(QString gioco, QObject* schermo);
    ~PartitaRegistrata() override;

    // A new round (an opening, "Riprova", a new level); a round still open is recorded as left.
    void Inizia(int livello = 0);
    void Rilascio(bool giusto);
    void Finita();

private:
    void Chiudi(bool finita);

    QString gioco;
    int livello = 0;
    int esatti = 0;
    int errati = 0;
    bool aperta = false;
    QDateTime inizio;
    QElapsedTimer orologio;
};
