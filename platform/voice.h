// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

// Reads a text aloud in Italian and returns at once; a new reading cuts off the one in progress.
// Where the machine has no speech service or no Italian voice it is unavailable and says
// nothing; the screens then show nothing of it.
class Narratore : public QObject
{
    Q_OBJECT
public:
    enum class Stato { Pronta, Parla };
    Q_ENUM(Stato)

    using QObject::QObject;

    virtual bool Disponibile() const = 0;
    virtual void Leggi(const QString& testo) = 0;
    // Plays registrazione, the teacher's own recording of testo, where this voice plays recordings and
    // that one can be played; reads testo otherwise.
    virtual void LeggiConRegistrazione(const QString& testo, const QString& registrazione)
    {
        Q_UNUSED(registrazione);
        Leggi(testo);
    }
    virtual void Ferma() = 0;

signals:
    // Parla once a reading has begun to sound; Pronta once it has ended, by itself or stopped.
    void StatoCambiato(Narratore::Stato stato);
    // A reading has ended by itself, neither stopped nor cut off by a new one.
    void Finita();
};
