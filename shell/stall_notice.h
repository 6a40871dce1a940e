// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QMessageBox;

// Tells the child's teacher, once per stall, that the data folder has stopped answering: a box
// that waits for no answer, so that the screen under it, its menu and "Esci" go on working. A
// stall ends when every late read has ended; the next one is told again.
class AvvisoCartellaFerma : public QObject
{
    Q_OBJECT
public:
    static inline const char* const NomeAvviso = "AvvisoCartellaFerma";

    // Watches the reads of the data folder from now on, for as long as it lives.
    explicit AvvisoCartellaFerma(QObject* genitore = nullptr);
    ~AvvisoCartellaFerma() override;

private:
    void Controlla();

    QTimer controllo;
    QPointer<QMessageBox> avviso;
};
