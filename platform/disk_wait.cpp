// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/disk_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace {
using Orologio = std::chrono::steady_clock;

std::int64_t Adesso()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Orologio::now().time_since_epoch()).count();
}

// Beyond this many late reads a stalled share has enough threads waiting on it.
constexpr int MassimoInRitardo = 64;

struct Ritardi
{
    std::mutex serratura;
    // When each late read still under way began.
    std::multiset<Orologio::time_point> inizi;
    std::function<void()> avviso;
    bool detto = false;
};

Ritardi& ElencoRitardi()
{
    static Ritardi ritardi;
    return ritardi;
}

// What the waiting thread and the reading thread share; it lives as long as either needs it.
struct Corsa
{
    LetturaDisco lettura;
    AttesaDisco attesa;
    Orologio::time_point inizio = Orologio::now();
    bool finita = false;
    bool abbandonata = false;
};

struct Sincronia
{
    std::mutex serratura;
    std::condition_variable finita;
};

void AvvisaRitardo()
{
    std::function<void()> avviso;
    {
        Ritardi& ritardi = ElencoRitardi();
        const std::lock_guard<std::mutex> chiave(ritardi.serratura);
        avviso = ritardi.avviso;
    }
    if (avviso)
        avviso();
}

void Esegui(const std::shared_ptr<Corsa>& corsa, const std::shared_ptr<Sincronia>& sincronia)
{
    corsa->lettura.leggi(corsa->attesa);
    bool tardi = false;
    {
        const std::lock_guard<std::mutex> chiave(sincronia->serratura);
        corsa->finita = true;
        tardi = corsa->abbandonata;
    }
    sincronia->finita.notify_all();
    if (!tardi)
        return;
    {
        Ritardi& ritardi = ElencoRitardi();
        const std::lock_guard<std::mutex> chiave(ritardi.serratura);
        ritardi.inizi.erase(ritardi.inizi.find(corsa->inizio));
        if (ritardi.inizi.empty())
            ritardi.detto = false;
    }
    // The application may be gone when a stalled share answers at last: nothing is left to show.
    if (corsa->lettura.arrivataTardi)
        if (QCoreApplication* applicazione = QCoreApplication::instance())
            QMetaObject::invokeMethod(applicazione, std::move(corsa->lettura.arrivataTardi), Qt::QueuedConnection);
}
} // namespace

AttesaDisco::Misura::Misura(AttesaDisco* attesa_) : attesa(attesa_)
{
    if (attesa)
        attesa->inizio.store(Adesso());
}

AttesaDisco::Misura::~Misura()
{
    if (!attesa)
        return;
    attesa->accumulata.fetch_add(Adesso() - attesa->inizio.load());
    attesa->inizio.store(0);
}

std::chrono::nanoseconds AttesaDisco::Totale() const
{
    const std::int64_t inCorso = inizio.load();
    return std::chrono::nanoseconds(accumulata.load()
                                    + (inCorso != 0 ? std::max<std::int64_t>(Adesso() - inCorso, 0) : 0));
}

