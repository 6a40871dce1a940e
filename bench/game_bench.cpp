// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_modes.h"
#include "bench/bench_support.h"
#include "bench/fixture.h"

#include "games/game_screen.h"
#include "games/game_variants.h"
#include "games/picture_tile.h"
#include "platform/reading_font.h"
#include "platform/screen_window.h"
#include "platform/sentence_tile.h"
#include "platform/twips.h"
#include "shell/services.h"
#include "shell/shared_state.h"
#include "tales/tale_chooser.h"
#include "tales/tale_reader.h"
#include "tests/support/driving.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {
// The screens walked, in this order, by the opening, drop and font benchmarks. Code that plays on
// a screen casts it to FormGioco without a check, so an entry whose screen is not a FormGioco
// would break the drops and the "Riprova" runs.
constexpr Schermo Giochi[] = {Schermo::Gioco2, Schermo::Gioco3, Schermo::Gioco4, Schermo::Gioco5};
// Largest ratio of a measured time to the floor that still passes: with a floor of 50 ms, 60 ms
// passes and 61 ms misses.
constexpr double LimitePavimento = 1.2;
// Against full decoding: with two cores, as an old school PC has, and with more.
constexpr double VelocitaMinimaDueNuclei = 3.5;
// Applies from three processors up; with one or two the lower limit above is used.
constexpr double VelocitaMinima = 5.0;
// Size for the decodes made while no game screen is open to be asked, which are the warm-up and
// the memory floor.
const QSize TesseraForm2(Twip(VarianteForm2.dimensioniTessere[0].width()),
                         Twip(VarianteForm2.dimensioniTessere[0].height()));

// Files are numbered from 1 and tiles from 0, so position k of this list, BANCO1.jpg for k = 0,
// goes with the tile Image1_k. The decoding functions rely on that pairing.
QStringList PercorsiDisegni(const QString& cartella)
{
    QStringList percorsi;
    for (int k = 1; k <= 6; ++k)
        percorsi << QDir(cartella).filePath(QStringLiteral("immagini/%1%2.jpg").arg(NomeFiabaBanco).arg(k));
    return percorsi;
}

// The pixels each picture of the screen is shown at, in file order.
QList<QSize> DimensioniDisegni(FinestraSchermo* schermo)
{
    // Tile sizes are in logical pixels, so the device pixel ratio turns them into the pixels
    // really filled: a tile of 100 x 80 at ratio 2 gives 200 x 160. A game without picture tiles
    // gives an empty list, which the benchmarks take to mean that there is no floor to compare
    // with.
    QList<QSize> dimensioni;
    for (int k = 0; k < 6; ++k)
        if (auto* tessera = schermo->findChild<TesseraDisegno*>(QStringLiteral("Image1_%1").arg(k)))
            dimensioni << tessera->size() * tessera->devicePixelRatioF();
    return dimensioni;
}

// Each file decoded straight at the size it is shown at, one after another.
double DecodificaScalata(const QStringList& percorsi, const QList<QSize>& dimensioni)
{
    const double inizio = OraMs();
    // The sizes set the number of rounds, so percorsi must be at least as long as dimensioni.
    for (qsizetype k = 0; k < dimensioni.size(); ++k) {
        QImageReader lettore(percorsi[k]);
        // Has to come before read(): the JPEG decoder can then produce a smaller picture directly
        // instead of all 12 megapixels, which is what makes this cheaper than DecodificaPiena.
        lettore.setScaledSize(dimensioni[k]);
        const QImage immagine = lettore.read();
        // A failed decode is reported but its time stays in the sum, so a message here means that
        // the figure cannot be used.
        if (immagine.isNull())
            std::fprintf(stderr, "decodifica scalata fallita: %s\n", qUtf8Printable(percorsi[k]));
    }
    return OraMs() - inizio;
}

