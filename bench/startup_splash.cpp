// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start-up, up to the splash screen painted: the very AvviaProgramma the
// executable runs, with one event filter that ends it there.
#include "app/application.h"
#include "bench/first_paint.h"
#include "screens/splash_screen.h"

#include <QCoreApplication>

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
    return AvviaProgramma(argc, argv);
}
