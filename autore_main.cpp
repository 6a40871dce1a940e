#include "authoring/command_line.h"
#include "authoring/desktop_open.h"
#include "authoring/user_folder.h"
#include "platform/app_folder.h"
#include "platform/data_folder.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// "--apri FILE": what the desktop runs when a teacher opens a .fiaba file.
int ApriFile(int argc, char** argv)
{
    QApplication applicazione(argc, argv);
    UsaDialoghiItaliani(applicazione);
    QApplication::setApplicationDisplayName(QStringLiteral("Le rerov di Valdorsa"));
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

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--apri")
            return ApriFile(argc, argv);
    // The command-line forms open no window, and a technician may run them with no display at all.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication applicazione(argc, argv);
    QTextStream uscita(stdout);
    QTextStream errori(stderr);
    if (const std::optional<int> esito = EseguiComando(QCoreApplication::arguments(), uscita, errori))
        return *esito;
    errori << QStringLiteral("La finestra per scrivere le fiabe non c'è ancora: per ora "
                             "valdorsa-autore --controlla, --esporta e --importa lavorano dalla riga di comando "
                             "(valdorsa-autore --aiuto li descrive).\n");
    return 2;
}