// What a naive loader does: the whole photo decoded, then scaled down.
double DecodificaPiena(const QStringList& percorsi, const QList<QSize>& dimensioni)
{
    const double inizio = OraMs();
    for (qsizetype k = 0; k < dimensioni.size(); ++k) {
        // At four bytes a pixel a 4000 x 3000 photo takes 48 million bytes here, held until the
        // smaller copy is done.
        const QImage piena(percorsi[k]);
        // The aspect ratio is ignored so that the result has exactly the tile's size, as
        // setScaledSize gives in the other two decoders.
        const QImage ridotta = piena.scaled(dimensioni[k], Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Scaling a null image gives a null image, so this one test covers both a file that did
        // not load and a scaling that failed.
        if (ridotta.isNull())
            std::fprintf(stderr, "decodifica piena fallita: %s\n", qUtf8Printable(percorsi[k]));
    }
    return OraMs() - inizio;
}

// The floor: the six pictures decoded side by side, each streamed from its file at the size shown,
// on as many threads as the run has processors, up to one a picture.
double DecodificaInParallelo(const QStringList& percorsi, const QList<QSize>& dimensioni, int fili)
{
    // The clock runs from before the threads are created until after the last join, so starting
    // them is part of the floor.
    const double inizio = OraMs();
    // Sized before any thread starts: each thread then writes only to the elements whose index it
    // drew, and the vector never moves, so no lock is needed.
    std::vector<QImage> immagini(size_t(dimensioni.size()));
    std::atomic<int> prossima{0};
    std::vector<std::thread> lavori;
    for (int f = 0; f < fili; ++f)
        lavori.emplace_back([&] {
            // The atomic counter hands out each index once. With six pictures on four threads, 0
            // to 3 go out first, and 4 and 5 go to whichever threads finish early; a thread leaves
            // when it draws 6 or more. This keeps the threads busy even if one photo is slower
            // than the others.
            for (int k; (k = prossima++) < int(dimensioni.size());) {
                QImageReader lettore(percorsi[k]);
                lettore.setAutoTransform(true);
                lettore.setScaledSize(dimensioni[k]);
                immagini[size_t(k)] = lettore.read();
            }
        });
    // The threads hold references to the locals of this function, so all must end before it
    // returns; a joinable std::thread that is destroyed would also terminate the program.
    for (std::thread& lavoro : lavori)
        lavoro.join();
    return OraMs() - inizio;
}

// The processors this process may run on (taskset limits them), and so the floor's threads.
int Nuclei()
{
    return QThread::idealThreadCount();
}

// One thread a processor, but no more than the six pictures can use: 2 processors give 2 threads,
// 16 give 6.
int FiliPavimento()
{
    return std::clamp(Nuclei(), 1, 6);
}

// Judges one figure twice, against the floor, where lower is better, and against full decoding,
// where higher is better. For example, 60 ms with a floor of 55 ms and a full decode of 330 ms
// gives 1.09 x and 5.5 x faster, and both pass. The times divide each other, so call it only for a
// game with pictures, where the reference lists are filled.
void StampaControPavimento(int obiettivo, const QString& cosa, double figura, double pavimento, double piena)
{
    const QString dove = QStringLiteral(", %1 cores").arg(Nuclei());
    const double rapporto = figura / pavimento;
    StampaRisultato(obiettivo, cosa + dove, Ms(figura),
                    QStringLiteral("scaled decode on %1 threads %2").arg(FiliPavimento()).arg(Ms(pavimento)),
                    Volte(rapporto), QStringLiteral("<= %1 x").arg(LimitePavimento, 0, 'f', 1),
                    rapporto <= LimitePavimento ? Verdetto::Pass : Verdetto::Miss);
    // A full decode of 210 ms against 60 ms is 3.5 x faster, enough on two processors and a miss
    // on more.
    const double minima = Nuclei() <= 2 ? VelocitaMinimaDueNuclei : VelocitaMinima;
    const double velocita = piena / figura;
    StampaRisultato(
        obiettivo, cosa + QStringLiteral(", against full decode and scale") + dove, Ms(figura),
        QStringLiteral("full decode %1").arg(Ms(piena)), QStringLiteral("%1 x faster").arg(velocita, 0, 'f', 1),
        QStringLiteral(">= %1 x faster").arg(minima, 0, 'f', 1), velocita >= minima ? Verdetto::Pass : Verdetto::Miss);
}

// For information only, with no limit. A ratio below 1 shows what the screen gains over decoding
// in sequence: 60 ms against 120 ms prints as half.
void StampaSeriale(int obiettivo, const QString& cosa, double figura, double seriale)
{
    StampaRisultato(obiettivo, cosa + QStringLiteral(", against the scaled decodes one after another"), Ms(figura),
                    QStringLiteral("one by one %1").arg(Ms(seriale)), Volte(figura / seriale), QString(),
                    Verdetto::Info);
}
} // namespace