std::vector<bool> LeggiSenzaBloccare(std::vector<LetturaDisco> letture, std::chrono::milliseconds pazienza,
                                     int allaVolta)
{
    const std::size_t quante = letture.size();
    std::vector<bool> inTempo(quante, false);
    auto sincronia = std::make_shared<Sincronia>();
    std::vector<std::shared_ptr<Corsa>> corse(quante);
    // Those after the last started wait for a place; with too many reads late none is started.
    std::size_t prossima = LettureInRitardo() >= MassimoInRitardo ? quante : 0;
    bool lasciate = prossima == quante && quante > 0;
    std::unique_lock<std::mutex> chiave(sincronia->serratura);
    while (true) {
        int inCorso = 0;
        for (std::size_t i = 0; i < prossima && i < quante; ++i) {
            Corsa* corsa = corse[i].get();
            if (!corsa || corsa->abbandonata || corsa->finita) {
                inTempo[i] = corsa && corsa->finita;
                continue;
            }
            if (corsa->attesa.Totale() > pazienza) {
                // A late read gives its place up: a stalled share never holds back the others.
                corsa->abbandonata = true;
                lasciate = true;
                Ritardi& ritardi = ElencoRitardi();
                const std::lock_guard<std::mutex> elenco(ritardi.serratura);
                ritardi.inizi.insert(corsa->inizio);
                continue;
            }
            ++inCorso;
        }
        for (; prossima < quante && (allaVolta <= 0 || inCorso < allaVolta); ++prossima, ++inCorso) {
            corse[prossima] = std::make_shared<Corsa>();
            corse[prossima]->lettura = std::move(letture[prossima]);
            std::thread([corsa = corse[prossima], sincronia] { Esegui(corsa, sincronia); }).detach();
        }
        if (inCorso == 0)
            break;
        // Woken by each read that ends; a read stuck in a call is looked at again a few times
        // within its patience.
        sincronia->finita.wait_for(chiave, pazienza / 10);
    }
    chiave.unlock();
    if (lasciate) {
        // The one told may be a widget's: from a reading thread it is told on the application's,
        // and only if it is still there by then.
        QCoreApplication* applicazione = QCoreApplication::instance();
        if (!applicazione || QThread::currentThread() == applicazione->thread())
            AvvisaRitardo();
        else
            QMetaObject::invokeMethod(applicazione, &AvvisaRitardo, Qt::QueuedConnection);
    }
    return inTempo;
}

bool LeggiAspettando(LetturaDisco lettura, std::chrono::milliseconds pazienza)
{
    struct Arrivo
    {
        bool arrivata = false;
        QPointer<QEventLoop> ciclo;
    };
    auto arrivo = std::make_shared<Arrivo>();
    lettura.arrivataTardi = [arrivo, tardi = std::move(lettura.arrivataTardi)] {
        if (arrivo->ciclo) {
            arrivo->arrivata = true;
            arrivo->ciclo->quit();
        } else if (tardi) {
            tardi();
        }
    };
    std::vector<LetturaDisco> letture;
    letture.push_back(std::move(lettura));
    if (LeggiSenzaBloccare(std::move(letture)).front())
        return true;
    if (pazienza <= PazienzaDisco)
        return false;
    // The read's end is told through the event queue, so it can't slip in before the loop runs.
    QEventLoop ciclo;
    arrivo->ciclo = &ciclo;
    QTimer::singleShot(pazienza - PazienzaDisco, &ciclo, &QEventLoop::quit);
    ciclo.exec(QEventLoop::ExcludeUserInputEvents);
    arrivo->ciclo = nullptr;
    return arrivo->arrivata;
}

bool CartellaRisponde(const QString& percorso, std::chrono::milliseconds pazienza)
{
    std::vector<LetturaDisco> letture(1);
    letture.front().leggi = [percorso](AttesaDisco& attesa) {
        const AttesaDisco::Misura misura(&attesa);
        QFileInfo(percorso).isDir();
    };
    return LeggiSenzaBloccare(std::move(letture), pazienza).front();
}

int LettureInRitardo()
{
    Ritardi& ritardi = ElencoRitardi();
    const std::lock_guard<std::mutex> chiave(ritardi.serratura);
    return int(ritardi.inizi.size());
}

std::chrono::milliseconds RitardoPiuLungo()
{
    Ritardi& ritardi = ElencoRitardi();
    const std::lock_guard<std::mutex> chiave(ritardi.serratura);
    if (ritardi.inizi.empty())
        return std::chrono::milliseconds(0);
    return std::chrono::duration_cast<std::chrono::milliseconds>(Orologio::now() - *ritardi.inizi.begin());
}

bool StalloDetto()
{
    Ritardi& ritardi = ElencoRitardi();
    const std::lock_guard<std::mutex> chiave(ritardi.serratura);
    return ritardi.detto;
}

void SegnaStalloDetto()
{
    Ritardi& ritardi = ElencoRitardi();
    const std::lock_guard<std::mutex> chiave(ritardi.serratura);
    ritardi.detto = !ritardi.inizi.empty();
}

void QuandoLetturaInRitardo(std::function<void()> avviso)
{
    Ritardi& ritardi = ElencoRitardi();
    const std::lock_guard<std::mutex> chiave(ritardi.serratura);
    ritardi.avviso = std::move(avviso);
}
