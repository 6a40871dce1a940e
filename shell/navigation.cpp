// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/navigation.h"

#include "platform/screen_window.h"
#include "shell/read_aloud.h"

#include <QHash>

namespace {
QHash<Schermo, FabbricaSchermo>& Fabbriche()
{
    static QHash<Schermo, FabbricaSchermo> fabbriche;
    return fabbriche;
}
} // namespace

void RegistraSchermo(Schermo schermo, FabbricaSchermo fabbrica)
{
    Fabbriche().insert(schermo, std::move(fabbrica));
}

FinestraSchermo* ApriSchermo(Schermo schermo, FinestraSchermo* daChiudere)
{
    const FabbricaSchermo fabbrica = Fabbriche().value(schermo);
    if (!fabbrica)
        return nullptr;
    // What was being read belongs to the screen that is left.
    FermaVoce();
    FinestraSchermo* nuovo = fabbrica();
    nuovo->Mostra();
    if (daChiudere)
        daChiudere->Chiudi();
    return nuovo;
}