// Returns string literals, so the pointer stays valid for the whole run and can go straight to
// printf or QString::fromLatin1.
const char* NomeSchermo(Schermo schermo)
{
    // Without a default label a compiler can warn when a new screen has no name here; the "?"
    // below serves values outside the cases.
    switch (schermo) {
    case Schermo::Avvio:
        return "splash";
    case Schermo::Menu:
        return "menu";
    case Schermo::Lettura:
        return "reading";
    case Schermo::Gioco2:
        return "Form2 (pictures onto sentences)";
    case Schermo::Gioco3:
        return "Form3 (sentences onto pictures)";
    case Schermo::Gioco4:
        return "Form4 (pictures in order)";
    case Schermo::Gioco5:
        return "Form5 (sentences in order)";
    case Schermo::Puzzle:
        return "puzzle";
    }
    return "?";
}

// Path and name go into the shared state before the call because LeggiFiaba is given neither; the
// outcome is read back from the shared state too.
bool CaricaFiabaBanco(const QString& cartella, const QString& nome)
{
    Stato().PercorsoFiaba = QDir(cartella).filePath(QStringLiteral("TESTI/%1.TXT").arg(nome));
    Stato().NomeFiaba = nome;
    LeggiFiaba(nullptr);
    return Stato().FiabaCaricata;
}

// Opens a screen in place of daChiudere and measures until it is drawn. The closed screen is
// deleted before the return, so the caller must drop its old pointer; the benchmarks do so by
// passing menu and aperto back and forth.
FinestraSchermo* Apri(Schermo schermo, FinestraSchermo* daChiudere, double* ms)
{
    // Set inside the timed function, since the measuring helper returns only the time.
    FinestraSchermo* aperto = nullptr;
    const double tempo = MisuraFinoAlDisegno([&]() -> QWidget* {
        aperto = ApriSchermo(schermo, daChiudere);
        return aperto;
    });
    if (ms)
        *ms = tempo;
    // A negative time means that no drawing was seen. The screen is still returned, and *ms
    // already holds the negative value.
    if (tempo < 0)
        std::fprintf(stderr, "%s: nessun disegno\n", NomeSchermo(schermo));
    // The screen closed is deleted now, so that the next figure does not carry it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return aperto;
}

// Makes one real drag of the kind asked for, using the first pair of free tiles that fits. False
// means that no such pair exists: nothing was dragged and primaDelRilascio was not used.
bool GiocaUnRilascio(FormGioco* gioco, bool giusto, const std::function<void()>& primaDelRilascio)
{
    const TavolaTessere& tavola = gioco->Tavola();
    for (int s = 0; s < 6; ++s) {
        const StatoTessera& sorgente = tavola.LeggiTessera(s);
        if (sorgente.bloccata)
            continue;
        for (int t = 0; t < 6; ++t) {
            const StatoTessera& bersaglio = tavola.LeggiTessera(t);
            // A tile cannot be dropped on itself, and a locked one is already settled.
            if (t == s || bersaglio.bloccata)
                continue;
            // A drop is right when the place mark of the target equals the index of the source:
            // index 3 onto mark 3. Comparing that with giusto lets one search serve both right and
            // wrong drops.
            if ((bersaglio.segnoPosto == sorgente.indice) == giusto) {
                TrascinaTessera(gioco, s, TesseraDi(gioco, t), primaDelRilascio);
                // The search ends here because the drop may have changed the board it was walking
                // through.
                return true;
            }
        }
    }
    return false;
}

// Stops when the board is complete or no right drop is left. The bound of 12, twice the six tiles,
// ends the loop even if a drop has no effect, so a caller has to check for itself that the board
// was completed.
void CompletaTavola(FormGioco* gioco)
{
    for (int passo = 0; passo < 12 && !gioco->Tavola().Controlla(); ++passo)
        if (!GiocaUnRilascio(gioco, true))
            break;
}

