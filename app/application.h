// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QApplication;
struct Impostazioni;

// Italian standard buttons, Qt's own dialogs, the program's title: what every run needs before
// its first screen, the real program's and a test's alike.
void PreparaApplicazione(QApplication& applicazione);

// The zoom of every screen of the run, from "Adatta allo schermo" and the primary display; with
// the setting off the screens are exactly as designed.
void PreparaZoom(const Impostazioni& impostazioni);

// Tells the navigation how each screen is built.
void RegistraSchermi();

// Main, then what the run's command line and settings ask of its start: with "--fiaba NAME" that
// tale loaded as choosing it would and the menu shown in place of the splash; otherwise, with
// the first-tale setting, the folder's first tale loaded. Needs the services and the screens
// registered.
void AvviaSchermi(const QStringList& argomenti);

// The whole program: real services, the screens, Main and the event loop. Everything it made is
// gone when it returns, the application last.
int AvviaProgramma(int argc, char** argv);

// Ends the process with the program's status once AvviaProgramma has returned. Qt 6.4 releases
// its PulseAudio connections from the exit-time destructors of its multimedia library without
// holding their main loop's lock, while the loop's thread still runs; the two threads then change
// the loop's event lists at once and libpulse aborts the program. Nothing of the program is left
// by then, so the process ends here, before those destructors run.
[[noreturn]] void TerminaProcesso(int esito);
