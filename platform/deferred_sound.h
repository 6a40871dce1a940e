// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/sound.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// The name under which the sound module exports its factory, which returns a new sound service
// the caller owns.
inline constexpr char FabbricaModuloSuono[] = "CreaSuonoValdorsa";

// The sound module, beside the executable or where the package installs it (CartelleModuli);
// empty where neither holds it.
QString PercorsoModuloSuono();
// The module's sound service, or null where the path is empty, the module cannot be loaded or it
// has no factory.
std::unique_ptr<Suono> CaricaModuloSuono(const QString& percorso);

// Stands for the sound service until it is loaded: at the first cue, or when the window it was
// told about has finished its first paint, whichever comes first. Where nothing can be loaded,
// every cue gives the platform's alert. Must be destroyed before the QApplication, as the
// service it holds.
class SuonoDifferito : public QObject, public Suono
{
public:
    using Caricatore = std::function<std::unique_ptr<Suono>()>;
    explicit SuonoDifferito(Caricatore caricatore, std::function<void()> allarme = {});
    ~SuonoDifferito() override;

    void SuonaWav(const QString& percorso) override;
    // Nothing can be sounding before the service is loaded.
    void Ferma() override
    {
        if (vero)
            vero->Ferma();
    }
    // Loads the service right after the window's first paint pass, so that the window is on the
    // screen before the sound libraries are read.
    void CaricaDopoPrimoDisegno(QWidget* finestra);
    // Loads the service now, once; later calls do nothing.
    void Carica();
    // The loaded service, null before the load and where it failed.
    Suono* Caricato() const { return vero.get(); }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    Caricatore caricatore;
    std::function<void()> allarme;
    std::unique_ptr<Suono> vero;
    bool provato = false;
    QPointer<QWidget> attesa;
};