// Runs two passes over the games, first the openings, then "Riprova". In each round the reference
// decodes run next to the timed action, so a slow spell of the machine weighs on both, and medians
// are compared. The result is 1 when the tale cannot be read or the button does not appear; a
// missed limit is only printed.
int BancoAperture(const QString& cartella)
{
    ServiziBanco servizi(cartella);
    if (!CaricaFiabaBanco(cartella, NomeFiabaBanco)) {
        std::fprintf(stderr, "la fiaba del banco non si legge\n");
        return 1;
    }
    const QStringList percorsi = PercorsiDisegni(cartella);
    const int ripetizioni = 7;
    // Six full decodes of 12-megapixel photos are slow, so they are taken in the first 3 of the 7
    // rounds. Both counts are odd, which gives the median a true middle value.
    const int ripetizioniPiene = 3;

    std::printf("%d processors for this run: the floor decodes on %d threads\n", Nuclei(), FiliPavimento());
    auto* menu = Apri(Schermo::Menu, nullptr);
    // The first decodes of a run are slower (caches, clock speed); they count for nothing.
    DecodificaScalata(percorsi, QList<QSize>(6, TesseraForm2));
    DecodificaInParallelo(percorsi, QList<QSize>(6, TesseraForm2), FiliPavimento());
    for (const Schermo gioco : Giochi) {
        // Kept apart from the repeated openings, because the first one may carry costs that later
        // ones do not.
        double primaApertura = 0;
        auto* aperto = Apri(gioco, menu, &primaApertura);
        // Read while the game is still open: the next line deletes its tiles.
        const QList<QSize> dimensioni = DimensioniDisegni(aperto);
        menu = Apri(Schermo::Menu, aperto);
        StampaRisultato(2, QStringLiteral("%1 first opening in the run").arg(QString::fromLatin1(NomeSchermo(gioco))),
                        Ms(primaApertura), QString(), QString(), QString(), Verdetto::Info);
        if (!dimensioni.isEmpty())
            std::printf("%s: %lld pictures shown at %dx%d from %dx%d files\n", NomeSchermo(gioco),
                        static_cast<long long>(dimensioni.size()), dimensioni[0].width(), dimensioni[0].height(),
                        DimensioneFoto.width(), DimensioneFoto.height());

        QList<double> aperture, pavimenti, seriali, piene;
        for (int r = 0; r < ripetizioni; ++r) {
            // The references are decoded while the menu is up, before the opening they are
            // compared with.
            if (!dimensioni.isEmpty()) {
                pavimenti << DecodificaInParallelo(percorsi, dimensioni, FiliPavimento());
                seriali << DecodificaScalata(percorsi, dimensioni);
                if (r < ripetizioniPiene)
                    piene << DecodificaPiena(percorsi, dimensioni);
            }
            double ms = 0;
            aperto = Apri(gioco, menu, &ms);
            aperture << ms;
            // Going back to the menu, untimed, gives every opening the same starting point.
            menu = Apri(Schermo::Menu, aperto);
        }
        const QString cosa = QStringLiteral("open %1").arg(QString::fromLatin1(NomeSchermo(gioco)));
        if (dimensioni.isEmpty()) {
            StampaRisultato(2, cosa + QStringLiteral(" (no pictures)"), Ms(Mediana(aperture)), QString(), QString(),
                            QString(), Verdetto::Info);
        } else {
            // The branch guarantees that all three reference lists have values; for a game without
            // pictures they stay empty.
            StampaControPavimento(2, cosa, Mediana(aperture), Mediana(pavimenti), Mediana(piene));
            StampaSeriale(2, cosa, Mediana(aperture), Mediana(seriali));
        }
    }

    // "Riprova": the board completed with real drops, then the button pressed with the mouse.
    for (const Schermo gioco : Giochi) {
        auto* aperto = static_cast<FormGioco*>(Apri(gioco, menu));
        const QList<QSize> dimensioni = DimensioniDisegni(aperto);
        auto* riprova = aperto->findChild<QPushButton*>(QStringLiteral("Command1"));
        QList<double> ripartenze, pavimenti, seriali, piene;
        for (int r = 0; r < ripetizioni; ++r) {
            // The button shows only on a finished board, and the click that ends each round starts
            // the board anew, so it has to be completed again every time.
            CompletaTavola(aperto);
            Assesta();
            // Without this check a click on a hidden button would be timed as if it were a
            // restart.
            if (!riprova->isVisible()) {
                std::fprintf(stderr, "%s: Riprova non compare\n", NomeSchermo(gioco));
                return 1;
            }
            if (!dimensioni.isEmpty()) {
                pavimenti << DecodificaInParallelo(percorsi, dimensioni, FiliPavimento());
                seriali << DecodificaScalata(percorsi, dimensioni);
                if (r < ripetizioniPiene)
                    piene << DecodificaPiena(percorsi, dimensioni);
            }
            // The click goes to the native window at the centre of the button, so the whole path
            // of a mouse event is timed. The same screen is returned to be waited for, as
            // "Riprova" redraws it and opens no other.
            ripartenze << MisuraFinoAlDisegno([&]() -> QWidget* {
                QTest::mouseClick(aperto->windowHandle(), Qt::LeftButton, {}, CentroInFinestra(aperto, riprova));
                return aperto;
            });
        }
        menu = Apri(Schermo::Menu, aperto);
        const QString cosa = QStringLiteral("Riprova in %1").arg(QString::fromLatin1(NomeSchermo(gioco)));
        if (dimensioni.isEmpty()) {
            StampaRisultato(3, cosa + QStringLiteral(" (no pictures)"), Ms(Mediana(ripartenze)), QString(), QString(),
                            QString(), Verdetto::Info);
        } else {
            StampaControPavimento(3, cosa, Mediana(ripartenze), Mediana(pavimenti), Mediana(piene));
            StampaSeriale(3, cosa, Mediana(ripartenze), Mediana(seriali));
        }
    }
    return 0;
}

