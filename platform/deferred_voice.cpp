// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/deferred_voice.h"

#include "platform/log_categories.h"
#include "platform/module_search.h"

// Finds and loads the voice module and drives its voice on a thread of its own. Avvia starts that
// thread and posts the loader to it; Leggi and Ferma then post their calls to the voice, whose
// signals come back queued to this object's thread. The mutex covers the handover of the finished
// voice, while stato and attiva are touched on this object's thread alone.
QString PercorsoModuloVoce()
{
    return CercaModulo(QStringLiteral(VALDORSA_MODULO_VOCE), CartelleModuli(), RegistroVoce());
}

std::unique_ptr<Narratore> CaricaModuloVoce(const QString& percorso, double velocita, double volume)
{
    using Fabbrica = Narratore* (*)(double, double);
    // The cast is unchecked: the module's factory must have exactly this signature.
    const auto fabbrica = reinterpret_cast<Fabbrica>(FabbricaModulo(percorso, FabbricaModuloVoce, RegistroVoce()));
    if (!fabbrica)
        return nullptr;
    return std::unique_ptr<Narratore>(fabbrica(velocita, volume));
}

NarratoreDifferito::NarratoreDifferito(Caricatore caricatore_, int attesaMassimaMs_, QObject* genitore)
    : Narratore(genitore),
      caricatore(std::move(caricatore_)),
      attesaMassimaMs(attesaMassimaMs_),
      contesto(std::make_unique<QObject>())
{
    filo.setObjectName(QStringLiteral("voce"));
    // It has no parent, since Qt does not move an object that has one; calls posted to it run on
    // filo.
    contesto->moveToThread(&filo);
}

NarratoreDifferito::~NarratoreDifferito()
{
    if (!avviata)
        return;
    // The voice and its engine are deleted on their own thread, which then ends.
    QMetaObject::invokeMethod(contesto.get(), [this] {
        delete vera;
        vera = nullptr;
        QThread::currentThread()->quit();
    });
    // The deletion is queued behind the loader, so this waits for a loader still at work, with no
    // time limit.
    filo.wait();
}

void NarratoreDifferito::Avvia()
{
    if (avviata)
        return;
    avviata = true;
    limite = QDeadlineTimer(attesaMassimaMs);
    filo.start();
    QMetaObject::invokeMethod(contesto.get(), [this] {
        std::unique_ptr<Narratore> fatto = caricatore();
        // An unusable voice is dropped here, so that a null vera covers this case too and
        // Disponibile need not ask the voice across threads.
        if (fatto && !fatto->Disponibile())
            fatto.reset();
        if (fatto) {
            connect(fatto.get(), &Narratore::StatoCambiato, this, [this](Stato nuovo) {
                // A report of speaking can arrive after a stop was asked; let through, it would
                // show the stopped voice as speaking.
                if (nuovo == Stato::Parla && !attiva)
                    return;
                if (nuovo != stato)
                    emit StatoCambiato(stato = nuovo);
            });
            connect(fatto.get(), &Narratore::Finita, this, [this] {
                if (!attiva)
                    return;
                attiva = false;
                emit Finita();
            });
        }
        const QMutexLocker chiave(&guardia);
        vera = fatto.release();
        // Set even when there is no voice, or Disponibile would wait out the whole limit.
        pronta = true;
        fatta.wakeAll();
    });
}

bool NarratoreDifferito::Disponibile() const
{
    if (!avviata)
        return false;
    const QMutexLocker chiave(&guardia);
    // Once only: a service too slow to answer in time is not waited for again by every control
    // of every screen.
    while (!pronta && !attesaScaduta)
        if (!fatta.wait(&guardia, limite)) {
            attesaScaduta = true;
            qCWarning(RegistroVoce) << "no voice: the speech service did not answer within" << attesaMassimaMs << "ms";
        }
    // A voice finished after the wait ran out still counts from then on.
    return pronta && vera != nullptr;
}

void NarratoreDifferito::Leggi(const QString& testo)
{
    if (!Disponibile())
        return;
    attiva = true;
    QMetaObject::invokeMethod(vera, [voce = vera, testo] { voce->Leggi(testo); });
}

void NarratoreDifferito::Ferma()
{
    {
        // This does not wait for the voice: until it is made, Leggi has passed no reading on.
        const QMutexLocker chiave(&guardia);
        if (!pronta || !vera)
            return;
    }
    attiva = false;
    QMetaObject::invokeMethod(vera, [voce = vera] { voce->Ferma(); });
    // Told at once, so that a screen that stops the voice sees it stopped.
    if (stato != Stato::Pronta)
        emit StatoCambiato(stato = Stato::Pronta);
}
