// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/navigation.h"

#include <QList>
#include <QSize>

class QScreen;
class QTemporaryDir;

// The displays the zoom is proven on: a netbook, a common laptop, full HD, 4K and a portrait one.
extern const QList<QSize> RisoluzioniProva;

// Lays every display of RisoluzioniProva side by side on the offscreen platform. Called in main,
// before the application is made; the configuration is written into cartella, which must outlive
// the application.
bool PreparaSchermiProva(const QTemporaryDir& cartella);

// The display of that size, or null.
QScreen* SchermoDi(QSize dimensione);

// Builds the screen and shows it over the given display.
FinestraSchermo* ApriSu(Schermo schermo, QScreen* display);

// The zoom of one test, given back at its end.
class ZoomDellaProva
{
public:
    explicit ZoomDellaProva(double z);
    ~ZoomDellaProva();
    ZoomDellaProva(const ZoomDellaProva&) = delete;
    ZoomDellaProva& operator=(const ZoomDellaProva&) = delete;
};