// The memory counterpart of the floor: the decodes alone, with no game screen. It gives a
// reference for BancoMemoriaApertura and is not judged.
int BancoMemoriaParallela(const QString& cartella)
{
    ServiziBanco servizi(cartella);
    if (!CaricaFiabaBanco(cartella, NomeFiabaBanco))
        return 1;
    Apri(Schermo::Menu, nullptr);
    Assesta(200);
    // The order matters: the peak is cleared once the menu has settled, then the base is read,
    // then the decodes run. An uncleared peak would still hold the highest point of the start-up.
    if (!AzzeraPiccoRss())
        return 1;
    const qint64 menuKb = RssKb();
    // The function keeps all six pictures until it returns, so the peak includes them together
    // with the decoders' working memory.
    DecodificaInParallelo(PercorsiDisegni(cartella), QList<QSize>(6, TesseraForm2), FiliPavimento());
    const double sopra = double(PiccoRssKb() - menuKb);
    StampaRisultato(2, QStringLiteral("the floor: peak memory of the six decodes side by side, above the menu"),
                    QStringLiteral("+%1").arg(Mb(sopra)), QStringLiteral("menu %1").arg(Mb(menuKb)), QString(),
                    QStringLiteral("<= +10 MB"), Verdetto::Info);
    return 0;
}

// Measures one game, opened once from a settled menu, by the same steps as BancoMemoriaParallela,
// but judged.
int BancoMemoriaApertura(const QString& cartella, Schermo gioco)
{
    ServiziBanco servizi(cartella);
    if (!CaricaFiabaBanco(cartella, NomeFiabaBanco))
        return 1;
    auto* menu = Apri(Schermo::Menu, nullptr);
    Assesta(200);
    if (!AzzeraPiccoRss()) {
        std::fprintf(stderr, "il picco di memoria non si azzera\n");
        return 1;
    }
    const qint64 menuKb = RssKb();
    Apri(gioco, menu);
    // Covers the whole change of screen, including the time before the closed menu is deleted.
    const qint64 piccoKb = PiccoRssKb();
    const double sopra = double(piccoKb - menuKb);
    // In kilobytes, like the readings: 10240. A menu at 80000 KB and a peak of 90240 KB just pass.
    constexpr double LimiteKb = 10 * 1024;
    std::printf("%s: menu %s resident, peak while opening %s\n", NomeSchermo(gioco), qUtf8Printable(Mb(menuKb)),
                qUtf8Printable(Mb(piccoKb)));
    StampaRisultato(
        2, QStringLiteral("peak memory opening %1, above the menu").arg(QString::fromLatin1(NomeSchermo(gioco))),
        QStringLiteral("+%1").arg(Mb(sopra)), QStringLiteral("menu %1").arg(Mb(menuKb)), QString(),
        QStringLiteral("<= +10 MB"), sopra <= LimiteKb ? Verdetto::Pass : Verdetto::Miss);
    return 0;
}

