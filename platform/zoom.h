// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSize>

// "Adatta allo schermo": every screen of a run drawn at one zoom factor, so that the child's world
// keeps its size from screen to screen. 1 (the default) leaves the screens as designed, pixel for
// pixel; every twip, point and border of the design goes through the factor, so there is no
// second layout.
double FattoreZoom();
inline bool ZoomAttivo()
{
    return FattoreZoom() != 1.0;
}
// Sets the factor for the screens built from now on, and scales the application's font (menu
// bars, message boxes, choosers) with it; 1 gives the font back as it was.
void ApplicaZoom(double fattore);

// The part of a screen its controls cover, in twips: the bounding box of the controls, with the
// margin the design leaves at its left and top kept at its right and bottom as well. Each screen
// declares its own, counting what the settings of the run add to it.
struct AreaDisegno
{
    QSize twip;
    bool barraMenu = false;
};

// The largest factor at which the design area of every screen, with its menu bar, fits the
// display keeping its proportions; 1 when the display is not known. One factor holds for the
// whole run, so it needs every screen's area at once.
double ZoomPerSchermo(QSize schermo, const QList<AreaDisegno>& aree);
// The factor of a run: 1 unless "Adatta allo schermo" is on.
double ZoomDellaCorsa(bool adattaSchermo, QSize schermo, const QList<AreaDisegno>& aree);

// A size in points, a border in pixels, or any other length of the design at the run's factor.
double PuntiZoom(double punti);
int PixelZoom(int pixel);
// A border stays at least one pixel wide, however small the display.
int SpessoreZoom(int pixel);
