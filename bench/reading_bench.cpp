// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_modes.h"
#include "bench/bench_support.h"
#include "bench/fixture.h"

#include "platform/reading_text.h"
#include "platform/syllables.h"
#include "shell/services.h"
#include "tales/tale_reader.h"

#include <QDir>

#include <cstdio>
#include <thread>

namespace {
constexpr double LimiteRiga = 100;
constexpr double LimiteApertura = 1.1;
constexpr int Ripetizioni = 15;

// A megabyte's line of the sample tales' sentences, as a broken file might hold.
QString RigaDiUnMega()
{
    QString frasi;
    for (const QString& nome : {QStringLiteral("ANATROCCOLO"), QStringLiteral("CAPPUCCETTO"), QStringLiteral("LEPRE"),
                                QStringLiteral("PORCELLINI")}) {
        const EsitoFiaba letta = LeggiFileFiaba(
            QDir(QStringLiteral(VALDORSA_DATI_CAMPIONE)).filePath(QStringLiteral("TESTI/%1.TXT").arg(nome)));
        if (letta.fiaba)
            for (const QString& brano : letta.fiaba->brani)
                frasi += brano + QLatin1Char(' ');
    }
    QString riga;
    riga.reserve(1 << 20);
    while (!frasi.isEmpty() && riga.size() < (1 << 20))
        riga += frasi;
    riga.truncate(1 << 20);
    return riga;
}

// A megabyte's line of made-up words of three syllables, none said twice.
QString RigaSenzaRipetizioni()
{
    const QString consonanti = QStringLiteral("bcdfglmnprstv");
    const QString vocali = QStringLiteral("aeiou");
    const qsizetype sillabe = consonanti.size() * vocali.size();
    QString riga;
    riga.reserve(1 << 20);
    for (qsizetype n = 0; riga.size() < (1 << 20); ++n) {
        for (qsizetype k = 0, resto = n; k < 3; ++k, resto /= sillabe) {
            riga += consonanti[resto % sillabe / vocali.size()];
            riga += vocali[resto % vocali.size()];
        }
        riga += QLatin1Char(' ');
    }
    riga.truncate(1 << 20);
    return riga;
}

// The split of the line on a thread of its own, which has split no word before: each word is
// split once per thread, and a thread that has seen them would only look them up. The time in ms.
double SillabeAFreddo(const QString& riga, qsizetype& tagli)
{
    double ms = 0;
    std::thread([&] {
        const double inizio = OraMs();
        tagli = TestoSillabato(riga).Tagli().size();
        ms = OraMs() - inizio;
    }).join();
    return ms;
}

// What no split can go below: one pass over the line's characters, asking each whether it is a letter.
double UnPassaggio(const QString& riga, qsizetype& lettere)
{
    const double inizio = OraMs();
    lettere = 0;
    for (const QChar c : riga)
        lettere += c.isLetter() ? 1 : 0;
    return OraMs() - inizio;
}
} // namespace

