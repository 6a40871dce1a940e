// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/class_record.h"

#include <memory>

struct Impostazioni;

// The class record a run's settings ask for, or none: with the record off nothing is opened and
// no file is made.
std::unique_ptr<RegistroClasse> ApriRegistro(const Impostazioni& impostazioni);
