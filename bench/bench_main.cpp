// SPDX-License-Identifier: GPL-3.0-or-later
// The in-process benchmarks, one per invocation so that each starts from a fresh process:
//   bench_schermi prepara DIR              makes the data folder and the choosers' folders
//   bench_schermi aperture DIR             opening the games and "Riprova"
//   bench_schermi memoria DIR 2|3|4|5      peak memory of one game's first opening
//   bench_schermi memoria DIR parallela    the same for the six scaled decodes side by side (the floor)
//   bench_schermi rilasci DIR              one drop, judged and answered
//   bench_schermi puzzle DIR               ricomincia and moves
//   bench_schermi crescita DIR [GIRI [RIPARTENZE]]
//   bench_schermi enorme DIR [APERTURE]    Form2 opened again and again on a 20000x20000 picture
//   bench_schermi sceglitori DIR           the choosers and the long tale
//   bench_schermi schede DIR               the tales' cards: 100 tales with 4000x3000 first pictures, 10000 tales
//   bench_schermi zoom DIR                 a game opened zoomed at 3840x2160 against unzoomed at 1920x1080
//   bench_schermi scrittura DIR            syllables of a 1 MB line; games opened with capitals and syllables
#include "app/application.h"
#include "bench/bench_modes.h"
#include "bench/bench_support.h"
#include "bench/fixture.h"

#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    ApplicazioneBanco applicazione(argc, argv);
    PreparaApplicazione(applicazione);
    const QStringList argomenti = QCoreApplication::arguments();
    if (argomenti.size() < 3) {
        std::fprintf(
            stderr,
            "uso: %s "
            "prepara|aperture|caratteri|memoria|rilasci|puzzle|crescita|enorme|sceglitori|schede|zoom|scrittura "
            "CARTELLA ...\n",
            argv[0]);
        return 2;
    }
    const QString modo = argomenti[1];
    const QString cartella = QDir(argomenti[2]).absolutePath();
    if (modo == QLatin1String("prepara")) {
        const double inizio = OraMs();
        const bool riuscito =
            PreparaCartellaDati(cartella, QStringLiteral(VALDORSA_DATI_CAMPIONE))
            && PreparaCartelleScelta(QDir(cartella).filePath(QStringLiteral("scelta")), cartella)
            && PreparaCartellaSchede(QDir(cartella).filePath(QStringLiteral("scelta/schede")), cartella)
            && PreparaCartellaTanteSchede(QDir(cartella).filePath(QStringLiteral("scelta/tante")));
        std::printf("data folder made in %.1f s\n", (OraMs() - inizio) / 1000);
        return riuscito ? 0 : 1;
    }
    if (modo == QLatin1String("aperture"))
        return BancoAperture(cartella);
    if (modo == QLatin1String("caratteri"))
        return BancoCaratteri(cartella);
    if (modo == QLatin1String("memoria") && argomenti.value(3) == QLatin1String("parallela"))
        return BancoMemoriaParallela(cartella);
    if (modo == QLatin1String("memoria") && argomenti.size() > 3) {
        const Schermo giochi[] = {Schermo::Gioco2, Schermo::Gioco3, Schermo::Gioco4, Schermo::Gioco5};
        const int n = argomenti[3].toInt();
        if (n < 2 || n > 5)
            return 2;
        return BancoMemoriaApertura(cartella, giochi[n - 2]);
    }
    if (modo == QLatin1String("rilasci"))
        return BancoRilasci(cartella);
    if (modo == QLatin1String("puzzle"))
        return BancoPuzzle(cartella);
    if (modo == QLatin1String("crescita"))
        return BancoCrescita(cartella, argomenti.value(3, QStringLiteral("1000")).toInt(),
                             argomenti.value(4, QStringLiteral("1000")).toInt());
    if (modo == QLatin1String("enorme"))
        return BancoDisegnoEnorme(cartella, argomenti.value(3, QStringLiteral("8")).toInt());
    if (modo == QLatin1String("sceglitori"))
        return BancoSceglitori(cartella);
    if (modo == QLatin1String("schede"))
        return BancoSchede(cartella);
    if (modo == QLatin1String("scrittura"))
        return BancoScrittura(cartella);
    if (modo == QLatin1String("zoom"))
        return BancoZoom(cartella);
    std::fprintf(stderr, "modo sconosciuto: %s\n", qUtf8Printable(modo));
    return 2;
}
