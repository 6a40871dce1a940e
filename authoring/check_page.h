// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "authoring/folder_check.h"

#include <QFutureWatcher>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QTreeWidget;

// The page of the folder check: what a child would meet in the data folder, one finding a row as
// it is found, with a bar of the tales checked so far. The check runs off the user-interface
// thread; asked again while it runs, it runs once more after.
class PaginaControllo : public QWidget
{
    Q_OBJECT
public:
    // modificheNonSalvate tells, when a check ends, whether the page of the tale holds changes the
    // check could not see.
    explicit PaginaControllo(std::function<bool()> modificheNonSalvate, QWidget* genitore = nullptr);

    void Controlla(const QString& cartellaDati, const OpzioniControllo& opzioni);
    const QList<Rilievo>& Rilievi() const { return rilievi; }

signals:
    void LavoroIniziato(const QString& cosa);
    void LavoroFinito();
    // The findings of the check just ended, before any check asked for meanwhile begins.
    void Contati(int quanti);
    // The check ended and no other was asked for meanwhile.
    void Finito();
    void ControlloChiesto();

private:
    void MostraRilievi(int primo, int dopoUltimo);
    void Concludi();

    std::function<bool()> modificheNonSalvate;
    QString cartellaDati;
    OpzioniControllo opzioni;
    bool daRifare = false;
    QList<Rilievo> rilievi;
    QLabel* sintesi;
    QTreeWidget* tabella;
    QProgressBar* barra;
    QFutureWatcher<Rilievo> controllo;
};