int BancoScrittura(const QString& cartella)
{
    const QString riga = RigaDiUnMega();
    if (riga.isEmpty()) {
        std::fprintf(stderr, "le fiabe di esempio non si leggono\n");
        return 1;
    }
    // The patterns are read at the first split: that is start-up work, not the line's.
    TestoSillabato(QStringLiteral("casa"));
    const QString nuove = RigaSenzaRipetizioni();
    QList<double> sillabe, senzaRipetizioni, ripetute, scritte, passaggi;
    qsizetype tagli = 0;
    qsizetype tagliNuove = 0;
    qsizetype lettere = 0;
    for (int r = -1; r < Ripetizioni; ++r) {
        const double ms = SillabeAFreddo(riga, tagli);
        const double msNuove = SillabeAFreddo(nuove, tagliNuove);
        // On this thread, which has split the line's words already.
        double inizio = OraMs();
        TestoSillabato ancora(riga);
        const double ripetuta = OraMs() - inizio;
        inizio = OraMs();
        const qsizetype colori = ScritturaLettura(true, true).Scrivi(riga, Qt::white).formati.size();
        const double scritta = OraMs() - inizio;
        const double passaggio = UnPassaggio(riga, lettere);
        if (r >= 0 && colori > 0 && ancora.Tagli().size() == tagli) {
            sillabe << ms;
            senzaRipetizioni << msNuove;
            ripetute << ripetuta;
            scritte << scritta;
            passaggi << passaggio;
        }
    }
    std::printf("a line of %lld characters, %lld letters, %lld syllable cuts; the made-up words' line %lld cuts\n",
                static_cast<long long>(riga.size()), static_cast<long long>(lettere), static_cast<long long>(tagli),
                static_cast<long long>(tagliNuove));
    const QString passaggio = QStringLiteral("one pass over its characters %1").arg(Ms(Mediana(passaggi)));
    StampaRisultato(10,
                    QStringLiteral("syllables of a 1 MB line of the sample tales, first split in its thread (median of "
                                   "%1)")
                        .arg(Ripetizioni),
                    Ms(Mediana(sillabe)), passaggio, Volte(Mediana(sillabe) / Mediana(passaggi)),
                    QStringLiteral("<= %1 ms").arg(LimiteRiga),
                    Mediana(sillabe) <= LimiteRiga ? Verdetto::Pass : Verdetto::Miss);
    StampaRisultato(10, QStringLiteral("syllables of a 1 MB line of made-up words, none twice"),
                    Ms(Mediana(senzaRipetizioni)), passaggio, Volte(Mediana(senzaRipetizioni) / Mediana(passaggi)),
                    QStringLiteral("<= %1 ms").arg(LimiteRiga),
                    Mediana(senzaRipetizioni) <= LimiteRiga ? Verdetto::Pass : Verdetto::Miss);
    StampaRisultato(10, QStringLiteral("the sample tales' line again, its words split before"), Ms(Mediana(ripetute)),
                    passaggio, Volte(Mediana(ripetute) / Mediana(passaggi)), QString(), Verdetto::Info);
    StampaRisultato(10, QStringLiteral("the same line in capitals, split, dotted and coloured"), Ms(Mediana(scritte)),
                    passaggio, Volte(Mediana(scritte) / Mediana(passaggi)), QString(), Verdetto::Info);

    ServiziBanco servizi(cartella);
    if (!CaricaFiabaBanco(cartella, NomeFiabaBanco)) {
        std::fprintf(stderr, "la fiaba del banco non si legge\n");
        return 1;
    }
    auto* menu = Apri(Schermo::Menu, nullptr);
    for (const Schermo gioco : {Schermo::Gioco3, Schermo::Gioco5}) {
        QList<double> spento, acceso;
        // Side by side, the first of each pair counting for nothing, so that caches and clock speed
        // treat both alike.
        for (int r = -1; r < Ripetizioni; ++r) {
            for (const bool scrittura : {false, true}) {
                Piattaforma().impostazioni.stampatoMaiuscolo = scrittura;
                Piattaforma().impostazioni.sillabe = scrittura;
                double ms = 0;
                FinestraSchermo* schermo = Apri(gioco, menu, &ms);
                menu = Apri(Schermo::Menu, schermo);
                if (ms < 0)
                    return 1;
                if (r >= 0)
                    (scrittura ? acceso : spento) << ms;
            }
        }
        const double rapporto = Mediana(acceso) / Mediana(spento);
        StampaRisultato(
            10, QStringLiteral("open %1, stampato-maiuscolo and sillabe on").arg(QLatin1String(NomeSchermo(gioco))),
            Ms(Mediana(acceso)), QStringLiteral("both off %1").arg(Ms(Mediana(spento))), Volte(rapporto),
            QStringLiteral("<= %1 x").arg(LimiteApertura, 0, 'f', 1),
            rapporto <= LimiteApertura ? Verdetto::Pass : Verdetto::Miss);
    }
    return 0;
}