// Plays right and wrong drops in the four games and measures the work of each release, then looks
// separately at how long starting a sound holds the UI thread, with its file cached and not
// cached.
int BancoRilasci(const QString& cartella)
{
    ServiziBanco servizi(cartella);
    if (!CaricaFiabaBanco(cartella, NomeFiabaBanco))
        return 1;
    // The cast is unchecked: this benchmark needs the program to run on an ApplicazioneBanco,
    // which records the time spent on each type of event.
    auto* app = static_cast<ApplicazioneBanco*>(qApp);
    auto* menu = Apri(Schermo::Menu, nullptr);
    const int rilasciPerGioco = 120;

    struct Rilascio
    {
        // Milliseconds of processor time on the UI thread; parete is the wall clock for the same
        // release, and come describes the drop for the list of the slowest.
        double cpu;
        double parete;
        QString come;
    };
    QList<Rilascio> rilasci;
    QList<double> cpu, parete, disegni;
    // The -1 marks that no drop has been measured yet; a real processor time is not negative.
    Rilascio primo{-1, -1, QString()};
    int giusti = 0, sbagliati = 0;
    for (const Schermo gioco : Giochi) {
        auto* aperto = static_cast<FormGioco*>(Apri(gioco, menu));
        auto* riprova = aperto->findChild<QPushButton*>(QStringLiteral("Command1"));
        for (int n = 0; n < rilasciPerGioco; ++n) {
            // A completed board has no drop left to make, so it is restarted first. This happens
            // before the counter is read below, so the restart cannot pass for a right drop.
            if (riprova->isVisible())
                QTest::mouseClick(aperto->windowHandle(), Qt::LeftButton, {}, CentroInFinestra(aperto, riprova));
            // Right and wrong in turn; the last tile of a board can only be right.
            const qint16 esattiPrima = Stato().ContaEsatti;
            // Even n asks for a right drop, odd n for a wrong one, and the opposite kind is tried
            // only if the first finds no pair. Recording starts in the callback just before the
            // release, which leaves the press and the drag out of the figure.
            const bool fatto = GiocaUnRilascio(aperto, n % 2 == 0, [app] { app->Registra(true); })
                               || GiocaUnRilascio(aperto, n % 2 != 0, [app] { app->Registra(true); });
            app->Registra(false);
            if (!fatto)
                continue;
            // Judged by whether the game's own counter moved, not by the kind asked for, since the
            // fallback may have made the other kind.
            const bool giusto = Stato().ContaEsatti != esattiPrima;
            (giusto ? giusti : sbagliati)++;
            const Rilascio questo{
                app->TotaleCpuMs(QEvent::MouseButtonRelease), app->TotaleMs(QEvent::MouseButtonRelease),
                QStringLiteral("%1 drop in %2%3")
                    .arg(giusto ? QStringLiteral("right") : QStringLiteral("wrong"),
                         QString::fromLatin1(NomeSchermo(gioco)),
                         riprova->isVisible() ? QStringLiteral(", completing the board") : QString())};
            if (primo.cpu < 0) {
                // The very first cue of the run: the sound system starts here.
                primo = questo;
                // Kept out of the lists, its repaint included, so that the one-off start does not
                // distort the median or the worst case; it is printed on its own line below.
                continue;
            }
            rilasci << questo;
            cpu << questo.cpu;
            parete << questo.parete;
            // The repaint is counted apart from the release: it has a whole frame to run in, while
            // judging the drop has 1 ms.
            disegni << app->TotaleMs(QEvent::UpdateRequest);
        }
        menu = Apri(Schermo::Menu, aperto);
    }
    std::printf("drops: %d right, %d wrong, over the four games\n", giusti, sbagliati);
    // Sorted by UI thread time, not wall clock, so the drops listed are those that cost the most
    // work here.
    std::sort(rilasci.begin(), rilasci.end(), [](const Rilascio& a, const Rilascio& b) { return a.cpu > b.cpu; });
    for (qsizetype k = 0; k < std::min<qsizetype>(3, rilasci.size()); ++k)
        std::printf("  slowest drops: %s, %.3f ms UI thread, %.3f ms wall clock\n", qUtf8Printable(rilasci[k].come),
                    rilasci[k].cpu, rilasci[k].parete);

    constexpr double LimiteMs = 1.0;
    // Used for the 95th percentile, the worst and the first drop. The wall clock is shown without
    // a verdict, because other processes add to it.
    const auto giudica = [](double ms) { return ms <= LimiteMs ? Verdetto::Pass : Verdetto::Miss; };
    const QString limite = QStringLiteral("<= 1 ms");
    StampaRisultato(4, QStringLiteral("drop judged and answered, UI thread time (median / 95th pct.)"),
                    QStringLiteral("%1 / %2").arg(Ms(Mediana(cpu)), Ms(Percentile(cpu, 0.95))), QString(), QString(),
                    limite, giudica(Percentile(cpu, 0.95)));
    StampaRisultato(4, QStringLiteral("drop judged and answered, UI thread time (worst of %1)").arg(cpu.size()),
                    Ms(Massimo(cpu)), QString(), QString(), limite, giudica(Massimo(cpu)));
    StampaRisultato(4, QStringLiteral("first drop of the run (sound system starting), UI thread time"), Ms(primo.cpu),
                    QString(), QString(), limite, giudica(primo.cpu));
    StampaRisultato(
        4, QStringLiteral("drop, wall clock (median / 95th pct. / worst; other processes included)"),
        QStringLiteral("%1 / %2 / %3").arg(Ms(Mediana(parete)), Ms(Percentile(parete, 0.95)), Ms(Massimo(parete))),
        QString(), QString(), limite, Verdetto::Info);
    // Started for the first time, a cue's file is read by Qt's loader; the call must not wait for
    // it. Waiting shows as the thread giving up the processor of its own accord inside the call;
    // the wall clock on a shared machine also counts the moments another process had the processor.
    struct Serie
    {
        // One value for each start, while attese and prelazioni are totals over the series.
        QList<double> parete, cpu;
        long attese = 0;
        long prelazioni = 0;
    };
    Serie primi, altri;
    // The log was filled by the drops played above. as_const keeps the loop from detaching, and so
    // copying, the Qt list.
    for (const SuonoCronometrato::Avvio& avvio : std::as_const(servizi.suono.avvii)) {
        Serie& serie = avvio.primoDelFile ? primi : altri;
        serie.parete << avvio.ms;
        serie.cpu << avvio.cpuMs;
        serie.attese += avvio.attese;
        serie.prelazioni += avvio.prelazioni;
        if (avvio.attese > 0)
            std::printf("  SuonaWav waited%s: %.3f ms wall, %.3f ms UI thread\n",
                        avvio.primoDelFile ? " (first start of its file)" : "", avvio.ms, avvio.cpuMs);
    }
    // Passes only if the worst start stays within 1 ms of processor time and none waited: 0.4 ms
    // with a single wait is a miss. Wall clock and preemptions are printed but do not count.
    const auto stampaSuoni = [&](const QString& cosa, const Serie& serie) {
        StampaRisultato(4, cosa,
                        QStringLiteral("%1 UI thread, %2 waits (wall %3, %4 preemptions)")
                            .arg(Ms(Massimo(serie.cpu)))
                            .arg(serie.attese)
                            .arg(Ms(Massimo(serie.parete)))
                            .arg(serie.prelazioni),
                        QString(), QString(), QStringLiteral("<= 1 ms, never waits"),
                        Massimo(serie.cpu) <= LimiteMs && serie.attese == 0 ? Verdetto::Pass : Verdetto::Miss);
    };
    stampaSuoni(
        QStringLiteral("SuonaWav, real SuonoQt, first start of each of the %1 files (worst)").arg(primi.cpu.size()),
        primi);
    stampaSuoni(QStringLiteral("SuonaWav, real SuonoQt, the %1 later starts (worst)").arg(altri.cpu.size()), altri);
    // The same starts with the cue's file out of the page cache, as on the first run of the day
    // from a school PC's disk: for an effect made already, and for the very first start of a run.
    const QStringList cue = {QStringLiteral("si1"), QStringLiteral("si2"), QStringLiteral("si3"), QStringLiteral("si4"),
                             QStringLiteral("no")};
    // The first round reuses the player that has served the drops, the second a new one that has
    // started nothing yet.
    for (const bool nuovo : {false, true}) {
        SuonoCronometrato freddo;
        SuonoCronometrato& suono = nuovo ? freddo : servizi.suono;
        // The reused player already holds the starts of the drops, so only entries from this
        // position on belong to this round; for the new player it is 0.
        const qsizetype prima = suono.avvii.size();
        qint64 rimasti = 0;
        for (const QString& nome : cue) {
            const QString percorso = QDir(cartella).filePath(QStringLiteral("suoni/%1.wav").arg(nome));
            // The file must leave the page cache right before it is played. Negative results count
            // as 0 so that they cannot cancel pages that did remain: 3 and -1 add up to 3.
            rimasti += std::max<qint64>(0, TogliDallaCache(percorso));
            suono.SuonaWav(percorso);
            Assesta(50);
        }
        Serie serie;
        for (qsizetype k = prima; k < suono.avvii.size(); ++k) {
            serie.parete << suono.avvii[k].ms;
            serie.cpu << suono.avvii[k].cpuMs;
            serie.attese += suono.avvii[k].attese;
            serie.prelazioni += suono.avvii[k].prelazioni;
        }
        // Pages left behind mean that the figures below are not for a fully cold file.
        if (rimasti > 0)
            std::printf("  %lld pages of the cues stayed in the page cache\n", static_cast<long long>(rimasti));
        stampaSuoni(nuovo
                        ? QStringLiteral("SuonaWav, first start in a run, cue file not in the page cache (worst of 5)")
                        : QStringLiteral("SuonaWav, effect made, cue file not in the page cache (worst of 5)"),
                    serie);
    }

    StampaRisultato(4, QStringLiteral("repaint after a drop (median / worst)"),
                    QStringLiteral("%1 / %2").arg(Ms(Mediana(disegni)), Ms(Massimo(disegni))), QString(), QString(),
                    QStringLiteral("one frame, 16.7 ms"), Verdetto::Info);
    return 0;
}

