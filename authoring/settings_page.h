// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/settings.h"

#include <QList>
#include <QString>
#include <QWidget>

// The settings of the data folder's valdorsa.conf, one control for every key of the program's
// table, written back whole or not at all.
class PaginaImpostazioni : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaImpostazioni(QWidget* genitore = nullptr);

    // Shows what the file of that data folder says now (the defaults where it says nothing).
    void ImpostaCartella(const QString& cartellaDati);
    Impostazioni Scelte() const;
    // Writes the file; what went wrong and what to do, in Italian, or nothing.
    QString Salva() const;

    QWidget* Controllo(int k) const { return controlli.at(k); }

signals:
    void SalvataggioChiesto();

private:
    QString cartellaDati;
    QList<QWidget*> controlli;
};

// The text of a settings file holding these settings, every key of the table once.
QByteArray TestoImpostazioni(const Impostazioni& impostazioni);
