// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start-up, up to the splash screen painted: the very AvviaProgramma the
// executable runs, with one event filter that ends it there. Built a second time with the class
// record turned on from the command line (bench_avvio_registro), so that the two start-ups can be
// set side by side.
#include "app/application.h"
#include "bench/first_paint.h"
#include "screens/splash_screen.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <vector>

namespace {
void InstallaSegno()
{
    static SegnaPrimoDisegno segno([](const QWidget* finestra) { return qobject_cast<const FormAvvio*>(finestra); });
    QCoreApplication::instance()->installEventFilter(&segno);
}
} // namespace

// Runs inside the application's constructor, before the program builds its first screen.
Q_COREAPP_STARTUP_FUNCTION(InstallaSegno)

int main(int argc, char** argv)
{
#ifdef VALDORSA_BENCH_REGISTRO
    // The record's file in a folder of the run's own, never the user's.
    QTemporaryDir dati;
    setenv("XDG_DATA_HOME", QFile::encodeName(dati.path()).constData(), 1);
    std::vector<char*> argomenti(argv, argv + argc);
    char registro[] = "--registro=" VALDORSA_BENCH_REGISTRO;
    argomenti.push_back(registro);
    argomenti.push_back(nullptr);
    return AvviaProgramma(argc + 1, argomenti.data());
#else
    return AvviaProgramma(argc, argv);
#endif
}
