// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/log_categories.h"

// Warnings and below are off unless a rule turns them on: the program itself prints nothing.
Q_LOGGING_CATEGORY(RegistroSuono, "valdorsa.suono", QtCriticalMsg)
Q_LOGGING_CATEGORY(RegistroVoce, "valdorsa.voce", QtCriticalMsg)
Q_LOGGING_CATEGORY(RegistroDati, "valdorsa.dati", QtCriticalMsg)
Q_LOGGING_CATEGORY(RegistroAutore, "valdorsa.autore", QtCriticalMsg)
