// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the data folder is: the folder that holds the executable, without a trailing separator.
class CartellaApplicazione
{
public:
    virtual ~CartellaApplicazione() = default;
    virtual QString Percorso() const = 0;
};

class CartellaEseguibile : public CartellaApplicazione
{
public:
    QString Percorso() const override;
};

// Joins the application folder and a relative path written with backslashes ("\suoni\no.wav"),
// converting the separators for this system; names keep their letters and case.
QString UnisciPercorso(const QString& cartella, const QString& relativo);
