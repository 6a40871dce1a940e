#pragma once

class QApplication;

// Italian standard buttons, Qt's own dialogs, the program's title: what every run needs before
// its first screen, the real program's and a test's alike.
void PreparaApplicazione(QApplication& applicazione);

// Tells the navigation how each screen is built.
void RegistraSchermi();

// The whole program: real services, the screens, Main and the event loop.
int AvviaProgramma(int argc, char** argv);
