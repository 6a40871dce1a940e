// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// What a technician turns on to learn why the program fell back to a beep, a silence, a white card
// or a missing photo: the child's screens show the fallback and nothing else, and these stay
// quiet until QT_LOGGING_RULES="valdorsa.*=true" asks for them. Each fallback is one warning line.
Q_DECLARE_LOGGING_CATEGORY(RegistroSuono)
Q_DECLARE_LOGGING_CATEGORY(RegistroVoce)
Q_DECLARE_LOGGING_CATEGORY(RegistroDati)
Q_DECLARE_LOGGING_CATEGORY(RegistroAutore)