// Compares opening each game with the reading font on and off. The tale loaded first is replaced
// by longer text, and the settings are changed only while the menu is up, before the game is
// built.
int BancoCaratteri(const QString& cartella)
{
    ServiziBanco servizi(cartella);
    if (!CaricaFiabaBanco(cartella, NomeFiabaBanco))
        return 1;
    // The sample tale's longest sentences over the benchmark's photos, so that at 16 points the
    // rule makes some smaller and cuts others.
    const EsitoFiaba campione = LeggiFileFiaba(QStringLiteral(VALDORSA_DATI_CAMPIONE "/TESTI/ANATROCCOLO.TXT"));
    if (!campione.fiaba) {
        std::fprintf(stderr, "la fiaba di prova non si legge\n");
        return 1;
    }
    // The sample's text under the benchmark tale's name, so that the pictures looked up by name
    // are the large photos.
    FiabaLetta fiaba{*campione.fiaba, NomeFiabaBanco};
    Stato().ImpostaFiaba(fiaba);
    const QString andika = FamigliaLettura(QStringLiteral("andika"));
    // Style, font name and size change together; setting only some would measure a mixture of the
    // two states.
    const auto imposta = [&](bool acceso) {
        ApplicaStileLettura(acceso ? StileLettura{.famiglia = andika, .spaziatura = 0.3} : StileLettura{});
        Stato().NomeFont = acceso ? andika : NomeFontTessere;
        Stato().DimensioneFont = qint16(acceso ? 16 : DimensioneFontTessere);
    };
    auto* menu = Apri(Schermo::Menu, nullptr);
    // Each game opened once each way first: the first openings of a run count for nothing.
    for (const Schermo gioco : Giochi)
        for (const bool acceso : {false, true}) {
            imposta(acceso);
            menu = Apri(Schermo::Menu, Apri(gioco, menu));
        }
    // The median of 31 is the 16th value in order, so a few disturbed openings hardly move it.
    const int ripetizioni = 31;
    for (const Schermo gioco : Giochi) {
        QList<double> spenti, accesi;
        // Even rounds open with the font on first, odd rounds with it off first.
        for (int r = 0; r < ripetizioni; ++r)
            // Off and on in turn, each first every other time, so that a busy moment weighs on both.
            for (const bool acceso : {r % 2 == 0, r % 2 != 0}) {
                imposta(acceso);
                double ms = 0;
                auto* aperto = Apri(gioco, menu, &ms);
                (acceso ? accesi : spenti) << ms;
                menu = Apri(Schermo::Menu, aperto);
            }
        // Medians of 108 ms on and 100 ms off give 1.08 and pass; 115 ms would miss.
        const double rapporto = Mediana(accesi) / Mediana(spenti);
        StampaRisultato(2,
                        QStringLiteral("open %1, reading font Andika, spacing 0.3, 16 points, sentences fitted")
                            .arg(QString::fromLatin1(NomeSchermo(gioco))),
                        Ms(Mediana(accesi)), QStringLiteral("all off %1").arg(Ms(Mediana(spenti))), Volte(rapporto),
                        QStringLiteral("<= 1.1 x"), rapporto <= 1.1 ? Verdetto::Pass : Verdetto::Miss);
    }
    // Style and font live in shared state that outlasts this function, so they are put back to the
    // defaults.
    imposta(false);
    return 0;
}
