// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text_file.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// A tale file is eight lines: the title, the author, then the six passages read one per page.
// Anything after the eighth line is neither read nor looked at.
struct Fiaba
{
    QString titolo;
    QString autore;
    std::array<QString, 6> brani;

    bool operator==(const Fiaba&) const = default;
};

struct EsitoFiaba
{
    std::optional<Fiaba> fiaba;
    RifiutoTesto rifiuto = RifiutoTesto::Nessuno;
    QString errore; // why there is no tale, in Italian with the file as subject; empty when there is one
};

EsitoFiaba LeggiFiabaDaByte(const QByteArray& dati);
// attesa, when given, counts the time spent waiting for the disk (LeggiRigheFile).
EsitoFiaba LeggiFileFiaba(const QString& percorso, AttesaDisco* attesa = nullptr);

// The name a tale is listed under: the file title without its last four characters, whatever
// they are ("lupo.txt" -> "lupo"). Nothing when the title is shorter than four characters.
std::optional<QString> NomeBaseFiaba(const QString& titoloFile);
