// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/navigation.h"

#include "platform/screen_window.h"
#include "shell/read_aloud.h"

#include <QHash>

namespace {
// Keeps a table from each screen to its factory and its area function. RegistraSchermo fills it,
// AreeSchermi and ApriSchermo read it. A screen has to be registered before it can be opened.
struct SchermoRegistrato
{
    FabbricaSchermo fabbrica;
    AreaSchermo area;
};

QHash<Schermo, SchermoRegistrato>& Registrati()
{
    // Built at the first call, so a registration made during static initialisation finds it ready.
    static QHash<Schermo, SchermoRegistrato> registrati;
    return registrati;
}
} // namespace

void RegistraSchermo(Schermo schermo, FabbricaSchermo fabbrica, AreaSchermo area)
{
    Registrati().insert(schermo, {std::move(fabbrica), std::move(area)});
}

QList<AreaDisegno> AreeSchermi(const Impostazioni& impostazioni)
{
    QList<AreaDisegno> aree;
    for (const SchermoRegistrato& registrato : std::as_const(Registrati()))
        if (registrato.area)
            aree << registrato.area(impostazioni);
    return aree;
}

FinestraSchermo* ApriSchermo(Schermo schermo, FinestraSchermo* daChiudere)
{
    // For an unregistered screen value() gives an empty factory: the call returns null with the
    // voice and daChiudere untouched.
    const FabbricaSchermo fabbrica = Registrati().value(schermo).fabbrica;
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
