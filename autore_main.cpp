// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/audio_file.h"
#include "authoring/command_line.h"
#include "authoring/desktop_open.h"
#include "authoring/editor_window.h"
#include "authoring/tool_start.h"
#include "authoring/user_folder.h"
#include "platform/app_folder.h"
#include "platform/data_folder.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

// "--apri FILE": what the desktop runs when a teacher opens a .fiaba file.
int ApriFile(int argc, char** argv)
{
    QApplication applicazione(argc, argv);
    PreparaStrumento(applicazione);
    DialoghiQt dialoghi;
    const QStringList argomenti = QCoreApplication::arguments();
    const qsizetype dove = argomenti.indexOf(QStringLiteral("--apri"));
    if (dove + 1 >= argomenti.size())
        return 2;
    const CartellaDati dati =
        TrovaCartellaDati(CartellaDaArgomenti(argomenti), CartellaDaAmbiente(), CartellaEseguibile().Percorso());
    for (const QString& rifiuto : dati.rifiuti)
        dialoghi.MostraMessaggio(nullptr, rifiuto, QString(), IconaMessaggio::Errore, PulsantiMessaggio::Ok);
    return ApriDalDesktop(argomenti.at(dove + 1), dati.percorso, CartellaScrivibile(dati.percorso), dialoghi);
}

// The window, on the data folder the program would use.
int ApriFinestra(int argc, char** argv)
{
    PreparaDecodificaAudio();
    QApplication applicazione(argc, argv);
    PreparaStrumento(applicazione);
    QApplication::setDesktopFileName(QStringLiteral(VALDORSA_ID_AUTORE));
    DialoghiQt dialoghi;
    const CartellaDati dati = TrovaCartellaDati(CartellaDaArgomenti(QCoreApplication::arguments()),
                                                CartellaDaAmbiente(), CartellaEseguibile().Percorso());
    for (const QString& rifiuto : dati.rifiuti)
        dialoghi.MostraMessaggio(nullptr, rifiuto, QString(), IconaMessaggio::Errore, PulsantiMessaggio::Ok);
    FinestraAutore finestra(dati.percorso, dialoghi);
    finestra.MostraAMisura();
    // Asked over the window, once it is there to come back to.
    QTimer::singleShot(0, &finestra, &FinestraAutore::PreparaCartella);
    return QApplication::exec();
}

// Only "--cartella DIR" or nothing: the window rather than a command-line form.
bool ChiedeFinestra(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--cartella" && i + 1 < argc)
            ++i;
        else if (!a.startsWith("--cartella="))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--apri")
            // The desktop entry started from the menu passes no file: the teacher wants the window.
            return i + 1 < argc ? ApriFile(argc, argv) : ApriFinestra(argc, argv);
    if (ChiedeFinestra(argc, argv))
        return ApriFinestra(argc, argv);
    // The command-line forms open no window, and a technician may run them with no display at all.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication applicazione(argc, argv);
    QTextStream uscita(stdout);
    QTextStream errori(stderr);
    if (const std::optional<int> esito = EseguiComando(QCoreApplication::arguments(), uscita, errori))
        return *esito;
    errori << QStringLiteral("valdorsa-autore --aiuto descrive le forme della riga di comando.\n");
    return 2;
}
