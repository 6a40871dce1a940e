// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/shared_state.h"

#include <QtGlobal>

// Holds the run's one shared state, built on first use, and picks the loaded tale's title or
// author by number.
const QString& StatoCondiviso::DatiFiaba(int indice) const
{
    Q_ASSERT_X(indice == 1 || indice == 2, "DatiFiaba", "only the title (1) and the author (2) exist");
    return indice == 1 ? fiaba.titolo : fiaba.autore;
}

StatoCondiviso& Stato()
{
    static StatoCondiviso stato;
    return stato;
}
