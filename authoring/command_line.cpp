#include "authoring/command_line.h"

#include "authoring/folder_check.h"
#include "platform/app_folder.h"
#include "platform/data_folder.h"

#include <QDir>
#include <QTextStream>

namespace {

constexpr int EsitoSano = 0;
constexpr int EsitoGuasto = 1;
constexpr int EsitoUsoSbagliato = 2;

const QString Uso = QStringLiteral("Uso:\n"
                                   "  valdorsa-autore --controlla [CARTELLA]\n"
                                   "      controlla la cartella dei dati (senza CARTELLA, quella che userebbe il "
                                   "programma)\n");

QString DescriviOrigine(OrigineCartella origine)
{
    switch (origine) {
    case OrigineCartella::RigaDiComando:
        return QStringLiteral("data con --cartella");
    case OrigineCartella::Ambiente:
        return QStringLiteral("data dalla variabile VALDORSA_CARTELLA");
    case OrigineCartella::Utente:
        return QStringLiteral("la cartella personale");
    case OrigineCartella::Sistema:
        return QStringLiteral("la cartella comune del computer");
    case OrigineCartella::Applicazione:
        break;
    }
    return QStringLiteral("la cartella del programma");
}

int Controlla(const QStringList& argomenti, qsizetype dopo, QTextStream& uscita, QTextStream& errori)
{
    QString cartella;
    const QStringList resto = argomenti.mid(dopo + 1);
    if (resto.size() > 1 || (resto.size() == 1 && resto.constFirst().startsWith(QLatin1Char('-')))) {
        errori << Uso;
        return EsitoUsoSbagliato;
    }
    if (resto.size() == 1) {
        cartella = resto.constFirst();
    } else {
        const CartellaDati dati = TrovaCartellaDati(CartellaDaArgomenti(argomenti.mid(0, dopo)), CartellaDaAmbiente(),
                                                    CartellaEseguibile().Percorso());
        for (const QString& rifiuto : dati.rifiuti)
            errori << QString(rifiuto).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) << '\n';
        cartella = dati.percorso;
        errori << QStringLiteral("Controllo la cartella dei dati \"%1\" (%2).\n")
                      .arg(QDir::toNativeSeparators(cartella), DescriviOrigine(dati.origine));
    }
    const QList<Rilievo> rilievi = ControllaCartella(cartella);
    for (const Rilievo& rilievo : rilievi)
        uscita << RigaRilievo(rilievo) << '\n';
    uscita.flush();
    if (rilievi.isEmpty())
        errori << QStringLiteral("La cartella è a posto.\n");
    else if (rilievi.size() == 1)
        errori << QStringLiteral("Un problema da sistemare.\n");
    else
        errori << QStringLiteral("%1 problemi da sistemare.\n").arg(rilievi.size());
    return rilievi.isEmpty() ? EsitoSano : EsitoGuasto;
}

} // namespace

std::optional<int> EseguiComando(const QStringList& argomenti, QTextStream& uscita, QTextStream& errori)
{
    const qsizetype controlla = argomenti.indexOf(QStringLiteral("--controlla"));
    if (controlla > 0)
        return Controlla(argomenti, controlla, uscita, errori);
    if (argomenti.size() > 1) {
        errori << Uso;
        return EsitoUsoSbagliato;
    }
    return std::nullopt;
}
