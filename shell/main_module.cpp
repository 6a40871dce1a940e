// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_module.h"

#include "platform/random_source.h"
#include "shell/navigation.h"
#include "shell/services.h"
#include "shell/shared_state.h"

#include <QTime>

void Main()
{
    Stato().FiabaCaricata = false;
    Piattaforma().casuale->Semina(static_cast<std::uint64_t>(QTime::currentTime().msecsSinceStartOfDay()));
    Stato().NomeFont = QStringLiteral("arial");
    Stato().DimensioneFont = 9;
    ApriSchermo(Schermo::Avvio);
}
