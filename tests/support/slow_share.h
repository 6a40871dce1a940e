// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A copy of a folder served through our FUSE program, whose every call waits a set time or, while
// stopped, does not answer: a school share under load or gone silent. Unmounted when it ends,
// stalled or not.
class CartellaLenta
{
public:
    CartellaLenta();
    ~CartellaLenta();
    CartellaLenta(const CartellaLenta&) = delete;
    CartellaLenta& operator=(const CartellaLenta&) = delete;

    // Serves sorgente at Percorso() with ritardoMs before every answer. False, with the reason,
    // where FUSE cannot be had here (no /dev/fuse, no fusermount3, the program not built).
    bool Monta(const QString& sorgente, int ritardoMs, QString* motivo);
    QString Percorso() const;
    // Every call from now on waits, and those under way stay waiting, until Riprendi.
    void Ferma();
    void Riprendi();
    void Smonta();

private:
    QTemporaryDir cartella;
    QProcess servitore;
    bool montata = false;
};
