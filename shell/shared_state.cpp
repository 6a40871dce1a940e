// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/shared_state.h"

StatoCondiviso& Stato()
{
    static StatoCondiviso stato;
    return stato;
}
