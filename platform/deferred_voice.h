// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/voice.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <functional>
#include <memory>

// The name under which the voice module exports its factory: (rate, volume) to a new voice the
// caller owns.
inline constexpr char FabbricaModuloVoce[] = "CreaVoceValdorsa";

// The voice module, looked for as the sound module is; empty where it is nowhere.
QString PercorsoModuloVoce();
// The module's voice, or null where the module cannot be loaded or has no factory. Called on the
// thread the voice is to live on.
std::unique_ptr<Narratore> CaricaModuloVoce(const QString& percorso, double velocita, double volume);

// Stands for a voice that lives on a thread of its own, so that neither reaching the speech
// service (which may have to be started first) nor any call to it holds up the screens. The
// voice is made there by the loader, once Avvia is called.
class NarratoreDifferito : public Narratore
{
    Q_OBJECT
public:
    using Caricatore = std::function<std::unique_ptr<Narratore>()>;
    // A service slow to answer is waited for at most attesaMassimaMs from Avvia.
    explicit NarratoreDifferito(Caricatore caricatore, int attesaMassimaMs = 10000, QObject* genitore = nullptr);
    // Must run before the QApplication goes, as the voice it holds.
    ~NarratoreDifferito() override;

    // Starts making the voice; later calls do nothing.
    void Avvia();
    // Waits for the voice to be made, up to the given time after Avvia and never again once that
    // time has passed: a screen asks only once it is opened, long after Avvia in any real run.
    bool Disponibile() const override;
    void Leggi(const QString& testo) override;
    void Ferma() override;

private:
    Caricatore caricatore;
    int attesaMassimaMs;
    QThread filo;
    std::unique_ptr<QObject> contesto;
    mutable QMutex guardia;
    mutable QWaitCondition fatta;
    bool pronta = false;
    mutable bool attesaScaduta = false;
    QDeadlineTimer limite;
    // Lives on filo; set once under guardia, read only after pronta.
    Narratore* vera = nullptr;
    bool avviata = false;
    Stato stato = Stato::Pronta;
    // A reading was asked and neither stopped nor ended since: an end the thread reports after a
    // stop was asked here belongs to the stopped reading.
    bool attiva = false;
};
