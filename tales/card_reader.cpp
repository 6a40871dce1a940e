// SPDX-License-Identifier: GPL-3.0-or-later
#include "tales/card_reader.h"

#include "platform/app_folder.h"
#include "platform/data_file.h"
#include "platform/disk_wait.h"
#include "platform/parallel_work.h"
#include "platform/picture.h"
#include "tales/tale_reader.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

QStringList ElencaSchede(TipoScelta tipo, const QString& cartellaDati)
{
    return tipo == TipoScelta::Fiabe ? FileDati::ElencaFiabe(cartellaDati) : FileDati::ElencaDisegni(cartellaDati);
}

QString PercorsoScheda(TipoScelta tipo, const QString& cartellaDati, const QString& nome)
{
    const FileDati file = tipo == TipoScelta::Fiabe ? FileDati::FileFiaba(nome) : FileDati::DisegnoPuzzle(nome);
    return UnisciPercorso(cartellaDati, file.RelativoProgramma());
}

ContenutoScheda LeggiScheda(TipoScelta tipo, const QString& cartellaDati, const QString& nome, QSize dimensione,
                            AttesaDisco* attesa)
{
    ContenutoScheda scheda;
    scheda.nome = nome;
    if (tipo == TipoScelta::Disegni) {
        scheda.percorsoDisegno = PercorsoScheda(tipo, cartellaDati, nome);
    } else {
        const std::optional<QString> base = NomeBaseFiaba(nome);
        const EsitoFiaba esito = LeggiFileFiaba(PercorsoScheda(tipo, cartellaDati, nome), attesa);
        scheda.titolo =
            esito.fiaba && !esito.fiaba->titolo.trimmed().isEmpty() ? esito.fiaba->titolo : base.value_or(nome);
        scheda.percorsoDisegno =
            UnisciPercorso(cartellaDati, FileDati::Disegno(base.value_or(QString()), 1).RelativoProgramma());
    }
    scheda.disegno = DecodificaFileStirato(scheda.percorsoDisegno, dimensione, attesa);
    return scheda;
}

// Everything the reading thread and the user-interface thread share, under one lock: what is asked,
// what has been read, and whether anyone still wants it.
struct LettoreSchede::Condiviso
{
    TipoScelta tipo;
    QString cartellaDati;

    std::mutex serratura;
    std::condition_variable chiesto;
    LettoreSchede* destinatario = nullptr;
    // Each card asked for, with the number of its group.
    std::deque<std::pair<int, int>> coda;
    QSize dimensione;
    std::optional<QStringList> elencate;
    bool elencoConsegnato = false;
    std::deque<ContenutoScheda> lette;
    // Whether a delivery is already on its way to the user-interface thread.
    bool consegnaInViaggio = false;
};

namespace {
using Condiviso = LettoreSchede::Condiviso;

// Asks the user-interface thread to collect what has been read, unless it has been asked already;
// the lock is held.
void Avvisa(Condiviso& c, const std::function<void()>& consegna)
{
    if (!c.destinatario || c.consegnaInViaggio)
        return;
    c.consegnaInViaggio = true;
    QMetaObject::invokeMethod(c.destinatario, consegna, Qt::QueuedConnection);
}

void Lavora(const std::shared_ptr<Condiviso>& c, const std::function<void()>& consegna)
{
    std::vector<LetturaDisco> elenco(1);
    elenco.front().leggi = [c, consegna](AttesaDisco& attesa) {
        std::optional<AttesaDisco::Misura> misura(std::in_place, &attesa);
        QStringList nomi = ElencaSchede(c->tipo, c->cartellaDati);
        misura.reset();
        {
            const std::lock_guard<std::mutex> chiave(c->serratura);
            c->elencate = std::move(nomi);
            Avvisa(*c, consegna);
        }
        c->chiesto.notify_all();
    };
    LeggiSenzaBloccare(std::move(elenco));
    QStringList nomi;
    {
        // A listing the folder holds back is waited for here, the cards being of no use without it.
        std::unique_lock<std::mutex> chiave(c->serratura);
        c->chiesto.wait(chiave, [&] { return !c->destinatario || c->elencate; });
        if (!c->destinatario)
            return;
        nomi = *c->elencate;
    }
    while (true) {
        std::vector<LetturaDisco> lotto;
        {
            std::unique_lock<std::mutex> chiave(c->serratura);
            c->chiesto.wait(chiave, [&] { return !c->destinatario || !c->coda.empty(); });
            if (!c->destinatario)
                return;
            // A batch as wide as the threads, within one group, so that a new page's request waits for
            // one batch at most.
            const int gruppo = c->coda.front().second;
            while (!c->coda.empty() && c->coda.front().second == gruppo && int(lotto.size()) < FiliParalleli()) {
                if (const int indice = c->coda.front().first; indice >= 0 && indice < nomi.size())
                    lotto.push_back(
                        {[c, consegna, indice, nome = nomi[indice], dimensione = c->dimensione](AttesaDisco& attesa) {
                             ContenutoScheda scheda = LeggiScheda(c->tipo, c->cartellaDati, nome, dimensione, &attesa);
                             scheda.indice = indice;
                             const std::lock_guard<std::mutex> chiave(c->serratura);
                             if (!c->destinatario)
                                 return;
                             c->lette.push_back(std::move(scheda));
                             Avvisa(*c, consegna);
                         },
                         {}});
                c->coda.pop_front();
            }
        }
        LeggiSenzaBloccare(std::move(lotto), PazienzaDisco, FiliParalleli());
    }
}
} // namespace

LettoreSchede::LettoreSchede(TipoScelta tipo, const QString& cartellaDati, QObject* genitore)
    : QObject(genitore), condiviso(std::make_shared<Condiviso>())
{
    condiviso->tipo = tipo;
    condiviso->cartellaDati = cartellaDati;
    condiviso->destinatario = this;
    // The thread holds the shared part, which outlives this object for as long as a read goes on.
    std::thread([c = condiviso, consegna = std::function<void()>([this] { Consegna(); })] {
        Lavora(c, consegna);
    }).detach();
}

LettoreSchede::~LettoreSchede()
{
    const std::lock_guard<std::mutex> chiave(condiviso->serratura);
    condiviso->destinatario = nullptr;
    condiviso->coda.clear();
    condiviso->lette.clear();
    condiviso->chiesto.notify_all();
}

void LettoreSchede::Chiedi(const QList<QList<int>>& gruppi, QSize dimensione)
{
    const std::lock_guard<std::mutex> chiave(condiviso->serratura);
    condiviso->coda.clear();
    for (int g = 0; g < gruppi.size(); ++g)
        for (const int indice : gruppi[g])
            condiviso->coda.emplace_back(indice, g);
    condiviso->dimensione = dimensione;
    condiviso->chiesto.notify_all();
}

void LettoreSchede::Consegna()
{
    std::optional<QStringList> elencate;
    std::deque<ContenutoScheda> lette;
    {
        const std::lock_guard<std::mutex> chiave(condiviso->serratura);
        condiviso->consegnaInViaggio = false;
        if (condiviso->elencate && !condiviso->elencoConsegnato) {
            condiviso->elencoConsegnato = true;
            elencate = condiviso->elencate;
        }
        lette.swap(condiviso->lette);
    }
    // A receiver may destroy this object on any signal: nothing of it is touched after that.
    const QPointer<LettoreSchede> vivo(this);
    if (elencate)
        emit Elencate(*elencate);
    for (const ContenutoScheda& scheda : lette) {
        if (!vivo)
            return;
        emit Letta(scheda);
    }
}
