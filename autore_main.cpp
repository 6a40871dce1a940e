#include "authoring/command_line.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    // The command-line forms open no window, and a technician may run them with no display at all.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication applicazione(argc, argv);
    QTextStream uscita(stdout);
    QTextStream errori(stderr);
    if (const std::optional<int> esito = EseguiComando(QCoreApplication::arguments(), uscita, errori))
        return *esito;
    errori << QStringLiteral("La finestra per scrivere le fiabe non c'è ancora: per ora "
                             "valdorsa-autore --controlla [CARTELLA] controlla una cartella dei dati.\n");
    return 2;
}
