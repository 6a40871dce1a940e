// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/game_record.h"

#include "record/class_record.h"
#include "shell/services.h"
#include "shell/shared_state.h"

#include <QFileInfo>

// Counts the right and wrong drops of one game at a time and writes them as a row of the class
// record when the game closes. Finita closes it as finished; a new Inizia or the destructor closes
// it as unfinished. The flag aperta allows at most one row for each start.
PartitaRegistrata::PartitaRegistrata(QString gioco_, QObject* schermo) : QObject(schermo), gioco(std::move(gioco_)) {}

PartitaRegistrata::~PartitaRegistrata()
{
    Chiudi(false);
}

void PartitaRegistrata::Inizia(int livello_)
{
    // The earlier game is written before its counters are reset below.
    Chiudi(false);
    if (!Piattaforma().registro)
        return;
    livello = livello_;
    esatti = 0;
    errati = 0;
    aperta = true;
    inizio = QDateTime::currentDateTimeUtc();
    orologio.start();
}

void PartitaRegistrata::Rilascio(bool giusto)
{
    if (aperta)
        ++(giusto ? esatti : errati);
}

void PartitaRegistrata::Finita()
{
    Chiudi(true);
}

void PartitaRegistrata::Chiudi(bool finita)
{
    if (!aperta)
        return;
    aperta = false;
    RegistroClasse* registro = Piattaforma().registro;
    if (!registro)
        return;
    // Child and tale are read now, not at the start; 90500 ms is stored as 90.5 seconds.
    registro->Scrivi({.chiave = NuovaChiaveRiga(),
                      .bambino = Stato().Bambino,
                      .titoloFiaba = Stato().DatiFiaba(1),
                      .fileFiaba = QFileInfo(Stato().PercorsoFiaba).fileName(),
                      .gioco = gioco,
                      .livello = livello,
                      .esatti = esatti,
                      .errati = errati,
                      .secondi = orologio.elapsed() / 1000.0,
                      .finita = finita,
                      .inizio = inizio});
}
