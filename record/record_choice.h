// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/class_record.h"

#include <memory>

#include <QString>

struct Impostazioni;

// The school server's service the settings send the record to, or none: with the record kept on
// this PC alone, or with no service named.
QString ServizioScuola(const Impostazioni& impostazioni);

// The class record a run's settings ask for, or none: with the record off nothing is opened and
// no file is made.
std::unique_ptr<RegistroClasse> ApriRegistro(const Impostazioni& impostazioni);
